#pragma once

#include "files/CFRange.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The system's security-scoped bookmarks, as the bookmark code needs them: URLs and data
// objects by reference, bookmark data made from a URL and resolved back, and access to a
// resolved URL opened and closed. Linux has no sandbox and none of this: its system version
// reads as unknown, so bookmarks always carry save-info data. Tests install a fake.
class BookmarkApi {
public:
    // A system object; 0 is none. The caller releases what a Create gives.
    using Ref = std::uintptr_t;

    static constexpr unsigned long kCreationWithSecurityScope = 2048;
    static constexpr unsigned long kResolutionWithSecurityScope = 1024;

    virtual ~BookmarkApi() = default;

    // The system version (0x1073 for 10.7.3); 0 when it cannot be told.
    virtual std::uint32_t SystemVersion() = 0;
    // Whether a function the system may lack can be called.
    virtual bool IsFunctionAvailable(const QString& name, const QString& library) = 0;

    virtual Ref URLCreateWithString(const QString& url) = 0;
    // Bookmark data (a data object) for a URL; 0 with a description of why in error.
    virtual Ref URLCreateBookmarkData(Ref url, unsigned long options, Ref base, QString& error) = 0;
    virtual std::int32_t DataGetLength(Ref data) = 0;
    virtual QByteArray DataGetBytes(Ref data, SandboxZRQ::CFRange range) = 0;
    virtual Ref DataCreate(const QByteArray& bytes) = 0;
    virtual Ref URLCreateByResolvingBookmarkData(Ref data, unsigned long options, Ref base, bool& stale,
                                                 QString& error) = 0;
    // The file item a resolved URL names; nullopt when it cannot be had.
    virtual FolderItemRef URLGetFolderItem(Ref url) = 0;
    virtual bool StartAccessingSecurityScopedResource(Ref url) = 0;
    virtual void StopAccessingSecurityScopedResource(Ref url) = 0;
    virtual void Release(Ref object) = 0;

    // The installed one (FileServices::Bookmarks), or the system's.
    static BookmarkApi& Current();
};
