#pragma once

#include <QString>
#include <QStringView>

namespace pno {

// White space as names are compared: the Unicode white-space set plus U+FEFF,
// which spreadsheets leave behind as a byte-order mark.
[[nodiscard]] bool isBlankChar(QChar c);

// Text without leading and trailing white space (in the sense above).
[[nodiscard]] QStringView trimmedView(QStringView text);
[[nodiscard]] QString trimmed(QStringView text);
[[nodiscard]] bool isBlank(QStringView text);

// Trimmed and lower-cased with the locale-independent Unicode mapping: the form in
// which goal names and links are compared.
[[nodiscard]] QString foldName(QStringView text);

// The folder for display: the home folder prefix shown as "~". An empty home changes nothing.
[[nodiscard]] QString displayPath(const QString& path, const QString& home);

} // namespace pno
