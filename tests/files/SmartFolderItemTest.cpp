/*
 * Holds a stored reference to a file to what it promises: it can be made from a file, from an XML
 * record or from a plain path, and it finds its file again later. A reference made from a file is
 * written out with GetXML, Create turns that record back into a reference, and GetFile looks the
 * file up and brings the reference's fields up to date. The checks therefore call GetFile before
 * they look at the fields of a reference that came from a record or a text. The files are real
 * ones in a temporary folder, and a shared preference decides how far the search for a moved file
 * goes.
 */
#include "files/SmartFolderItemZRQ.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "files/FilePaths.h"
#include "files/SandboxZRQ.h"
#include "files/UrlCoding.h"
#include "files/XMLExtension.h"
#include "support/TempDir.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so each gets its own folder and starts
// with the extensive search off.
class SmartFolderItem : public ::testing::Test {
protected:
    void SetUp() override { Prefs::ResolveFileLocationsExtensively.Write(false); }
    void TearDown() override
    {
        // One test leaves the preference on. Resetting it here rather than at that test's end also
        // covers a test that a failed ASSERT cuts short, as TearDown still runs then.
        CorePreferences::SetPrefsValue(Prefs::ResolveFileLocationsExtensively.Key(), false, true);
        SandboxZRQ::Reset();
    }
    TempDir dir;
};

// Reads the fields directly, without a lookup that could refresh them, so it shows the state the
// last Create or GetFile left. The relative data is only checked for being there, and the bookmark
// only for its start: the file's URL path followed by "_bookmark:02".
void ExpectDescribes(const SmartFolderItemZRQ& reference, const FolderItem& file)
{
    EXPECT_EQ(reference.LocateAbsolutePath, file.NativePath());
    EXPECT_EQ(reference.LocateURLPath, FilePaths::URLPath(file));
    EXPECT_EQ(reference.LocateShellPath, FilePaths::ShellPath(file));
    EXPECT_EQ(reference.BackupFileName, file.Name());
    EXPECT_FALSE(reference.LocateRelativeData.isEmpty());
    EXPECT_TRUE(reference.LocateMacBookmarkData.startsWith(FilePaths::URLPath(file) + "_bookmark:02"));
}

TEST_F(SmartFolderItem, TheRecordRoundTripsItsFiveFieldsAndTheBookmarkComesBackOnceTheFileIsFound)
{
    // The blank, the ampersand and the "ü" each need escaping somewhere, in the URL, in the shell
    // path or in the XML, so a field that skips a step fails to round-trip.
    const FolderItem file(dir.WriteFile("My Levels/a & b ü.dvx", "<levels/>"));
    const SmartFolderItemZRQPtr reference = SmartFolderItemZRQ::Create(FolderItemRef(file));
    ASSERT_NE(reference, nullptr);
    ExpectDescribes(*reference, file);
    const QByteArray record = reference->GetXML();

    // Six URL-encoded elements under "root", in their order, all plain ASCII.
    const XMLData parsed = XMLExtension::LoadXMLStr(record, false);
    ASSERT_TRUE(parsed.Exists());
    EXPECT_EQ(parsed.GetElementName(), "root");
    QByteArrayList names;
    for (XmlNode child = parsed.GetNode("").FirstChild(); child; child = child.NextSibling())
        names << child.Name();
    EXPECT_EQ(names, (QByteArrayList{"rel_data", "abs_path", "url_path", "shell_path", "backup_file_name",
                                      "mac_bookmark_data"}));
    // The cast matters where char is signed: a byte such as 0xC3 would be -61 there and pass as
    // less than 0x80.
    for (char c : record)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(UrlCoding::Decode(parsed.GetRawString("rel_data", {})), reference->LocateRelativeData);

    const SmartFolderItemZRQPtr back = SmartFolderItemZRQ::Create(record);
    ASSERT_NE(back, nullptr);
    // This lookup has to come before ExpectDescribes, because the bookmark is filled in again when
    // the file is found.
    EXPECT_EQ(back->GetFile(), file);
    ExpectDescribes(*back, file);
    EXPECT_EQ(back->LocateRelativeData, reference->LocateRelativeData);
    EXPECT_EQ(back->GetFileDisplayName(), file.Name());
    EXPECT_TRUE(back->GetFileExists());
    EXPECT_FALSE(back->GetFileKind().isEmpty());
}

