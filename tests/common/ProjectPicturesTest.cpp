/*
 * Tests the accessors that load the project's pictures from the bundle's Resources folder on first
 * use and then keep them for the whole program. Some tests read the shipped bundle. Others use the
 * TemporaryBundle fixture, which points the program at an almost empty bundle and adds files one
 * at a time, so that missing, broken and late files can be tried. Because the kept pictures are
 * shared by all tests, ForgetKeptPictures is called wherever an earlier load or change could
 * affect a result.
 */
#include "common/ProjectPictures.h"

#include "platform/FolderItemExtension.h"
#include "support/TempDir.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace ProjectPictures;

namespace {

// Reads the file from the source tree, not from the bundle under test. A file that cannot be
// opened gives an empty array.
QByteArray ShippedBytes(const char* fileName)
{
    QFile file(QString::fromStdString((fs::path(TOLVANE_SOURCE_DIR) / "resources" / fileName).string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A bundle of its own in a temporary folder, with an empty Resources folder to fill.
class TemporaryBundle : public ::testing::Test {
protected:
    void SetUp() override
    {
        bundle = dir.MakeFolder("Tolvane");
        dir.MakeFolder("Tolvane/bin");
        resources = dir.MakeFolder("Tolvane/Resources");
        // The folder must exist before the program is pointed at it. Forgetting the pictures
        // afterwards matters as well, as one kept from the real bundle would otherwise answer in
        // place of this one.
        FolderItemExtension::SetBundleFolder(FolderItem(bundle));
        ForgetKeptPictures();
    }
    void TearDown() override
    {
        // Returns to the usual bundle and drops the pictures loaded from the temporary one, so
        // that later tests do not receive them.
        FolderItemExtension::SetBundleFolder(std::nullopt);
        ForgetKeptPictures();
    }

    // Copies a shipped file under its own name, so a test decides which pictures exist and from
    // what moment.
    void Ship(const char* fileName) { dir.WriteFile(fs::path("Tolvane/Resources") / fileName, ShippedBytes(fileName)); }

    TempDir dir;
    fs::path bundle;
    fs::path resources;
};

}  // namespace

TEST(ProjectPictureNames, AccessorsAreNamedAfterTheirFiles)
{
    const struct {
        const char* file;
        const char* accessor;
    } cases[] = {
        {"picTitle.jpg", "picTitle"},
        {"picTitle@2x.jpg", "picTitle2x"},
        {"picSantaRing-old.png", "picSantaRingold"},
        {"picSmile128@2x.png", "picSmile1282x"},
        {"picAppIcon_384x384@2x.png", "picAppIcon_384x3842x"},
        {"picSetupFinishedNot@2x.tiff", "picSetupFinishedNot2x"},
        {"picHouse1b.png", "picHouse1b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessorNameFor(QString::fromLatin1(c.file)).toStdString(), c.accessor) << c.file;
}

TEST(ProjectPictureNames, TheTableHoldsEveryPictureOnceUnderItsRuleName)
{
    const auto& files = AllPictureFiles();
    EXPECT_EQ(files.size(), 106u);
    // A set holds a repeated name only once, so sizes equal to the table's length show that
    // neither file names nor accessors repeat.
    QSet<QString> names, accessors;
    int png = 0, jpg = 0, tiff = 0;
    for (const PictureFile& file : files) {
        const QString name = QString::fromLatin1(file.fileName);
        EXPECT_EQ(AccessorNameFor(name), QString::fromLatin1(file.accessorName)) << file.fileName;
        EXPECT_NE(file.accessor, nullptr);
        names.insert(name);
        accessors.insert(QString::fromLatin1(file.accessorName));
        // Each comparison adds 0 or 1. The expected counts 100 + 2 + 4 make up all 106 entries,
        // which leaves no room for another file type.
        png += name.endsWith(QLatin1String(".png"));
        jpg += name.endsWith(QLatin1String(".jpg"));
        tiff += name.endsWith(QLatin1String(".tiff"));
    }
    EXPECT_EQ(names.size(), 106);
    EXPECT_EQ(accessors.size(), 106);
    EXPECT_EQ(png, 100);
    EXPECT_EQ(jpg, 2);
    EXPECT_EQ(tiff, 4);
}

TEST(ProjectPictures, EveryShippedPictureLoadsThroughItsAccessor)
{
    // Loaded afresh: the pictures are kept for the whole program, and earlier tests may have
    // marked some of them as the game does.
    ForgetKeptPictures();
    for (const PictureFile& file : AllPictureFiles()) {
        // Called through the pointer in the table, so an entry whose accessor finds no picture is
        // reported with its file name.
        const PicturePtr picture = file.accessor();
        ASSERT_NE(picture, nullptr) << file.fileName;
        EXPECT_GT(picture->Width(), 0);
        // The accessor applies nothing to the picture.
        EXPECT_EQ(picture->Transparent, 0);
        EXPECT_FALSE(picture->HasMask());
    }
}

TEST(ProjectPictures, EveryCallGivesTheSameObject)
{
    // Holding this pointer keeps the picture alive, so an equal address below can only mean the
    // same object.
    const PicturePtr first = picTitle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 800);
    EXPECT_EQ(picTitle().get(), first.get());
    // Twins and families keep pictures of their own.
    EXPECT_NE(picTitle2x().get(), first.get());
    EXPECT_EQ(picTitle2x()->Width(), 1600);
    EXPECT_NE(picHouse1().get(), picHouse1b().get());
    EXPECT_EQ(picHouse1().get(), picHouse1().get());
}

TEST(ProjectPictures, AChangeToTheKeptPictureIsSeenByEveryCaller)
{
    // The sprite engine marks white as see-through on the picture it is given.
    picPresent5()->Transparent = 1;
    // The mark is read through a new call and not through a saved pointer, so it must be on the
    // picture that all callers share.
    EXPECT_EQ(picPresent5()->Transparent, 1);
    // The tests after this one find the pictures as shipped.
    ForgetKeptPictures();
}

TEST(ProjectPictures, FoundFromAnyWorkingFolder)
{
    TempDir elsewhere;
    // The working folder belongs to the whole process. It is put back before the first assertion,
    // because a failing ASSERT leaves the test at once and would skip that step.
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.Path());
    const PicturePtr tree = picTree3();
    fs::current_path(before);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Width(), 50);
}

TEST_F(TemporaryBundle, AMissingPictureIsNilUntilItsFileArrives)
{
    // Asked for twice before the file exists: a failed load is not remembered, so the accessor
    // looks again and finds the file once it is there.
    EXPECT_EQ(picIgloo(), nullptr);
    EXPECT_EQ(picIgloo(), nullptr);
    Ship("picIgloo.png");
    const PicturePtr igloo = picIgloo();
    ASSERT_NE(igloo, nullptr);
    EXPECT_EQ(igloo->Width(), 50);
    // Loaded once: removing the file later changes nothing.
    fs::remove(resources / "picIgloo.png");
    EXPECT_EQ(picIgloo().get(), igloo.get());
}

TEST_F(TemporaryBundle, AFileThatHoldsNoPictureGivesNil)
{
    dir.WriteFile("Tolvane/Resources/picStart.png", "this is not a picture");
    // Unreadable content must give null without an exception. The check after Ship shows that this
    // failure is not kept either.
    EXPECT_NO_THROW(EXPECT_EQ(picStart(), nullptr));
    Ship("picStart.png");
    EXPECT_NE(picStart(), nullptr);
}

TEST_F(TemporaryBundle, TwinsLoadTheirOwnFiles)
{
    Ship("picExit.png");
    ASSERT_NE(picExit(), nullptr);
    // Only the small file is there, and the accessor for the twin gives null instead of falling
    // back to it.
    EXPECT_EQ(picExit2x(), nullptr);
    Ship("picExit@2x.png");
    ASSERT_NE(picExit2x(), nullptr);
    EXPECT_EQ(picExit2x()->Width(), 2 * picExit()->Width());
}

TEST_F(TemporaryBundle, FilesWhoseNamesDifferFromTheirAccessors)
{
    for (const char* name : {"picSantaRing-old.png", "picSetupActive.png", "picSetupActive@2x.tiff",
                             "picSetupFinishedNot.tiff", "picSmile128@2x.png", "picAppIcon_384x384@2x.png"})
        Ship(name);
    EXPECT_NE(picSantaRingold(), nullptr);
    EXPECT_NE(picSetupActive(), nullptr);
    ASSERT_NE(picSetupActive2x(), nullptr);
    EXPECT_EQ(picSetupActive2x()->Width(), 22);
    EXPECT_NE(picSetupFinishedNot(), nullptr);
    EXPECT_NE(picSmile1282x(), nullptr);
    ASSERT_NE(picAppIcon_384x3842x(), nullptr);
    EXPECT_EQ(picAppIcon_384x3842x()->Width(), 768);
    // The only Santa file here is picSantaRing-old.png, and an accessor must not pick up a file
    // whose name merely begins like its own.
    EXPECT_EQ(picSanta(), nullptr);
}

TEST_F(TemporaryBundle, AFileReadAheadIsThePictureItsAccessorKeeps)
{
    Ship("picIgloo.png");
    ReadAhead({"picIgloo.png"});
    const PicturePtr igloo = picIgloo();
    ASSERT_NE(igloo, nullptr);
    // Opened separately for comparison. Reading ahead must yield the same pixels as reading the
    // file directly, though the objects differ.
    const PicturePtr direct = Picture::Open(resources / "picIgloo.png");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(igloo->Image(), direct->Image());
    EXPECT_EQ(picIgloo().get(), igloo.get());
    // Kept like any other picture: forgetting it reads the file again.
    ForgetKeptPictures();
    // The file is still in the folder, so the accessor can load it again without another
    // ReadAhead.
    EXPECT_NE(picIgloo(), nullptr);
}

TEST_F(TemporaryBundle, AFileThatCouldNotBeReadAheadIsReadByItsAccessorLater)
{
    const struct {
        const char* name;
        QByteArray bytesFirst;
    } cases[] = {
        {"missing", {}},
        {"not a picture", "this is not a picture"},
    };
    for (const auto& c : cases) {
        // The case before ends with the picture loaded and its file in place. Both must go, or
        // this case would start with a valid picture.
        ForgetKeptPictures();
        fs::remove(resources / "picStart.png");
        // Empty bytes stand for a file that is not there at all, so nothing is written.
        if (!c.bytesFirst.isEmpty())
            dir.WriteFile("Tolvane/Resources/picStart.png", c.bytesFirst);
        ReadAhead({"picStart.png"});
        // The failed read ahead shows only as null here and must not stop the accessor from trying
        // again after Ship.
        EXPECT_EQ(picStart(), nullptr) << c.name;
        Ship("picStart.png");
        const PicturePtr start = picStart();
        ASSERT_NE(start, nullptr) << c.name;
        EXPECT_EQ(start->Width(), 136) << c.name;
    }
}
