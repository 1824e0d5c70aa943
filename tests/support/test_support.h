#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace pno::test {

// Points HOME, XDG dirs and QSettings at a private temporary folder so no test touches
// the real user's settings or home. Call before creating QCoreApplication.
void isolateUserEnvironment();

QByteArray readAll(const QString& path);
bool writeAll(const QString& path, const QByteArray& bytes);

} // namespace pno::test