TEST_F(SmartFolderItem, AMovedOrRenamedFileIsFoundAgainAndEveryFieldFollowsIt)
{
    const FolderItem file(dir.WriteFile("levels/old name.dvx", "<levels/>"));
    const SmartFolderItemZRQPtr reference = SmartFolderItemZRQ::Create(FolderItemRef(file));
    ASSERT_NE(reference, nullptr);
    const QByteArray record = reference->GetXML();

    dir.MakeFolder("archive/2026");
    const FolderItem moved(dir.Path() / "archive/2026/new name.dvx");
    // Folder and name both change, so none of the stored paths leads to the file any more, and the
    // live reference must find it by other means.
    fs::rename(file.Path(), moved.Path());
    EXPECT_EQ(reference->GetFile(), moved);
    ExpectDescribes(*reference, moved);
    EXPECT_EQ(reference->GetFileDisplayName(), "new name.dvx");

    // A record read back carries no bookmark: its save-info data finds the file only when the
    // preference asks for it; else the old path gives an item where no file is.
    const SmartFolderItemZRQPtr fromRecord = SmartFolderItemZRQ::Create(record);
    ASSERT_NE(fromRecord, nullptr);
    const FolderItemRef stale = fromRecord->GetFile();
    // A reference whose file is gone still gives an item, made from the old path. A non-null
    // result of GetFile is thus no proof that the file exists; GetFileExists tells that.
    ASSERT_TRUE(stale);
    EXPECT_EQ(*stale, file);
    EXPECT_FALSE(fromRecord->GetFileExists());
    EXPECT_EQ(fromRecord->GetFileDisplayName(), "old name.dvx");
    EXPECT_EQ(fromRecord->GetFileIcon(32, nullptr), nullptr);

    Prefs::ResolveFileLocationsExtensively.Write(true);
    // A second reference from the same record, so the preference is the one thing that differs
    // from the stale lookup above.
    const SmartFolderItemZRQPtr extensive = SmartFolderItemZRQ::Create(record);
    EXPECT_EQ(extensive->GetFile(), moved);
    ExpectDescribes(*extensive, moved);
}

TEST_F(SmartFolderItem, PlainTextsOfEachPathKindAndRecordsWithMissingPartsGiveReferences)
{
    const FolderItem file(dir.WriteFile("plain file.txt", "x"));
    // Create gets no hint which kind of path it is given. Whichever kind it was, the lookup fills
    // in all the other fields, which is why GetXML can then write a bookmark too.
    for (const QString& text : {file.NativePath(), FilePaths::URLPath(file), FilePaths::ShellPath(file)}) {
        const SmartFolderItemZRQPtr reference = SmartFolderItemZRQ::Create(text.toUtf8());
        ASSERT_NE(reference, nullptr) << text.toStdString();
        EXPECT_EQ(reference->GetFile(), file) << text.toStdString();
        ExpectDescribes(*reference, file);
        EXPECT_TRUE(reference->GetXML().contains("<mac_bookmark_data>"));
    }

    // A text that leads nowhere still gives a reference, but one with empty fields, no file and
    // "unknown" as its name and kind.
    const SmartFolderItemZRQPtr nowhere = SmartFolderItemZRQ::Create(QByteArray("/no/such/place/x"));
    ASSERT_NE(nowhere, nullptr);
    EXPECT_TRUE(nowhere->LocateAbsolutePath.isEmpty() && nowhere->LocateURLPath.isEmpty() &&
                nowhere->LocateShellPath.isEmpty() && nowhere->LocateRelativeData.isEmpty());
    EXPECT_FALSE(nowhere->GetFile());
    EXPECT_EQ(nowhere->GetFileDisplayName(), "unknown");
    EXPECT_EQ(nowhere->GetFileKind(), "unknown");

    // The name of the root element is not checked, and elements that are absent leave their fields
    // empty. The value is URL-decoded on the way in: "%2Fx" becomes "/x".
    const SmartFolderItemZRQPtr otherRoot = SmartFolderItemZRQ::Create(QByteArray("<record><abs_path>%2Fx</abs_path></record>"));
    ASSERT_NE(otherRoot, nullptr);
    EXPECT_EQ(otherRoot->LocateAbsolutePath, "/x");
    EXPECT_TRUE(otherRoot->BackupFileName.isEmpty());
    EXPECT_NE(SmartFolderItemZRQ::Create(QByteArray("<root/>")), nullptr);

    // Null is the answer to empty input, to a null item and to an item whose file does not exist.
    // The last differs from a path given as text, which yields a reference even when nothing is
    // there.
    EXPECT_EQ(SmartFolderItemZRQ::Create(QByteArray()), nullptr);
    EXPECT_EQ(SmartFolderItemZRQ::Create(FolderItemRef()), nullptr);
    EXPECT_EQ(SmartFolderItemZRQ::Create(FolderItemRef(FolderItem(dir.Path() / "absent"))), nullptr);
}

