/*
 * Turns a file into a bookmark text and such a text back into a file. Creation prefers
 * security-scoped data and falls back to save-info data; restoring follows the kind in the text
 * and falls back to its URL path. A URL resolved from scoped data goes into a list keyed by URL
 * path, where startAccessing, and through it a later creation, finds it again. The list, the last
 * error and the decision about the system are shared by all functions here without a lock.
 * References made by CFURLCreate belong to the caller and go back through CFRelease.
 */
#include "files/SandboxZRQ.h"

#include "files/FilePaths.h"
#include "files/SaveInfo.h"

#include <QDir>
#include <map>

namespace SandboxZRQ {
namespace {

// Part of the stored texts: with another marker, texts written earlier would be read as plain URL
// paths.
const QString kMarker = QStringLiteral("_bookmark:");
constexpr int kSecurityScoped = 1;
constexpr int kSaveInfo = 2;
// Compared with "greater than", so 0x1072 itself is still without scoped bookmarks and 0x1073 is
// the first version with them.
constexpr std::uint32_t kLastWithoutScopedBookmarks = 0x1072;

QString gLastError;
// 0 is undecided, 1 is yes and 2 is no.
std::int32_t museSecutiryScopedBookmarks = 0;
std::map<QString, simpleCFURLRefPtr>& openBookmarks()
{
    static std::map<QString, simpleCFURLRefPtr> list;
    return list;
}

// The framework's reading of "&h" and two characters: the hexadecimal digits they start with.
int KindNumber(const QString& text)
{
    // "02" gives 0, then 0 * 16 + 2 = 2. Reading stops at the first other character, so "2x" also
    // gives 2, while an empty text or "zz" gives 0, which is neither kind.
    int kind = 0;
    for (const QChar c : text.left(2)) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            break;
        kind = kind * 16 + digit;
    }
    return kind;
}

// Security-scoped bookmark data of the file, or nothing (lastError then says why).
std::optional<QByteArray> ScopedBookmarkData(const FolderItem& file, const FolderItemRef& base)
{
    BookmarkApi& api = BookmarkApi::Current();
    const BookmarkApi::Ref url = CFURLCreate(file);
    if (!url) {
        gLastError = QStringLiteral("Unable to get a CFURLRef for the file \"%1\"").arg(file.Name());
        return std::nullopt;
    }
    // This is 0 when there is no base; CFRelease accepts that, so the release below needs no test.
    const BookmarkApi::Ref baseUrl = CFURLCreate(base);
    QString error;
    std::optional<QByteArray> bytes;
    if (const BookmarkApi::Ref data =
            api.URLCreateBookmarkData(url, BookmarkApi::kCreationWithSecurityScope, baseUrl, error)) {
        const std::int32_t length = api.DataGetLength(data);
        bytes = api.DataGetBytes(data, CFRangeMake(0, float(length)));
        CFRelease(data);
    } else {
        gLastError = QStringLiteral("Error Getting Bookmark data: ") + error;
    }
    CFRelease(url);
    CFRelease(baseUrl);
    return bytes;
}

// Keeps a resolved URL in the open-bookmark list; a file already there keeps its first URL.
void KeepResolvedUrl(const FolderItem& file, BookmarkApi::Ref url)
{
    // This function takes over the caller's reference: a second URL for the same file is released
    // here, a first one is handed to the new holder. The caller must not release it afterwards in
    // either case.
    if (findBookmarkRef(file)) {
        CFRelease(url);
        return;
    }
    // Has to be made in the same way as the key in findBookmarkRef, or the entry would not be
    // found again.
    const QString key = FilePaths::URLPath(file);
    openBookmarks()[key] = std::make_shared<simpleCFURLRef>(key, url);
}

FolderItemRef ResolveScoped(const QByteArray& bytes, const FolderItemRef& base)
{
    BookmarkApi& api = BookmarkApi::Current();
    const BookmarkApi::Ref data = api.DataCreate(bytes);
    if (!data) {
        gLastError = QStringLiteral("Unable to create a CFDataRef from the data.");
        return std::nullopt;
    }
    const BookmarkApi::Ref baseUrl = CFURLCreate(base);
    bool stale = false;  // not consulted: the file-location record makes fresh data each time
    QString error;
    FolderItemRef result;
    const BookmarkApi::Ref url = api.URLCreateByResolvingBookmarkData(
        data, BookmarkApi::kResolutionWithSecurityScope, baseUrl, stale, error);
    if (!url) {
        gLastError = QStringLiteral("Error Resolving BookmarkData: ") + error;
    } else if (FolderItemRef file = api.URLGetFolderItem(url)) {
        result = file;
        // From here on the URL belongs to the list, so this branch has no release, unlike the one
        // below where no file came out.
        KeepResolvedUrl(*file, url);
    } else {
        gLastError = QStringLiteral("Unable to obtain a FSRef to create a NV folderitem.");
        CFRelease(url);
    }
    CFRelease(data);
    CFRelease(baseUrl);
    return result;
}

}  // namespace

