#pragma once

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
class FolderChooser;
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

// The objects one run shares, created and started in order: storage, state, then the data set
// when a folder is known. Fills AppContext::current().
class Startup {
public:
    explicit Startup(std::unique_ptr<Preferences> prefs);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Returns a message only for a data folder given on the command line that cannot be used;
    // the run goes on to the setup screen, which shows the folder and the same message. A
    // data set that loads with problems still starts (the frame shows the warning).
    [[nodiscard]] std::optional<QString> start(const StartupOptions& options);

    [[nodiscard]] CsvStorage* storage() const { return m_storage.get(); }
    [[nodiscard]] AppState* state() const { return m_state.get(); }
    [[nodiscard]] FolderChooser* chooser() const { return m_chooser.get(); }
    [[nodiscard]] Preferences& preferences() const { return *m_prefs; }

private:
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<FolderChooser> m_chooser;
    std::unique_ptr<CsvStorage> m_storage;
    std::unique_ptr<AppState> m_state;
};

// The resource the window's QML lives at.
[[nodiscard]] QString mainQmlUrl();

// Loads the window; false (with the engine's warnings printed) when it could not be created.
bool loadMainWindow(QQmlApplicationEngine& engine);

} // namespace pno
