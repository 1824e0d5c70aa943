/*
 * Drives the screenshot runs. settle spins a local event loop for a fixed time. Shooter resizes
 * the window to a width at a fixed height of 800, waits, and saves each grab as a PNG named after
 * the scene and the current width. Scenes register themselves into one list that is kept sorted by
 * name.
 */
#include "shooter.h"

#include "parts_loading.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace shots {

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // exec blocks until the single-shot timer quits the loop, and other events are handled
    // meanwhile.
    loop.exec();
}

Shooter::Shooter(QQuickWindow* window, QString outDir)
    : m_window(window), m_out(std::move(outDir)) {}

void Shooter::setWidth(int width) {
    m_window->resize(width, 800);
    settle(500);
}

bool Shooter::shoot(const QString& name, int settleMs) {
    settle(settleMs);
    // Parts of a page that are made after its first frame belong in the picture.
    QElapsedTimer waited;
    waited.start();
    // Waits in 16 ms steps for at most 5 seconds. After that the picture is taken whether or not
    // parts are still loading.
    while (pno::partsLoading(m_window) && waited.elapsed() < 5000)
        settle(16);
    const QImage image = m_window->grabWindow();
    const QString path =
        QDir(m_out).filePath(QStringLiteral("%1-%2.png").arg(name).arg(m_window->width()));
    // A null grab or a failed save returns false and leaves the count unchanged.
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "pennaro-screenshot: could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    ++m_count;
    return true;
}

QList<Scene>& scenes() {
    // A function-local static is built on first use, so static registrations in other files find
    // it ready whatever their initialisation order.
    static QList<Scene> all;
    return all;
}

SceneRegistration::SceneRegistration(const QString& name, std::function<void(SceneContext&)> run) {
    QList<Scene>& all = scenes();
    all.append(Scene{name, std::move(run)});
    // Static registration order differs between builds; run scenes by name instead.
    std::sort(all.begin(), all.end(),
              [](const Scene& a, const Scene& b) { return a.name < b.name; });
}

} // namespace shots
