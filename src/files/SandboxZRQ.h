#pragma once

#include "files/BookmarkApi.h"
#include "files/CFRange.h"
#include "files/CFURLSecurityAccess.h"
#include "files/simpleCFURLRef.h"
#include "platform/FolderItem.h"

#include <QString>

// Bookmark texts: a file written down so that it can be found again, and kept accessible where
// a sandbox would close it. A bookmark text is the file's URL path, "_bookmark:", the kind ("01"
// security-scoped bookmark data, "02" save-info data) and the data in Base64 on one line. Files
// resolved from security-scoped data stay in the open-bookmark list for the rest of the run.
namespace SandboxZRQ {

// Always gives a text: security-scoped data when the system offers it, else save-info data.
QString CreateBookmarkDataZRQ(const FolderItem& file, const FolderItemRef& base);
// The file, an item where no file exists, or nullopt when even the URL path leads nowhere. A
// text without the marker is a URL path.
FolderItemRef RestoreFileFromBookmarkData(const QString& text, const FolderItemRef& base);

// A token holding the file's access open; one that holds nothing when the file was not
// resolved from security-scoped data; nullptr when the system refuses or cannot open it.
CFURLSecurityAccessPtr startAccessing(const FolderItem& file);
simpleCFURLRefPtr findBookmarkRef(const FolderItem& file);
// Decided once a run: security-scoped bookmarks need system version 10.7.3 or later.
bool useSecutiryScopedBookmarks();

// A new URL of the file (the caller releases it); 0 for no file or when none can be made.
BookmarkApi::Ref CFURLCreate(const FolderItemRef& file);
void CFRelease(BookmarkApi::Ref object);

// Why the last bookmark creation or resolution fell back; no one needs to read it.
QString lastError();

// Back to the state at program start: undecided, no open bookmarks (tests).
void Reset();

}  // namespace SandboxZRQ
