/*
 * Tests turning a file into a bookmark text and back, and opening access to it. The text is the
 * file's URL path, the marker _bookmark: and two characters for the kind, 01 for security-scoped
 * data and 02 for save-info data, followed by the data. Without further steps the tests get
 * save-info data; a FakeBookmarks object installs itself as the system's service while it lives
 * and makes the scoped kind available. SandboxZRQ keeps resolved URLs and the choice of kind
 * beyond a single call, hence the Reset before and after each test.
 */
#include "files/SandboxZRQ.h"

#include "files/FilePaths.h"
#include "files/FileServices.h"
#include "support/ChangeServices.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace {

// A system with security-scoped bookmarks: bookmark data is "scoped:" and the URL; objects are
// counted so that a test sees every one released.
class FakeBookmarks final : public BookmarkApi {
public:
    // The services hold a bare pointer to this object, which the destructor takes out again.
    FakeBookmarks() { ChangeServices<FileServices>([&](auto& services) { services.Bookmarks = this; }); }
    ~FakeBookmarks() override { ChangeServices<FileServices>([&](auto& services) { services.Bookmarks = nullptr; }); }

    // The tests treat 0x1090 as new enough for scoped bookmarks and 0x1072 as too old.
    std::uint32_t Version = 0x1090;
    bool FunctionsAvailable = true;
    bool RefuseAccess = false;
    QSet<QString> UrlsThatCannotBeMade;
    QStringList Calls;

    std::uint32_t SystemVersion() override { return Version; }
    bool IsFunctionAvailable(const QString& name, const QString& library) override
    {
        EXPECT_EQ(library, "Cocoa");
        return FunctionsAvailable && name.contains("SecurityScopedResource");
    }
    Ref URLCreateWithString(const QString& url) override
    {
        // 0 means no object. Make counts from 1, so no real object has that number.
        return UrlsThatCannotBeMade.contains(url) ? 0 : Make(url);
    }
    Ref URLCreateBookmarkData(Ref url, unsigned long options, Ref, QString&) override
    {
        EXPECT_EQ(options, kCreationWithSecurityScope);
        // at() throws for a number that is not live, so use after Release makes the test fail.
        return Make("scoped:" + live_.at(url));
    }
    // Counted in UTF-8 bytes, as DataGetBytes cuts by bytes; a count of characters would lose the
    // end of a path with letters outside ASCII.
    std::int32_t DataGetLength(Ref data) override { return std::int32_t(live_.at(data).toUtf8().size()); }
    QByteArray DataGetBytes(Ref data, SandboxZRQ::CFRange range) override
    {
        return live_.at(data).toUtf8().mid(range.location, range.length);
    }
    Ref DataCreate(const QByteArray& bytes) override { return Make(QString::fromUtf8(bytes)); }
    Ref URLCreateByResolvingBookmarkData(Ref data, unsigned long options, Ref, bool&, QString& error) override
    {
        EXPECT_EQ(options, kResolutionWithSecurityScope);
        const QString text = live_.at(data);
        if (!text.startsWith("scoped:")) {
            error = "not a bookmark";
            return 0;
        }
        return Make(text.mid(7));
    }
    FolderItemRef URLGetFolderItem(Ref url) override { return FilePaths::FromURLPath(live_.at(url)); }
    bool StartAccessingSecurityScopedResource(Ref url) override
    {
        Calls << "start " + live_.at(url);
        return !RefuseAccess;
    }
    void StopAccessingSecurityScopedResource(Ref url) override { Calls << "stop " + live_.at(url); }
    void Release(Ref object) override
    {
        EXPECT_EQ(live_.erase(object), 1u) << "released twice or never made";
    }

    size_t Live() const { return live_.size(); }

private:
    // Each call gives a new number even for a value already held, so two equal URLs need two
    // releases.
    Ref Make(const QString& value)
    {
        live_[++last_] = value;
        return last_;
    }
    std::map<Ref, QString> live_;
    Ref last_ = 0;
};

class Sandbox : public ::testing::Test {
protected:
    void SetUp() override { SandboxZRQ::Reset(); }
    void TearDown() override { SandboxZRQ::Reset(); }
    TempDir dir;
};

