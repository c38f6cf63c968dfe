/*
 * Chooses the bookmark service the program talks to: the one installed in FileServices, or else a
 * fallback without bookmarks. The fallback's calls answer with 0, false or nothing, and its two
 * bookmark calls also give an error text.
 */
#include "files/BookmarkApi.h"

#include "files/FileServices.h"

namespace {

// Linux: no sandbox, no security-scoped bookmarks.
class NoSandbox final : public BookmarkApi {
public:
    std::uint32_t SystemVersion() override { return 0; }
    bool IsFunctionAvailable(const QString&, const QString&) override { return false; }
    Ref URLCreateWithString(const QString&) override { return 0; }
    Ref URLCreateBookmarkData(Ref, unsigned long, Ref, QString& error) override
    {
        error = QStringLiteral("This system has no security-scoped bookmarks.");
        return 0;
    }
    std::int32_t DataGetLength(Ref) override { return 0; }
    QByteArray DataGetBytes(Ref, SandboxZRQ::CFRange) override { return {}; }
    Ref DataCreate(const QByteArray&) override { return 0; }
    // Leaves stale as the caller set it, so it says nothing when 0 comes back.
    Ref URLCreateByResolvingBookmarkData(Ref, unsigned long, Ref, bool&, QString& error) override
    {
        error = QStringLiteral("This system has no security-scoped bookmarks.");
        return 0;
    }
    FolderItemRef URLGetFolderItem(Ref) override { return std::nullopt; }
    bool StartAccessingSecurityScopedResource(Ref) override { return false; }
    void StopAccessingSecurityScopedResource(Ref) override {}
    void Release(Ref) override {}
};

}  // namespace

BookmarkApi& BookmarkApi::Current()
{
    static NoSandbox system;
    // Looked up on each call, so a newly installed service is used from the next call on.
    BookmarkApi* installed = FileServices::Installed().Bookmarks;
    return installed ? *installed : system;
}
