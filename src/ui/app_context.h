#pragma once

namespace pno {

class AppState;
class CsvStorage;
class FolderPicker;

// The objects one run of the interface shares. main (or a test) fills it in before the QML
// engine loads; the QML singletons and view models read it when they are created.
struct AppContext {
    CsvStorage* storage = nullptr;
    AppState* state = nullptr;
    FolderPicker* picker = nullptr; // the chooser the storage was given
    bool showOnboarding = false;

    static AppContext& current();
};

} // namespace pno
