#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace pno::test {

// Points HOME, XDG dirs and QSettings at a private temporary folder so no test touches
// the real user's settings or home. Call before creating QCoreApplication.
void isolateUserEnvironment();

QByteArray readAll(const QString& path);
bool writeAll(const QString& path, const QByteArray& bytes);
// Dates the file's last change `seconds` before now (after it when negative), so a test of
// something that goes by a file's age needs no waiting.
bool setAge(const QString& path, qint64 seconds);

// Stops the clock at `now`, so the 24 months start from its month, with the currency back at
// INR; for init(). releaseClock() lets the clock run again and puts the months and the
// currency back, for cleanup().
void fixClock(const QDateTime& now);
void releaseClock();

} // namespace pno::test

// main() for a QtTest class that isolates the user's environment before the application
// object exists, so nothing in the test can reach the real settings or home.
#define PNO_TEST_MAIN_WITH(TestClass, Application)                                                 \
    int main(int argc, char** argv) {                                                              \
        pno::test::isolateUserEnvironment();                                                       \
        Application app(argc, argv);                                                               \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
#define PNO_TEST_MAIN(TestClass) PNO_TEST_MAIN_WITH(TestClass, QCoreApplication)

namespace pno::test {

// Makes `folder` refuse new entries: by permissions, and for the superuser (whom permissions
// do not bind) by the immutable flag where the file system has one. False when neither holds.
bool makeReadOnly(const QString& folder);
// Undoes makeReadOnly, so the folder can be cleaned up.
void makeWritable(const QString& folder);

} // namespace pno::test
