#pragma once

#include <QList>
#include <QString>

#include <functional>

class QQuickWindow;

namespace pno {
class AppBridge;
class AppState;
} // namespace pno

namespace shots {

// Runs the event loop for a while, so animations and loaders settle.
void settle(int ms);

// Writes the window as <out>/<name>-<width>.png.
class Shooter {
public:
    Shooter(QQuickWindow* window, QString outDir);

    void setWidth(int width);
    bool shoot(const QString& name, int settleMs = 450);
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QQuickWindow* window() const { return m_window; }

private:
    QQuickWindow* m_window;
    QString m_out;
    int m_count = 0;
};

// What a scene gets: the window on a loaded data set (a copy), the bridge and the state.
struct SceneContext {
    QQuickWindow* window = nullptr;
    pno::AppBridge* bridge = nullptr;
    pno::AppState* state = nullptr;
    Shooter* shooter = nullptr;
    QList<int> widths;
};

// A group of pictures of one feature, run after the pages of the frame. Each scenes_*.cpp
// file registers its own with a static SceneRegistration, so features never edit main.cpp.
struct Scene {
    QString name;
    std::function<void(SceneContext&)> run;
};
[[nodiscard]] QList<Scene>& scenes();

struct SceneRegistration {
    SceneRegistration(const QString& name, std::function<void(SceneContext&)> run);
};

} // namespace shots
