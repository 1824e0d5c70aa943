#pragma once

#include <QString>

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
    // A folder given on the command line that cannot hold the data set, and why: the setup
    // screen opens with it picked and the message shown, as if the user had chosen it.
    QString refusedFolder = {};
    QString refusal = {};

    static AppContext& current();
};

} // namespace pno
