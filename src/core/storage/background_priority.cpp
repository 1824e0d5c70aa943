#include "background_priority.h"

#include <QThread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace pno {

void lowerCurrentThreadPriority() {
#ifdef Q_OS_LINUX
    // Linux ignores thread priorities under the default scheduler; a thread's nice value
    // is what weighs against the other threads of the process.
    constexpr int kNice = 10;
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNice);
#else
    QThread::currentThread()->setPriority(QThread::LowPriority);
#endif
}

} // namespace pno