TEST_F(SmartFolderItem, APathWithANulCharacterIsNeverLookedUp)
{
    // The file must exist: a C string ends at the first NUL, so a lookup that passed "real" + NUL
    // + "tail" on as one would find "real" and succeed wrongly.
    const FolderItem file(dir.WriteFile("real", "x"));
    SmartFolderItemZRQ reference;
    reference.LocateAbsolutePath = file.NativePath() + QChar(0) + "tail";
    reference.LocateShellPath = file.NativePath() + QChar(0);
    reference.LocateURLPath = FilePaths::URLPath(file) + QChar(0);
    EXPECT_FALSE(reference.GetFile());
    EXPECT_FALSE(FilePaths::FromAbsolutePath(file.NativePath() + QChar(0)));
}

TEST_F(SmartFolderItem, ACopySharesTheFileButNotItsFields)
{
    const FolderItem file(dir.WriteFile("one.txt", "x"));
    const SmartFolderItemZRQPtr reference = SmartFolderItemZRQ::Create(FolderItemRef(file));
    const SmartFolderItemZRQPtr copy = reference->DuplicateMe();
    EXPECT_EQ(copy->GetFile(), file);
    const FolderItem moved(dir.Path() / "two.txt");
    fs::rename(file.Path(), moved.Path());
    EXPECT_EQ(copy->GetFile(), moved);
    // Only the copy has been asked for its file since the rename, so only its fields moved on to
    // "two.txt". Asking the original here first would refresh it as well and defeat the check.
    EXPECT_EQ(reference->BackupFileName, "one.txt");
    EXPECT_EQ(copy->BackupFileName, "two.txt");
}

TEST_F(SmartFolderItem, IconsComeFromTheFileOrTheFallback)
{
    // Three folders down, so that the search for a moved file (two folders up from where it was)
    // stays inside this test's folder: a file another test makes meanwhile may be given the
    // deleted file's inode.
    const FolderItem file(dir.WriteFile("a/b/c/pic.txt", "x"));
    // At 8 pixels the fallback cannot be mistaken for the file's own icon, which comes back at the
    // 32 asked for.
    const PicturePtr fallback = Picture::Create(8, 8);
    const SmartFolderItemZRQPtr reference = SmartFolderItemZRQ::Create(FolderItemRef(file));
    const PicturePtr icon = reference->GetFileIcon(32, fallback);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, fallback);
    EXPECT_EQ(icon->Width(), 32);
    const PictureZRQPtr pair = reference->GetFileIconRetina(32, nullptr);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->Pic->Width(), 32);
    EXPECT_EQ(pair->Pic2x->Width(), 64);
    ASSERT_TRUE(FolderItem(file).Delete());
    // Compares pointers: with the file gone, the very object passed in is handed back, not a copy
    // of it.
    EXPECT_EQ(reference->GetFileIcon(32, fallback), fallback);
    const auto fallbackPair = std::make_shared<PictureZRQ>(fallback, nullptr);
    EXPECT_EQ(reference->GetFileIconRetina(32, fallbackPair), fallbackPair);
}

TEST_F(SmartFolderItem, TheReadersFileGettersTurnAStoredRecordIntoTheFile)
{
    const FolderItem file(dir.WriteFile("stored.dvx", "x"));
    const QByteArray record = SmartFolderItemZRQ::Create(FolderItemRef(file))->GetXML();
    XmlDocument document;
    XmlNode root = document.AppendElement("settings");
    // The record is itself XML with URL-encoded values, and here it becomes the text of a single
    // element. Its markup and escapes must survive this second layer, and the getters must undo
    // just that one before they parse the record.
    XMLExtension::SetString(root, "levels", record, true);
    XMLExtension::SetString(root, "empty", "", true);
    // Writing the document out and parsing it again lets the getters see what a stored settings
    // text would give them, not the nodes built above.
    const XMLData data = XMLExtension::LoadXMLStr(document.ToXmlText(), false);
    const FolderItem fallback(dir.Path() / "fallback");
    EXPECT_EQ(data.GetFile("levels", fallback), file);
    EXPECT_EQ(data.GetFile("missing", fallback), fallback);
    EXPECT_EQ(data.GetFile("empty", fallback), fallback);  // an empty element is not found
    const SmartFolderItemZRQPtr smart = data.GetSmartFile("levels", nullptr);
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->GetFile(), file);
    const auto smartFallback = std::make_shared<SmartFolderItemZRQ>();
    EXPECT_EQ(data.GetSmartFile("missing", smartFallback), smartFallback);
    EXPECT_EQ(XMLData().GetSmartFile("levels", smartFallback), smartFallback);
    EXPECT_EQ(XMLData().GetFile("levels", fallback), fallback);
}

}  // namespace
