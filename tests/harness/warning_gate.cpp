#include "warning_gate.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace pno {

namespace {

// Two handlers, so the test library's handler (which hands a message to the one it replaced
// once its log has ended) never leads back into ours in a loop.
QtMessageHandler earlyNext = nullptr;
QtMessageHandler gateNext = nullptr;
std::atomic<int> strays{0};
std::atomic<bool> gateInstalled{false};

bool isWarning(QtMsgType type) {
    return type == QtWarningMsg || type == QtCriticalMsg;
}

void countStray(const QString& message) {
    ++strays;
    std::fprintf(stderr, "Warning outside a test function: %s\n", qPrintable(message));
}

void forward(QtMessageHandler next, QtMsgType type, const QMessageLogContext& context,
             const QString& message) {
    if (next)
        next(type, context, message);
}

void earlyHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isWarning(type))
        countStray(message);
    forward(earlyNext, type, context, message);
}

void gateHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isWarning(type)) {
        const bool onMainThread =
            QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
        if (onMainThread && QTest::currentTestFunction()) {
            // The test library, next in line, fails the function on it unless the test said
            // to expect it.
            QTest::failOnWarning(QRegularExpression(
                QRegularExpression::anchoredPattern(QRegularExpression::escape(message))));
            if (type == QtCriticalMsg)
                QTest::qFail(qPrintable(QStringLiteral("Critical message: ") + message),
                             context.file, context.line);
        } else {
            countStray(message);
        }
    }
    forward(gateNext, type, context, message);
}

} // namespace

void WarningGate::installEarly() {
    earlyNext = qInstallMessageHandler(earlyHandler);
}

void WarningGate::watch() {
    if (gateInstalled.exchange(true))
        return;
    gateNext = qInstallMessageHandler(gateHandler);
}

int WarningGate::strayWarnings() {
    return strays.load();
}

bool WarningGate::watching() {
    return gateInstalled.load();
}

} // namespace pno
