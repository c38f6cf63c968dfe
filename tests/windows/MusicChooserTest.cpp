/*
 * Checks how the title music is chosen: a folder is listed, entries that are not plain, visible
 * and readable files are left out, and one of the rest is drawn at random. The filter runs on real
 * files, links and a pipe in a temporary folder, while the draw is tested on paths that need not
 * exist. ChooseTitleMusic joins these steps, starting from the bundle's music folder, which some
 * tests point at a temporary one. The generators are seeded, so each run draws the same files.
 */
#include "windows/MusicChooser.h"

#include "platform/FolderItemExtension.h"
#include "platform/Random.h"
#include "support/TempDir.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reduces the items to their names in the same order, since the temporary folder's path is of no
// interest to the comparisons.
QStringList Names(const std::vector<FolderItem>& items)
{
    QStringList names;
    for (const FolderItem& item : items)
        names << item.Name();
    return names;
}

// A music folder with one entry of every kind the filter must tell apart.
class MusicFolderContents : public ::testing::Test {
protected:
    // The rejected entries mostly end in .wav, so their kind must rule them out, not their name.
    // link.wav leads to a file that is itself usable, so it is refused for being a link, while
    // dangling.wav leads nowhere.
    void SetUp() override
    {
        dir_.WriteFile("Music/theme.wav", "RIFF");
        dir_.WriteFile("Music/waltz.ogg", "OggS");
        dir_.WriteFile("Music/notes.txt", "any file is music");
        dir_.WriteFile("Music/.hidden.wav", "RIFF");
        dir_.MakeFolder("Music/sub.wav");
        dir_.WriteFile("Music/sub.wav/inner.wav", "RIFF");
        fs::create_symlink(dir_.Path() / "Music/theme.wav", dir_.Path() / "Music/link.wav");
        fs::create_symlink(dir_.Path() / "Music/gone.wav", dir_.Path() / "Music/dangling.wav");
        fs::create_directory_symlink(dir_.Path() / "Music/sub.wav", dir_.Path() / "Music/folderlink");
        // A player would wait at the pipe for a writer that never comes.
        ::mkfifo((dir_.Path() / "Music/pipe.wav").c_str(), 0600);
    }
    FolderItem Music() const { return FolderItem(dir_.Path() / "Music"); }
    FolderItem Entry(const char* name) const { return FolderItem(dir_.Path() / "Music" / name); }

    TempDir dir_;
};

TEST_F(MusicFolderContents, EachKindOfEntryIsKeptOrLeftOut)
{
    // notes.txt is usable, so neither extension nor content plays a part. A path where nothing
    // exists is simply not usable and raises no error.
    const struct {
        const char* name;
        bool usable;
    } cases[] = {
        {"theme.wav", true},   {"waltz.ogg", true},      {"notes.txt", true},  {".hidden.wav", false},
        {"sub.wav", false},    {"link.wav", false},      {"dangling.wav", false}, {"folderlink", false},
        {"missing.wav", false}, {"pipe.wav", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MusicChooser::IsUsableMusicFile(Entry(c.name)), c.usable) << c.name;
}

TEST_F(MusicFolderContents, KeepsOnlyReadablePlainVisibleFilesInListingOrder)
{
    // The names come out alphabetically although SetUp writes theme.wav first and notes.txt third,
    // so the order is not that of creation.
    EXPECT_EQ(Names(MusicChooser::UsableMusicFiles(Music())),
              (QStringList{"notes.txt", "theme.wav", "waltz.ogg"}));
}

TEST_F(MusicFolderContents, AnUnreadableFileIsLeftOut)
{
    fs::permissions(dir_.Path() / "Music/waltz.ogg", fs::perms::none);
    // Clearing the permission bits does not stop a superuser from reading, so the checks run with
    // such rights taken away. The ASSERT makes sure that this worked.
    ASSERT_TRUE(RunWithoutFileRights([&] {
        EXPECT_FALSE(MusicChooser::IsUsableMusicFile(Entry("waltz.ogg")));
        EXPECT_EQ(Names(MusicChooser::UsableMusicFiles(Music())), (QStringList{"notes.txt", "theme.wav"}));
    }));
}

TEST(MusicChooser, FolderOfOnlyUnusableEntriesOffersNothing)
{
    TempDir dir;
    dir.WriteFile("Music/.a.wav", "RIFF");
    dir.MakeFolder("Music/folder");
    // The link is made before its target, which the next line writes. By the time the folder is
    // listed the link leads to a real file, and it is still left out.
    fs::create_symlink(dir.Path() / "elsewhere.wav", dir.Path() / "Music/alias.wav");
    dir.WriteFile("elsewhere.wav", "RIFF");
    const auto files = MusicChooser::UsableMusicFiles(FolderItem(dir.Path() / "Music"));
    EXPECT_TRUE(files.empty());
    Random random(7);
    // With no files there is nothing to draw from, and the pick is an empty reference instead of
    // an index out of range.
    EXPECT_FALSE(MusicChooser::PickMusicFile(files, random));
}

TEST(MusicChooser, MissingFolderOffersNothing)
{
    TempDir dir;
    EXPECT_TRUE(MusicChooser::UsableMusicFiles(FolderItem(dir.Path() / "nowhere")).empty());
}

TEST(MusicChooser, SingleFileIsAlwaysChosen)
{
    TempDir dir;
    dir.WriteFile("Music/only.wav", "RIFF");
    const auto files = MusicChooser::UsableMusicFiles(FolderItem(dir.Path() / "Music"));
    Random random(1);
    // A range of one leaves a single possible index; repeating the pick would show a draw that
    // sometimes runs past the end.
    for (int i = 0; i < 50; ++i) {
        const FolderItemRef picked = MusicChooser::PickMusicFile(files, random);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->Name(), "only.wav");
    }
}

