// Draws the application's logo: a blue-grey rounded square with a white rising line whose
// last stroke ends in a pen nib. Given a second file, also the logo cut to a circle as the
// welcome slide shows it, so the app needs no masking effect at run time.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("app_icon.png");
    constexpr int size = 512;

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(0, 0, size, size);
    fill.setColorAt(0, QColor(0x60, 0x7D, 0x8B));
    fill.setColorAt(1, QColor(0x45, 0x5A, 0x64));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(16, 16, size - 32, size - 32), 112, 112);
    p.fillPath(tile, fill);

    // A faint baseline under the line, like the axis of a chart.
    p.setPen(QPen(QColor(255, 255, 255, 70), 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(112, 392), QPointF(400, 392));

    // The rising line.
    QPainterPath line;
    line.moveTo(112, 330);
    line.lineTo(196, 252);
    line.lineTo(262, 296);
    line.lineTo(352, 178);
    p.setPen(QPen(Qt::white, 34, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);

    // The nib at its head, pointing along the last stroke.
    p.save();
    p.translate(352, 178);
    p.rotate(-52.7);
    QPainterPath nib;
    nib.moveTo(-8, -30);
    nib.quadTo(40, -26, 80, 0);
    nib.quadTo(40, 26, -8, 30);
    nib.quadTo(-22, 0, -8, -30);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(nib);
    // The slit and breather hole of a pen nib.
    p.setBrush(QColor(0x54, 0x6E, 0x7A));
    p.drawEllipse(QPointF(24, 0), 8, 8);
    p.setPen(QPen(QColor(0x54, 0x6E, 0x7A), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 0), QPointF(66, 0));
    p.restore();

    p.end();
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "pennaro-icon: cannot write %s\n", qPrintable(out));
        return 1;
    }
    if (argc > 2) {
        // The slide draws the logo 90 pixels wide and shows a circle of 82 of them.
        const QString roundOut = QString::fromLocal8Bit(argv[2]);
        constexpr double radius = size / 2.0 * 82.0 / 90.0;
        QImage round(size, size, QImage::Format_ARGB32_Premultiplied);
        round.fill(Qt::transparent);
        QPainter r(&round);
        r.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QPointF(size / 2.0, size / 2.0), radius, radius);
        r.setClipPath(circle);
        r.drawImage(0, 0, image);
        r.end();
        if (!round.save(roundOut, "PNG")) {
            std::fprintf(stderr, "pennaro-icon: cannot write %s\n", qPrintable(roundOut));
            return 1;
        }
    }
    return 0;
}
