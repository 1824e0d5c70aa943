/*
 * Routes SIGTERM, SIGINT and SIGHUP into the Qt event loop: the handler writes one byte to one end
 * of a socket pair, and a notifier on the other end reads it and quits the application. The pair
 * lives in a file-scope global shared with the handler, so a second instance would overwrite it.
 */
#include "quit_on_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pno {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// A signal handler may only do async-signal-safe work: it writes one byte, and the event
// loop does the rest.
int g_fds[2] = {-1, -1};

void writeByte(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_fds[0], &byte, 1);
}

} // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::onSignal);
    struct sigaction action = {};
    action.sa_handler = writeByte;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
    if (!m_notifier)
        return;
    for (int sig : kSignals)
        std::signal(sig, SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void QuitOnSignals::onSignal() {
    char byte = 0;
    // Draining the byte stops the notifier from firing again for the same signal.
    [[maybe_unused]] const ssize_t read = ::read(g_fds[1], &byte, 1);
    QCoreApplication::quit();
}

} // namespace pno