CFRange CFRangeMake(float start, float length)
{
    // The casts drop the fraction: a start of 2.9 becomes 2.
    return CFRange{std::int32_t(start), std::int32_t(length)};
}

bool useSecutiryScopedBookmarks()
{
    // The system is asked once and the answer is kept until Reset.
    if (museSecutiryScopedBookmarks == 0)
        museSecutiryScopedBookmarks =
            BookmarkApi::Current().SystemVersion() > kLastWithoutScopedBookmarks ? 1 : 2;
    return museSecutiryScopedBookmarks == 1;
}

QString CreateBookmarkDataZRQ(const FolderItem& file, const FolderItemRef& base)
{
    // A file resolved earlier in the run keeps its access open while its new data is made.
    const CFURLSecurityAccessPtr access = startAccessing(file);
    // Cleared so that the error describes this creation. It stays set when scoped data failed and
    // save-info data was used instead.
    gLastError.clear();
    int kind = 0;
    QByteArray data;
    if (useSecutiryScopedBookmarks()) {
        if (std::optional<QByteArray> scoped = ScopedBookmarkData(file, base)) {
            data = *scoped;
            kind = kSecurityScoped;
        }
    }
    // Kind is still 0 both when the system has no scoped bookmarks and when making one failed, so
    // one fallback serves both.
    if (kind == 0) {
        data = SaveInfo::Make(file, base);
        kind = kSaveInfo;
    }
    // The kind is padded to two hexadecimal digits, so 2 is written as "02" and the data starts at
    // a fixed place. Base64 contains no underscore, so the marker cannot turn up inside the data.
    return FilePaths::URLPath(file) + kMarker + QStringLiteral("%1").arg(kind, 2, 16, QLatin1Char('0')) +
           QString::fromLatin1(data.toBase64());
}

FolderItemRef RestoreFileFromBookmarkData(const QString& text, const FolderItemRef& base)
{
    QString urlPath = text;
    int kind = 0;
    QByteArray data;
    // Without a marker the kind stays 0, both kinds are passed over and the whole text is read as
    // a URL path.
    const qsizetype marker = text.indexOf(kMarker);
    if (marker >= 0) {
        urlPath = text.left(marker);
        QString rest = text.mid(marker + kMarker.size());
        // With no further marker indexOf gives -1, and left with a negative count returns the
        // whole text.
        rest = rest.left(rest.indexOf(kMarker));  // up to a next marker, or the end
        kind = KindNumber(rest);
        // Skips the two digits of the kind. A text that ends right after the marker gives empty
        // data.
        data = QByteArray::fromBase64(rest.mid(2).toLatin1());
    }
    FolderItemRef result;
    if (kind == kSaveInfo) {
        // Without a base, a relative path in the data is tried from the current folder.
        result = SaveInfo::Resolve(data, base ? base : FolderItem::FromQString(QDir::currentPath()));
        if (!result)
            gLastError = QStringLiteral("Failed to restore bookmark from NV Save Data.");
    } else if (kind == kSecurityScoped && useSecutiryScopedBookmarks()) {
        result = ResolveScoped(data, base);
    }
    // Reached by unknown kinds, by failed lookups and by scoped data on a system that has no
    // scoped bookmarks.
    if (!result)
        result = FilePaths::FromURLPath(urlPath);
    return result;
}

CFURLSecurityAccessPtr startAccessing(const FolderItem& file)
{
    if (const simpleCFURLRefPtr holder = findBookmarkRef(file))
        return holder->startAccessing();
    return std::make_shared<CFURLSecurityAccess>();
}

simpleCFURLRefPtr findBookmarkRef(const FolderItem& file)
{
    // The list is searched by path, so a file that was moved after it was resolved is not found
    // under its new place.
    const auto found = openBookmarks().find(FilePaths::URLPath(file));
    return found == openBookmarks().end() ? nullptr : found->second;
}

BookmarkApi::Ref CFURLCreate(const FolderItemRef& file)
{
    if (!file)
        return 0;
    return BookmarkApi::Current().URLCreateWithString(FilePaths::URLPath(*file));
}

void CFRelease(BookmarkApi::Ref object)
{
    if (object)
        BookmarkApi::Current().Release(object);
}

QString lastError()
{
    return gLastError;
}

void Reset()
{
    openBookmarks().clear();
    museSecutiryScopedBookmarks = 0;
    gLastError.clear();
}

}  // namespace SandboxZRQ
