#pragma once

#include "common/PictureZRQ.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <QString>
#include <memory>

class SmartFolderItemZRQ;
using SmartFolderItemZRQPtr = std::shared_ptr<SmartFolderItemZRQ>;

// A lasting reference to one file. It remembers the file in six ways (save-info data, absolute
// path, URL path, shell path, name, bookmark text) and finds it again by trying them in a fixed
// order, so that a reference written down still leads to the file after it was moved or
// renamed. Each lookup that finds an existing file refreshes all six ways from it. Its text
// form, the file-location record, is a small XML document of the six ways, URL-encoded.
class SmartFolderItemZRQ {
public:
    // From a file-location record or an older plain text holding one path; nullptr only for
    // an empty text.
    static SmartFolderItemZRQPtr Create(const QByteArray& text);
    // A reference to an existing file; nullptr for none or one that does not exist.
    static SmartFolderItemZRQPtr Create(const FolderItemRef& file);

    // The record of the file as it is found now.
    QByteArray GetXML();
    // The file last found while it exists; else the first of the bookmark, the save-info data
    // (only with Prefs::ResolveFileLocationsExtensively), the absolute, URL and shell paths that
    // leads to an existing file, or to a place where none exists; nullopt when none leads
    // anywhere.
    FolderItemRef GetFile();
    // Refreshes every way from an existing file; anything else changes nothing.
    void UpdateFromFile(const FolderItemRef& file);
    QString GetFileDisplayName();
    PicturePtr GetFileIcon(int size, const PicturePtr& fallback);
    SmartFolderItemZRQPtr DuplicateMe() const;
    bool GetFileExists();
    QString GetFileKind();
    PictureZRQPtr GetFileIconRetina(int size, const PictureZRQPtr& fallback);

    QByteArray LocateRelativeData;
    QString LocateAbsolutePath;
    QString LocateURLPath;
    QString LocateShellPath;
    QString BackupFileName;
    QString LocateMacBookmarkData;

private:
    FolderItemRef LastFile;
};