TEST(MusicChooser, SeededPickIsRepeatableAndDrawsOnceFromTheWholeRange)
{
    // These paths are only values: picking does not look at the disk, as the filter has already
    // done that.
    const std::vector<FolderItem> files{FolderItem("/m/a.wav"), FolderItem("/m/b.wav"), FolderItem("/m/c.wav"),
                                        FolderItem("/m/d.wav")};
    for (std::uint32_t seed : {0u, 1u, 42u, 20261221u}) {
        // Both generators start from the same seed and so give the same sequence. The reference
        // draws once per pick from 0 to 3, both ends included for four files. If picking drew more
        // than once, or from another range, the two would soon disagree.
        Random picker(seed);
        Random reference(seed);
        for (int i = 0; i < 20; ++i) {
            const FolderItemRef picked = MusicChooser::PickMusicFile(files, picker);
            ASSERT_TRUE(picked);
            EXPECT_EQ(*picked, files[static_cast<std::size_t>(reference.InRange(0, 3))]) << "seed " << seed;
        }
    }
}

TEST(MusicChooser, EveryFileHasTheSameChance)
{
    const std::vector<FolderItem> files{FolderItem("/m/a.wav"), FolderItem("/m/b.wav"), FolderItem("/m/c.wav")};
    Random random(99);
    std::map<QString, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i)
        ++counts[MusicChooser::PickMusicFile(files, random)->Name()];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, count] : counts) {
        // 6000 draws over three files average 2000 each, so counts from 1801 to 2199 pass. Chance
        // alone spreads them by about 37, and the fixed seed gives the same counts on each run.
        EXPECT_GT(count, draws / 3 - 200) << name.toStdString();
        EXPECT_LT(count, draws / 3 + 200) << name.toStdString();
    }
}

// Points the bundle at a temporary folder for the length of one test. The setting is shared by the
// whole process, so TearDown must clear it, or the shipped-music test would look in the wrong
// place.
class BundleMusic : public ::testing::Test {
protected:
    void SetUp() override { FolderItemExtension::SetBundleFolder(FolderItem(dir_.Path() / "Tolvane")); }
    void TearDown() override { FolderItemExtension::SetBundleFolder(std::nullopt); }
    TempDir dir_;
};

TEST_F(BundleMusic, NoMusicFolderOrAFileInItsPlaceMeansSilence)
{
    dir_.MakeFolder("Tolvane/Resources");
    Random random(3);
    EXPECT_FALSE(MusicChooser::MusicFolder());
    EXPECT_FALSE(MusicChooser::ChooseTitleMusic(random));
    // The name now exists but belongs to a file, so checking for existence alone would not do. In
    // both situations the result is an empty reference.
    dir_.WriteFile("Tolvane/Resources/Music", "not a folder");
    EXPECT_FALSE(MusicChooser::MusicFolder());
    EXPECT_FALSE(MusicChooser::ChooseTitleMusic(random));
}

TEST_F(BundleMusic, PicksFromTheBundlesMusicFolder)
{
    dir_.WriteFile("Tolvane/Resources/Music/one.wav", "RIFF");
    dir_.WriteFile("Tolvane/Resources/Music/two.wav", "RIFF");
    // A hidden file that the desktop may leave in a folder; it must not be picked in any of the
    // draws.
    dir_.WriteFile("Tolvane/Resources/Music/.DS_Store", "");
    Random random(5);
    for (int i = 0; i < 20; ++i) {
        const FolderItemRef picked = MusicChooser::ChooseTitleMusic(random);
        ASSERT_TRUE(picked);
        EXPECT_TRUE(picked->Name() == "one.wav" || picked->Name() == "two.wav") << picked->Name().toStdString();
        EXPECT_EQ(picked->Parent()->Name(), "Music");
    }
}

TEST(MusicChooser, ShippedMusicIsFoundInTheProgramsOwnBundle)
{
    // No bundle folder is set here, so the lookup has to find the music that ships with the
    // program.
    const FolderItemRef folder = MusicChooser::MusicFolder();
    ASSERT_TRUE(folder);
    const auto files = MusicChooser::UsableMusicFiles(*folder);
    EXPECT_GE(files.size(), 2u);
    Random random(11);
    const FolderItemRef picked = MusicChooser::ChooseTitleMusic(random);
    ASSERT_TRUE(picked);
    // The pick must equal one of the files the filter accepted, which ties ChooseTitleMusic to the
    // same folder and the same rules.
    EXPECT_NE(std::find(files.begin(), files.end(), *picked), files.end());
}

}  // namespace
