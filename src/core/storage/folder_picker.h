#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace pno {

// Shows a folder chooser and reports the absolute path picked, or nothing on cancel.
// The real one is a dialog in the interface; tests give a fake that answers at once.
class FolderPicker {
public:
    using Done = std::function<void(std::optional<QString>)>;
    virtual ~FolderPicker() = default;
    virtual void pickFolder(const QString& title, Done done) = 0;
};

} // namespace pno
