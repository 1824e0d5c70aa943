/*
 * Text helpers that count U+FEFF as white space along with Unicode spaces, used for trimming,
 * blank checks, name folding and home-relative display paths.
 */
#include "text.h"

namespace pno {

bool isBlankChar(QChar c) {
    return c.isSpace() || c.unicode() == 0xFEFF;
}

QStringView trimmedView(QStringView text) {
    qsizetype b = 0;
    qsizetype e = text.size();
    // Both ends move inward; an all-blank text leaves b equal to e and yields an empty view.
    while (b < e && isBlankChar(text[b]))
        ++b;
    while (e > b && isBlankChar(text[e - 1]))
        --e;
    return text.sliced(b, e - b);
}

QString trimmed(QStringView text) {
    return trimmedView(text).toString();
}

bool isBlank(QStringView text) {
    for (QChar c : text) {
        if (!isBlankChar(c))
            return false;
    }
    return true;
}

QString foldName(QStringView text) {
    return trimmed(text).toLower();
}

QString displayPath(const QString& path, const QString& home) {
    if (home.isEmpty() || !path.startsWith(home))
        return path;
    return QStringLiteral("~") + path.mid(home.size());
}

} // namespace pno
