/*
 * Keeps several descriptions of one file side by side and finds the file by whichever still leads
 * to it. GetFile tries the bookmark, the save-info data and then three kinds of path, and stops
 * trying once an existing file turns up. A find goes through UpdateFromFile, which rewrites every
 * description from that file; a miss leaves them as they were for a later attempt. Methods that
 * merely seem to ask, such as GetFileExists, can therefore change the object.
 */
#include "files/SmartFolderItemZRQ.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "files/FileIcon.h"
#include "files/FilePaths.h"
#include "files/SandboxZRQ.h"
#include "files/SaveInfo.h"
#include "files/XMLExtension.h"
#include "files/XmlDocument.h"
#include "platform/SystemLog.h"

#include <QMimeDatabase>

namespace {

void DebugLog(const char* line)
{
    if (GlobalMethods::DebuggingEnabledZRQ())
        SystemLog::Write(QString::fromLatin1(line));
}

bool Missing(const FolderItemRef& file)
{
    // No item and an item without a file on the disk count alike.
    return !file || !file->Exists();
}

// A path lookup: a result replaces the candidate, no result leaves it. A path with a NUL
// character is never looked up (the system would read a shorter one).
void TryPath(FolderItemRef& candidate, const QString& path, const char* line,
             FolderItemRef (*read)(const QString&))
{
    // A candidate that exists already ends the attempts, so the order of the calls in GetFile is
    // the order of preference.
    if (!Missing(candidate) || path.isEmpty() || path.contains(QChar(0)))
        return;
    DebugLog(line);
    try {
        // The found item need not exist. It then replaces the candidate all the same, and the next
        // path is still tried.
        if (FolderItemRef found = read(path))
            candidate = found;
    } catch (...) {
        // A path that cannot be read leaves the candidate as it was.
    }
}

}  // namespace

SmartFolderItemZRQPtr SmartFolderItemZRQ::Create(const QByteArray& text)
{
    if (text.isEmpty())
        return nullptr;
    auto reference = std::make_shared<SmartFolderItemZRQ>();
    const XMLData record = XMLExtension::LoadXMLStr(text, false);
    // Text that does not load as XML, or has no element inside, is taken as a bare description of
    // the file.
    const bool plainForm = !record.Exists() || !record.GetNode(QString()).IsElement();
    if (plainForm) {
        const QString path = QString::fromUtf8(text);
        // What kind of description the text is remains open, so it is put in every field and
        // GetFile finds out which reading leads to a file.
        reference->LocateRelativeData = text;
        reference->LocateAbsolutePath = reference->LocateURLPath = reference->LocateShellPath = path;
    } else {
        // Kept as bytes because save-info data is binary; the other fields are decoded as UTF-8
        // text.
        reference->LocateRelativeData = record.GetURLDecodedString(QStringLiteral("rel_data"), {}, true);
        const auto field = [&](const char* name) {
            return QString::fromUtf8(record.GetURLDecodedString(QString::fromLatin1(name), {}, false));
        };
        reference->LocateAbsolutePath = field("abs_path");
        reference->LocateURLPath = field("url_path");
        reference->LocateShellPath = field("shell_path");
        reference->BackupFileName = field("backup_file_name");
    }
    // Has to come before the clearing below, since the lookup reads those fields.
    const FolderItemRef file = reference->GetFile();
    if (plainForm) {
        // The raw text was just a guess in each field, so it is not kept. If a file was found, the
        // update below fills the fields again; if not, the reference is returned with them empty.
        reference->LocateRelativeData.clear();
        reference->LocateAbsolutePath.clear();
        reference->LocateURLPath.clear();
        reference->LocateShellPath.clear();
    }
    reference->UpdateFromFile(file);
    return reference;
}

SmartFolderItemZRQPtr SmartFolderItemZRQ::Create(const FolderItemRef& file)
{
    // Unlike the creation from text, this one gives no reference at all for a missing file.
    if (Missing(file))
        return nullptr;
    auto reference = std::make_shared<SmartFolderItemZRQ>();
    reference->UpdateFromFile(file);
    return reference;
}

QByteArray SmartFolderItemZRQ::GetXML()
{
    // GetFile returns a remembered file without refreshing the descriptions, so the update here
    // makes sure that what is written matches the file's present state.
    UpdateFromFile(GetFile());
    XmlDocument document;
    XmlNode root = document.AppendElement("root");
    XMLExtension::SetString(root, "rel_data", LocateRelativeData, true);
    XMLExtension::SetString(root, "abs_path", LocateAbsolutePath.toUtf8(), true);
    XMLExtension::SetString(root, "url_path", LocateURLPath.toUtf8(), true);
    XMLExtension::SetString(root, "shell_path", LocateShellPath.toUtf8(), true);
    XMLExtension::SetString(root, "backup_file_name", BackupFileName.toUtf8(), true);
    XMLExtension::SetString(root, "mac_bookmark_data", LocateMacBookmarkData.toUtf8(), true);
    return document.ToXmlText();
}

