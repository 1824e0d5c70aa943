// Renders the scalable application icon into the PNG sizes of the hicolor icon theme, so the
// installed bitmaps always match the SVG.
//   pennaro-icon-sizes ICON.svg OUTDIR SIZE...  writes OUTDIR/SIZExSIZE/apps/<name>.png
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fputs("usage: pennaro-icon-sizes ICON.svg OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QString svg = args.at(0);
    const QString name = QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
    for (const QString& sizeText : args.mid(2)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "pennaro-icon-sizes: not a size: %s\n", qPrintable(sizeText));
            return 2;
        }
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull()) {
            // Usually the Qt SVG image plugin (Debian: libqt6svg6) is missing.
            std::fprintf(stderr, "pennaro-icon-sizes: cannot read %s: %s\n", qPrintable(svg),
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args.at(1)).arg(size);
        if (!QDir().mkpath(dir) || !image.save(dir + QLatin1Char('/') + name, "PNG")) {
            std::fprintf(stderr, "pennaro-icon-sizes: cannot write into %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
