#pragma once

#include "storage/folder_picker.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pno::test {

// Answers every request at once with the answer set beforehand (nothing means cancel).
class FakeFolderPicker final : public FolderPicker {
public:
    void pickFolder(const QString& title, Done done) override {
        titles << title;
        done(next);
    }

    std::optional<QString> next;
    QStringList titles; // one per request
};

} // namespace pno::test