FolderItemRef SmartFolderItemZRQ::GetFile()
{
    // While the remembered file exists, no description is consulted.
    if (LastFile && LastFile->Exists())
        return LastFile;
    FolderItemRef candidate;
    if (!LocateMacBookmarkData.isEmpty()) {
        DebugLog("Restoring file from Mac Bookmark Data");
        // May give an item without a file, as restoring falls back to the URL path; the tests
        // below therefore use Missing.
        candidate = SandboxZRQ::RestoreFileFromBookmarkData(LocateMacBookmarkData, std::nullopt);
    }
    if (Missing(candidate) && !LocateRelativeData.isEmpty()) {
        DebugLog("Restoring file from relative data");
        // With the preference off, the save-info data is passed over, and the search by identity
        // with it. A failed Resolve also drops a candidate that did not exist.
        if (Prefs::ResolveFileLocationsExtensively.Read())
            candidate = SaveInfo::Resolve(LocateRelativeData, FolderItem("/"));
    }
    TryPath(candidate, LocateAbsolutePath, "Restoring file from absolute path", FilePaths::FromAbsolutePath);
    TryPath(candidate, LocateURLPath, "Restoring file from URL path", FilePaths::FromURLPath);
    TryPath(candidate, LocateShellPath, "Restoring file from shell path", FilePaths::FromShellPath);
    UpdateFromFile(candidate);
    // The result may be an item whose file does not exist, so callers that need the file itself
    // have to test with Missing.
    return candidate;
}

void SmartFolderItemZRQ::UpdateFromFile(const FolderItemRef& file)
{
    // Keeps the old descriptions when nothing was found; overwriting them would lose the only
    // traces of the file.
    if (Missing(file))
        return;
    LastFile = file;
    LocateRelativeData = SaveInfo::Make(*file, std::nullopt);
    LocateAbsolutePath = FilePaths::AbsolutePath(*file);
    LocateShellPath = FilePaths::ShellPath(*file);
    LocateURLPath = FilePaths::URLPath(*file);
    BackupFileName = file->Name();
    LocateMacBookmarkData = SandboxZRQ::CreateBookmarkDataZRQ(*file, std::nullopt);
}

QString SmartFolderItemZRQ::GetFileDisplayName()
{
    // An item whose file is gone still gives its name; the backup name serves when there is no
    // item at all.
    if (const FolderItemRef file = GetFile())
        return file->Name();
    return BackupFileName.isEmpty() ? QStringLiteral("unknown") : BackupFileName;
}

PicturePtr SmartFolderItemZRQ::GetFileIcon(int size, const PicturePtr& fallback)
{
    const FolderItemRef file = GetFile();
    if (Missing(file))
        return fallback;
    PicturePtr icon = FolderItemExtension::IconZRQ(*file, size, false, -1);
    return icon ? icon : fallback;
}

SmartFolderItemZRQPtr SmartFolderItemZRQ::DuplicateMe() const
{
    // The copy also takes over the remembered file, so it needs no search of its own while that
    // file exists.
    return std::make_shared<SmartFolderItemZRQ>(*this);
}

bool SmartFolderItemZRQ::GetFileExists()
{
    return !Missing(GetFile());
}

QString SmartFolderItemZRQ::GetFileKind()
{
    const FolderItemRef file = GetFile();
    // An item without a file gets past this test, as QMimeDatabase gives a type for any name.
    if (!file)
        return QStringLiteral("unknown");
    return QMimeDatabase().mimeTypeForFile(file->NativePath()).comment();
}

PictureZRQPtr SmartFolderItemZRQ::GetFileIconRetina(int size, const PictureZRQPtr& fallback)
{
    const FolderItemRef file = GetFile();
    if (Missing(file))
        return fallback;
    PicturePtr icon = FolderItemExtension::IconZRQ(*file, size, false, -1);
    if (!icon)
        return fallback;
    // The second picture has twice the size for dense screens: a size of 16 gives icons of 16 and
    // 32. The first icon alone decides whether the fallback is used.
    return std::make_shared<PictureZRQ>(icon, FolderItemExtension::IconZRQ(*file, size * 2, false, -1));
}
