#pragma once

namespace pno {

class AppState;
class CsvStorage;
class FolderPicker;
class Startup;

// The objects one run of the interface shares. Startup fills it in before the QML engine
// loads; the QML singletons and view models read it when they are created.
struct AppContext {
    Startup* startup = nullptr;
    CsvStorage* storage = nullptr;
    AppState* state = nullptr;
    FolderPicker* picker = nullptr; // the chooser the storage was given

    static AppContext& current();
};

} // namespace pno
