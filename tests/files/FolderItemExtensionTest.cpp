/*
 * Tests the lookup of files around a program's bundle, walks through subfolders, edits of file
 * names, home-shortened paths and the reading of a bundle's Info.plist. The bundle tests build an
 * installed tree in a temporary folder and point the lookups at it through SetBundleFolder. That
 * setting belongs to the whole process, so a test that sets it has to clear it with std::nullopt,
 * or later tests would search the wrong tree. The other tests hand temporary folders or plain
 * strings straight to the functions.
 */
#include "platform/FolderItemExtension.h"

#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace FolderItemExtension;

namespace {

// A program laid out as installed: <root>/Games/Tolvane/bin/tolvane, so the bundle is
// <root>/Games/Tolvane and the folder that holds it <root>/Games.
class BundleTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        bundle = dir.MakeFolder("Games/Tolvane");
        dir.MakeFolder("Games/Tolvane/bin");
        dir.MakeFolder("Games/Tolvane/Resources");
        SetBundleFolder(FolderItem(bundle));
    }
    // The override outlives the fixture object. Left in place, it would give
    // TheRunningProgramsBundleHoldsItsResources the path of this tree.
    void TearDown() override { SetBundleFolder(std::nullopt); }

    TempDir dir;
    fs::path bundle;
};

}  // namespace

TEST_F(BundleTree, AnEmptyChainGivesTheResourcesFolderItself)
{
    FolderItemRef found = GetLocalSupportFile(false, QStringList{});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Path(), bundle / "Resources");
}

TEST_F(BundleTree, ShippedFilesAreSearchedInOrder)
{
    // levels.dvx and Bell.wav each lie in two places and the contents play no part: the path that
    // comes back tells which place was searched first.
    dir.WriteFile("Games/Tolvane/Resources/levels.dvx", "bundle");
    dir.WriteFile("Games/Resources/levels.dvx", "beside");
    dir.WriteFile("Games/Resources/Sounds/Bell.wav", "beside");
    dir.WriteFile("Games/Sounds/Bell.wav", "holder");
    dir.WriteFile("Games/releasenotes.txt", "holder");

    struct Case {
        QStringList names;
        fs::path expected;
    } cases[] = {
        {{"levels.dvx"}, "Games/Tolvane/Resources/levels.dvx"},  // bundle beats beside
        {{"Sounds", "Bell.wav"}, "Games/Resources/Sounds/Bell.wav"},  // beside beats holder
        {{"releasenotes.txt"}, "Games/releasenotes.txt"},  // only in the holder
    };
    for (const Case& c : cases) {
        FolderItemRef found = GetLocalSupportFile(false, c.names);
        ASSERT_TRUE(found) << c.names.join('/').toStdString();
        EXPECT_EQ(found->Path(), dir.Path() / c.expected);
        EXPECT_TRUE(found->Exists());
    }
}

TEST_F(BundleTree, AMissingFileGivesANonExistingItemOrNothing)
{
    FolderItemRef missing = GetLocalSupportFile(false, {QStringLiteral("nothing.dvx")});
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Exists());
    // When no place has the file, the item returned points into the last one searched, the holder.
    // A caller must therefore test Exists() as well as the reference.
    EXPECT_EQ(missing->Path(), dir.Path() / "Games/nothing.dvx");
    // A missing folder on the way gives nothing at all.
    EXPECT_FALSE(GetLocalSupportFile(false, {QStringLiteral("Music"), QStringLiteral("a.ogg")}));
}

TEST_F(BundleTree, FrameworksAreFoundTheSameWay)
{
    dir.MakeFolder("Games/Frameworks/Sparkle.framework");
    FolderItemRef found = GetFramework(QStringLiteral("Sparkle.framework"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Path(), dir.Path() / "Games/Frameworks/Sparkle.framework");
    // Added only after the first lookup, so the second answer also shows that the earlier result
    // was not kept: the bundle's copy now wins over the one beside it.
    dir.MakeFolder("Games/Tolvane/Frameworks/Sparkle.framework");
    EXPECT_EQ(GetFramework(QStringLiteral("Sparkle.framework"))->Path(), bundle / "Frameworks/Sparkle.framework");
    FolderItemRef absent = GetFramework(QStringLiteral("Other.framework"));
    EXPECT_TRUE(!absent || !absent->Exists());
}

TEST_F(BundleTree, UserDataIsNeverCreatedByALookup)
{
    const FolderItemRef folder = UserDataFolder();
    ASSERT_TRUE(folder);
    // The lookup below proves nothing if the folder is already there, so the test stops here in
    // that case.
    ASSERT_FALSE(folder->Exists());
    EXPECT_FALSE(GetLocalSupportFile(true, {QStringLiteral("scores.plist")}));
    EXPECT_FALSE(folder->Exists());
}

TEST(FolderItemExtension, WithoutABundleLookupsGiveNothing)
{
    SetBundleFolder(FolderItem("/nonexistent/tolvane-bundle"));
    EXPECT_FALSE(GetLocalSupportFile(false, {QStringLiteral("levels.dvx")}));
    EXPECT_FALSE(GetFramework(QStringLiteral("Sparkle.framework")));
    // A plain TEST has no TearDown to do this.
    SetBundleFolder(std::nullopt);
}

TEST(FolderItemExtension, TheRunningProgramsBundleHoldsItsResources)
{
    FolderItemRef bundle = BundleFolder();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Path(), fs::path(TOLVANE_BINARY_DIR));
}

