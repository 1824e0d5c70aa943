#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

class QGuiApplication;
class QQmlApplicationEngine;

namespace pno {

class AppState;
class CsvStorage;
class FileWriter;
class FolderPicker;
class Preferences;

struct StartupOptions {
    std::optional<QString> dataFolder; // absolute, adopted as the setup screen would
};

// Reads the command line (without the options Qt itself consumed). Gives the options, or the
// exit code after --help, --version or a bad argument (2, with a message on standard error).
[[nodiscard]] std::variant<StartupOptions, int> parseArguments(const QStringList& arguments);

// The exit code when the raw command line asks only for help or the version, which must work
// without a display; nothing otherwise.
[[nodiscard]] std::optional<int> answerWithoutDisplay(const QStringList& rawArguments);

// Names, style, locale, fonts and window icon; call right after creating the application.
void prepareInterface(QGuiApplication& app);

// Registers the bundled typefaces; false when one of them could not be loaded.
bool loadBundledFonts();

// The only code that wires the objects one run shares: storage on the given preferences,
// writer and folder picker, then the state, then the data set when a folder is known. Fills
// AppContext::current(). The app passes the real services, tests and tools fakes.
class Startup : public QObject {
    Q_OBJECT
public:
    // The picker is not owned; it must outlive the start-up.
    Startup(std::unique_ptr<Preferences> prefs, std::shared_ptr<FileWriter> writer,
            FolderPicker* picker, QObject* parent = nullptr);
    ~Startup() override;
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Returns a message only for a data folder given on the command line that cannot be used;
    // the run goes on to the setup screen, which shows the folder and the same message. A
    // data set that loads with problems still starts (the frame shows the warning).
    [[nodiscard]] std::optional<QString> start(const StartupOptions& options);
    // Starts again from other preferences and writer, as a new run would (the QML tests, one
    // per case). The previous objects live until everything follows the new ones.
    [[nodiscard]] std::optional<QString> restart(std::unique_ptr<Preferences> prefs,
                                                 std::shared_ptr<FileWriter> writer,
                                                 const StartupOptions& options);

    [[nodiscard]] CsvStorage* storage() const { return m_storage.get(); }
    [[nodiscard]] AppState* state() const { return m_state.get(); }
    [[nodiscard]] FolderPicker* picker() const { return m_picker; }
    [[nodiscard]] Preferences& preferences() const { return *m_prefs; }

    // Whether the introduction shows: until it is dismissed once.
    [[nodiscard]] bool showOnboarding() const { return m_showOnboarding; }
    // Remembers the dismissal and hides the introduction.
    void dismissOnboarding();
    // Shows the introduction again from its first slide (the screenshot tool).
    void replayOnboarding();

signals:
    // The storage and the state were replaced by restart().
    void restarted();
    void showOnboardingChanged();

private:
    void setShowOnboarding(bool on);

    std::unique_ptr<Preferences> m_prefs;
    std::shared_ptr<FileWriter> m_writer;
    FolderPicker* m_picker;
    std::unique_ptr<CsvStorage> m_storage;
    std::unique_ptr<AppState> m_state;
    bool m_showOnboarding = false;
};

// The resource the window's QML lives at.
[[nodiscard]] QString mainQmlUrl();

// Loads the window; false (with the engine's warnings printed) when it could not be created.
bool loadMainWindow(QQmlApplicationEngine& engine);

} // namespace pno