QString KindOf(const QString& text)
{
    // Takes what follows the first marker and keeps its first two characters: u_bookmark:02abc
    // gives 02.
    return text.section("_bookmark:", 1).left(2);
}

TEST_F(Sandbox, OnThisSystemBookmarksCarrySaveInfoDataAndRoundTripAcrossAMove)
{
    // Deep enough that the search for a lost file by its identity, which climbs two folders,
    // stays inside the test's folder: elsewhere another program's new file may have been given
    // the deleted file's inode.
    const FolderItem file(dir.WriteFile("two/levels/a folder/level set.dvx", "x"));
    const QString text = SandboxZRQ::CreateBookmarkDataZRQ(file, std::nullopt);
    EXPECT_FALSE(SandboxZRQ::useSecutiryScopedBookmarks());
    EXPECT_TRUE(text.startsWith(FilePaths::URLPath(file) + "_bookmark:02"));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(text, std::nullopt), file);

    const FolderItem renamed(dir.Path() / "two/levels/a folder/renamed.dvx");
    // The path in the text now leads nowhere, so only the save-info data can find the file.
    fs::rename(file.Path(), renamed.Path());
    EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(text, std::nullopt), renamed);
    ASSERT_TRUE(FolderItem(renamed).Delete());
    // Nothing finds it: the URL path, an item where no file is.
    EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(text, std::nullopt), file);
    // A failure still returns an item, so lastError is what tells of it.
    EXPECT_EQ(SandboxZRQ::lastError(), "Failed to restore bookmark from NV Save Data.");
}

TEST_F(Sandbox, TextsWithoutAMarkerOrWithAnUnknownKindResolveAsTheirURLPath)
{
    const FolderItem file(dir.WriteFile("plain.txt", "x"));
    const QString url = FilePaths::URLPath(file);
    struct Case {
        QString text;
        FolderItemRef expected;
    };
    // Whatever is wrong with the data, a usable URL path in front still gives the file. Nothing
    // comes back only when that path is missing or cannot be read.
    const Case cases[] = {
        {url, file},
        {url + "_bookmark:07AAAA", file},
        {url + "_bookmark:zz", file},
        {url + "_bookmark:02bm90IHNhdmUgaW5mbw==", file},  // damaged save-info data
        {url + "_bookmark:01AAAA", file},                  // security-scoped data, not in use here
        {"not a url", std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(c.text, std::nullopt), c.expected) << c.text.toStdString();

    // A URL path holding the marker is split at its first one.
    const FolderItem odd(dir.WriteFile("x_bookmark:y", "x"));
    const QString oddText = SandboxZRQ::CreateBookmarkDataZRQ(odd, std::nullopt);
    EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(oddText, std::nullopt),
              FilePaths::FromURLPath(oddText.left(oddText.indexOf("_bookmark:"))));
}

TEST_F(Sandbox, SecurityScopedBookmarksRoundTripAndKeepTheFirstResolvedURL)
{
    FakeBookmarks system;
    const FolderItem file(dir.WriteFile("scoped.dvx", "x"));
    const QString text = SandboxZRQ::CreateBookmarkDataZRQ(file, std::nullopt);
    EXPECT_EQ(KindOf(text), "01");
    EXPECT_TRUE(SandboxZRQ::lastError().isEmpty());
    // The objects made on the way to the text have been released again.
    EXPECT_EQ(system.Live(), 0u);

    EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(text, std::nullopt), file);
    simpleCFURLRefPtr first = SandboxZRQ::findBookmarkRef(file);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(system.Live(), 1u);  // the kept URL only
    EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(text, std::nullopt), file);
    // The second restore resolves a new URL, which has to be released in favour of the one already
    // kept; otherwise the count would be 2.
    EXPECT_EQ(SandboxZRQ::findBookmarkRef(file), first);
    EXPECT_EQ(system.Live(), 1u);

    // The list owns its holders: when it goes, every kept URL is released.
    first.reset();
    // The holder is shared, so the test's own pointer had to go first for Reset to drop the last
    // one.
    SandboxZRQ::Reset();
    EXPECT_EQ(system.Live(), 0u);
}