TEST(FolderItemExtension, SubFolderWalks)
{
    TempDir dir;
    dir.WriteFile("a/b.txt", "x");
    EXPECT_FALSE(GetSubFolderItem(std::nullopt, {QStringLiteral("a")}));
    // Only the last name may be missing: a/new.txt gives an item that does not exist yet, while
    // missing/b.txt below gives nothing.
    FolderItemRef notYet = GetSubFolderItem(dir.Item(), {QStringLiteral("a"), QStringLiteral("new.txt")});
    ASSERT_TRUE(notYet);
    EXPECT_FALSE(notYet->Exists());
    EXPECT_FALSE(GetSubFolderItem(dir.Item(), {QStringLiteral("missing"), QStringLiteral("b.txt")}));
    EXPECT_FALSE(GetSubFolderItem(dir.Item(), {QStringLiteral("..")}));
    // Each entry has to be one plain name. The file a/b.txt exists, yet naming it in a single
    // entry gives nothing.
    EXPECT_FALSE(GetSubFolderItem(dir.Item(), {QStringLiteral("a/b.txt")}));
    EXPECT_EQ(GetSubFolderItem(dir.Item(), QStringList{})->Path(), dir.Path());
    // An empty chain returns its start, as the line above shows, but not for the root.
    EXPECT_FALSE(GetSubFolderItem(FolderItem("/"), QStringList{}));
}

TEST(FolderItemExtension, FileNames)
{
    // The last dot counts, and a dot in first place does not: .hidden stays whole, while
    // .config.xml loses .xml.
    struct Case {
        const char* name;
        const char* without;
    } cases[] = {
        {"archive.tar.gz", "archive.tar"}, {"levels", "levels"},   {".hidden", ".hidden"},
        {"notes.", "notes"},               {".config.xml", ".config"}, {"a.b", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameWithoutExtension(QString::fromUtf8(c.name)), QString::fromUtf8(c.without)) << c.name;

    EXPECT_EQ(FileNameWithNewExtension(QStringLiteral("winter.xml"), QStringLiteral(".dvx")), QStringLiteral("winter.dvx"));
    // A name is cut to 255 characters with its extension kept whole: 255 less the 4 of .dvx leaves
    // 251 of the 300.
    const QString longName(300, QLatin1Char('n'));
    const QString renamed = FileNameWithNewExtension(longName, QStringLiteral(".dvx"));
    EXPECT_EQ(renamed.size(), 255);
    EXPECT_EQ(renamed, QString(251, QLatin1Char('n')) + QStringLiteral(".dvx"));
    // Characters, not UTF-16 units or bytes, are counted.
    const QString snowmen = QString::fromUtf8("\xF0\x9F\x8E\x85").repeated(300);
    // Each of these characters takes two UTF-16 units, so the result is measured in code points:
    // 251 of them and the 4 of .dvx make 255, where size() would give 506.
    EXPECT_EQ(FileNameWithNewExtension(snowmen, QStringLiteral(".dvx")).toUcs4().size(), 255);
}

TEST(FolderItemExtension, UnixPathShortensOnlyPathsInsideTheHomeFolder)
{
    const QString home = QDir::homePath();
    EXPECT_EQ(UnixPathZRQ(std::nullopt, true), QString());
    EXPECT_EQ(UnixPathZRQ(FolderItem::FromQString(home + "/Documents/Levels"), true), QStringLiteral("~/Documents/Levels"));
    EXPECT_EQ(UnixPathZRQ(FolderItem::FromQString(home + "/Documents/Levels"), false), home + "/Documents/Levels");
    EXPECT_EQ(UnixPathZRQ(FolderItem::FromQString(home), true), QStringLiteral("~"));
    // A longer name that merely starts like the home folder is another folder.
    EXPECT_EQ(UnixPathZRQ(FolderItem::FromQString(home + "by/x"), true), home + "by/x");
    EXPECT_EQ(UnixPathZRQ(FolderItem::FromQString(home.toUpper() + "/x"), true), home.toUpper() + "/x");
}

TEST(FolderItemExtension, BundlesReadTheirInfoFile)
{
    TempDir dir;
    EXPECT_FALSE(BundleZRQ(dir.Item()));
    dir.MakeFolder("Resources");
    dir.WriteFile("Info.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                "<key>CFBundleIdentifier</key><string>com.pelmar.tolvane</string>"
                                "<key>NSUIElement</key><true/></dict></plist>");
    auto bundle = BundleZRQ(dir.Item());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->InfoValue(QStringLiteral("CFBundleIdentifier")), QStringLiteral("com.pelmar.tolvane"));
    // A boolean in the plist has no text of its own; its value is given as the element's name.
    EXPECT_EQ(bundle->InfoValue(QStringLiteral("NSUIElement")), QStringLiteral("true"));
    EXPECT_EQ(bundle->InfoValue(QStringLiteral("Missing")), QString());
    EXPECT_FALSE(BundleZRQ(std::nullopt));
}
