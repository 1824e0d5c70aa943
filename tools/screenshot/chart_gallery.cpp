/*
 * Loads the chart gallery scene and, for each requested width and each page it reports, lays the
 * page out, grows the window to the page's full height, asks it to show its tooltips and saves a
 * grab as a PNG. Each step is followed by a pause so layout and animation can settle before the
 * next step reads or grabs the window. Each written path is printed. It returns 1 if the scene
 * fails to load or a picture can't be written, and 0 otherwise.
 */
#include "chart_gallery.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Runs a local event loop for the given time, so timers, layout and rendering keep running while
// the caller waits; a plain sleep would freeze them.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int runChartGallery(const QString& outDir, const QList<int>& widths) {
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/gallery/ChartGallery.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    // The page count is read once, so every width goes through the same pages.
    const int pages = window->property("pageCount").toInt();
    int written = 0;
    for (int width : widths) {
        for (int page = 0; page < pages; ++page) {
            window->setProperty("page", page);
            // The first resize at a fixed height lets the page lay out at this width, so the
            // contentHeight read next fits this width.
            window->resize(width, 800);
            wait(300);
            // Tall enough for the whole page, so one picture shows it all.
            const int height = std::max(
                800, static_cast<int>(std::ceil(window->property("contentHeight").toDouble())));
            window->resize(width, height);
            wait(400);
            QMetaObject::invokeMethod(window, "showTooltips");
            wait(400);
            // Pages are counted from one in the name: page index 0 at width 420 gives
            // gallery-1-420.png.
            const QString path =
                QDir(outDir).filePath(QStringLiteral("gallery-%1-%2.png").arg(page + 1).arg(width));
            const QImage image = window->grabWindow();
            // Stops at the first failure; pictures already written stay in place.
            if (image.isNull() || !image.save(path)) {
                std::fprintf(stderr, "pennaro-screenshot: could not write %s\n", qPrintable(path));
                return 1;
            }
            std::printf("%s\n", qPrintable(path));
            ++written;
        }
    }
    std::printf("%d gallery pictures in %s\n", written, qPrintable(outDir));
    return 0;
}