TEST_F(Sandbox, AnOldSystemAndAFileWithoutAURLFallBackToSaveInfoData)
{
    FakeBookmarks system;
    const FolderItem file(dir.WriteFile("old.dvx", "x"));
    system.UrlsThatCannotBeMade.insert(FilePaths::URLPath(file));
    // The refused URL makes this call fall back to save-info data; the reason is left in
    // lastError, and the text still restores.
    const QString noUrl = SandboxZRQ::CreateBookmarkDataZRQ(file, std::nullopt);
    EXPECT_EQ(KindOf(noUrl), "02");
    EXPECT_EQ(SandboxZRQ::lastError(), "Unable to get a CFURLRef for the file \"old.dvx\"");
    EXPECT_EQ(SandboxZRQ::RestoreFileFromBookmarkData(noUrl, std::nullopt), file);

    // Makes the system version count again; the choice made under 0x1090 would otherwise stand.
    SandboxZRQ::Reset();
    system.UrlsThatCannotBeMade.clear();
    system.Version = 0x1072;
    const QString old = SandboxZRQ::CreateBookmarkDataZRQ(file, std::nullopt);
    EXPECT_EQ(KindOf(old), "02");
    system.Version = 0x1090;  // decided once a run
    EXPECT_EQ(KindOf(SandboxZRQ::CreateBookmarkDataZRQ(file, std::nullopt)), "02");
    EXPECT_EQ(system.Live(), 0u);
}

TEST_F(Sandbox, AccessOpensAndClosesOnceAndARefusedStartIsNeverStopped)
{
    FakeBookmarks system;
    const FolderItem file(dir.WriteFile("access.dvx", "x"));
    const FolderItem other(dir.WriteFile("other.dvx", "x"));
    LogCapture log;
    {
        // No URL is kept for this file, so there is nothing to open: the token is not null but
        // holds no access. A refused start, further down, gives null instead.
        const CFURLSecurityAccessPtr nothing = SandboxZRQ::startAccessing(other);
        ASSERT_NE(nothing, nullptr);
        EXPECT_FALSE(nothing->HoldsAccess());
    }
    EXPECT_TRUE(log.Lines().isEmpty());

    // Restoring is what puts the URL on the list, and startAccessing needs it there to open
    // anything.
    SandboxZRQ::RestoreFileFromBookmarkData(SandboxZRQ::CreateBookmarkDataZRQ(file, std::nullopt), std::nullopt);
    {
        const CFURLSecurityAccessPtr token = SandboxZRQ::startAccessing(file);
        ASSERT_NE(token, nullptr);
        EXPECT_TRUE(token->HoldsAccess());
        // The second call must do nothing, as the single stop counted below shows.
        token->stopAccessing();
        token->stopAccessing();
    }
    ASSERT_EQ(log.Lines().size(), 2) << log.Lines().join('|').toStdString();
    EXPECT_TRUE(log.Lines()[0].startsWith("Access opened \"" + FilePaths::URLPath(file) + "\" ("));
    EXPECT_TRUE(log.Lines()[1].startsWith("Access closed \""));
    EXPECT_EQ(system.Calls.filter("stop").size(), 1);

    { const CFURLSecurityAccessPtr dropped = SandboxZRQ::startAccessing(file); }
    EXPECT_EQ(system.Calls.filter("stop").size(), 2);  // dropping an open token stops it

    system.Calls.clear();
    system.RefuseAccess = true;
    EXPECT_EQ(SandboxZRQ::startAccessing(file), nullptr);
    // The list has a start and no stop: access that was not granted is not given back.
    EXPECT_EQ(system.Calls, QStringList{"start " + FilePaths::URLPath(file)});
    system.FunctionsAvailable = false;
    EXPECT_EQ(SandboxZRQ::startAccessing(file), nullptr);
}

TEST_F(Sandbox, RangesCarryTheirWholeNumbers)
{
    // Fractions are cut off, not rounded, so 3.9 gives 3. 16777216 is 2 to the 24th, up to which a
    // float holds each whole number exactly.
    const SandboxZRQ::CFRange range = SandboxZRQ::CFRangeMake(3.9f, 16777216.0f);
    EXPECT_EQ(range.location, 3);
    EXPECT_EQ(range.length, 16777216);
}

}  // namespace
