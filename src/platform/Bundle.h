#pragma once

#include "platform/FolderItem.h"

#include <QString>
#include <optional>

// A program bundle: a folder holding "Resources" (and perhaps "Frameworks" and an
// "Info.plist" of settings about the program).
class Bundle {
public:
    // The bundle of a folder; nullopt when the folder is not one.
    static std::optional<Bundle> FromFolder(const FolderItem& folder);

    const FolderItem& Folder() const { return folder_; }
    // A string value of the bundle's Info.plist; empty when the file or the key is missing.
    QString InfoValue(const QString& key) const;

private:
    explicit Bundle(FolderItem folder) : folder_(std::move(folder)) {}
    FolderItem folder_;
};
