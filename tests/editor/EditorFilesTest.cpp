// Saving and loading level sets in the editor through the file panels: what the panels are
// asked, what cancelling keeps, the no-levels message, and the round trip from the editor's
// grid through the file to the game's reader.
#include "EditorFixture.h"

#include "dialogs/ToolButton.h"
#include "editor/LevelGridList.h"
#include "editor/wndLevelEditor.h"
#include "files/XMLExtension.h"
#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFolder.h"

#include <QFile>

namespace {

const QString kSnow = QStringLiteral("SSSSSSSSSSSSSSSS");

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray Contents(const FolderItem& file)
{
    QFile f(file.NativePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class EditorFiles : public EditorFixture {
protected:
    FolderItem Place(const char* name) const { return FolderItem(files.Path() / name); }
};

TEST_F(EditorFiles, TheSavePanelAsksForALevelFileAndCancellingChangesNothing)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(0, 0);
    // No value stands for a cancelled panel. The click before it leaves an edit pending, so the
    // test can tell the grid, which has the T, from xLevels, which must not.
    panels->ChooseToSave(std::nullopt);
    Press("btnSave");
    ASSERT_EQ(panels->SavePanels().size(), 1);
    const SavePanelSettings& asked = panels->SavePanels().first();
    EXPECT_EQ(asked.Title, QStringLiteral("Save Level"));
    EXPECT_EQ(asked.NameFieldStringValue, QStringLiteral("New Level.dvx"));
    EXPECT_EQ(asked.AllowedFileTypes, QStringList{"dvx"});
    EXPECT_EQ(editor->xLevels.first().Lines.first(), kSnow) << "the grid's edit is not applied";
    EXPECT_EQ(GridRows().first(), "TSSSSSSSSSSSSSSS") << "and stays in the grid";
    EXPECT_TRUE(MessageHeaders().isEmpty());
}

TEST_F(EditorFiles, ASavedSetReadsBackInTheGameAsTheEditorHeldIt)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // The names carry XML's special characters, a line break and characters beyond ASCII, so
    // escaping and encoding are both put to the test. Rows differ in length and letter case, which
    // must survive.
    GiveLevels({Level("First <&>\nline", {"THVX|-^$%3197S", "tthx", kSnow}, {0, 9, 12}),
                Level("Zweite Ébene ☃", {}, {}), Level("Third", QStringList(3, kSnow), {3})},
               0, 0);
    ClickCell(2, 15);
    // Column 6 lies beyond the four codes of "tthx", so the row is filled up with S in columns 4
    // and 5 before the X goes in: "tthxSSX".
    ClickCell(1, 6, Qt::ControlModifier);
    const FolderItem file = Place("set.dvx");
    panels->ChooseToSave(file);
    Press("btnSave");
    ASSERT_TRUE(file.Exists()) << MessageHeaders().join('\n').toStdString();
    EXPECT_TRUE(MessageHeaders().isEmpty());

    // Copied after the save, since saving is what brings the grid's edits into xLevels.
    QList<DravelLevel> expected = editor->xLevels;
    EXPECT_EQ(expected.at(0).Lines, (QStringList{"THVX|-^$%3197S", "tthxSSX", "SSSSSSSSSSSSSSST"}))
        << "the edits were applied before writing, the codes as the grid holds them";
    // The file's empty layout text of a level without rows reads as one empty row (snow).
    ASSERT_TRUE(expected.at(1).Lines.isEmpty());
    // The rowless level comes back with one empty row, so the expectation is changed to match;
    // xLevels itself stays as it was.
    expected[1].Lines = QStringList{QString()};
    QList<DravelLevel> read;
    ASSERT_TRUE(LevelSetFile::Load(file, read));
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(Contents(file).contains("<enemies></enemies>") || Contents(file).contains("<enemies />") ||
                Contents(file).contains("<enemies/>"))
        << "a level without planes writes an empty enemies element: " << Contents(file).toStdString();
}

TEST_F(EditorFiles, LoadingReplacesTheSetAndShowsItsFirstLevel)
{
    ASSERT_NE(OpenEditor(), nullptr);
    const FolderItem file = Place("loaded.dvx");
    FolderItemRef place = file;
    ASSERT_TRUE(LevelSetFile::Write({Level("A", {"ts", "XX"}, {2}), Level("B", {"HHHH"})}, place));
    ClickCell(0, 0);
    // The answer has to be in place before btnLoad is pressed, because the pending edit brings up
    // the question first.
    const AnsweredQuestions answers(QStringLiteral("&Don't Save"));
    panels->ChooseToOpen({file});
    Press("btnLoad");
    EXPECT_EQ(answers.Asked().size(), 1) << "the edited grid is asked about first";
    ASSERT_EQ(panels->OpenPanels().size(), 1);
    EXPECT_EQ(panels->OpenPanels().first().Title, "Load Levels");
    EXPECT_EQ(panels->OpenPanels().first().AllowedFileTypes, QStringList{"dvx"});
    ASSERT_EQ(editor->xLevels.size(), 2);
    EXPECT_EQ(editor->iCurrentLevel, 0);
    EXPECT_EQ(GridRows(), (QStringList{"ts", "XX"}));
    // No line is selected after loading, so the title counts the lines instead of naming one.
    EXPECT_EQ(editor->lstLines()->ListIndex(), -1);
    EXPECT_EQ(editor->windowTitle(), "Level Editor (A, Level 1/2): 2 Lines");
    EXPECT_TRUE(MessageHeaders().isEmpty());
}

TEST_F(EditorFiles, AFileWithoutLevelsIsRefusedAndTheGridKeepsItsEdits)
{
    ASSERT_NE(OpenEditor(), nullptr);
    const FolderItem empty(files.WriteFile("empty.dvx", "<?xml version=\"1.0\"?><levels></levels>"));
    ClickCell(3, 3);
    const AnsweredQuestions answers(QStringLiteral("&Don't Save"));
    panels->ChooseToOpen({empty});
    Press("btnLoad");
    EXPECT_EQ(MessageHeaders(), QStringList{"No levels found in this file!"});
    EXPECT_EQ(editor->xLevels.size(), 1);
    // Answering Don't Save does not drop the edit by itself: the grid still holds it when the file
    // brings no levels to replace it.
    EXPECT_EQ(GridRows().at(3), "SSSTSSSSSSSSSSSS");

    // An empty list stands for a cancelled panel.
    panels->ChooseToOpen({});
    Press("btnLoad");
    EXPECT_EQ(panels->OpenPanels().size(), 2);
    EXPECT_EQ(GridRows().at(3), "SSSTSSSSSSSSSSSS") << "a cancelled panel changes nothing";
    EXPECT_EQ(answers.Asked().size(), 2) << "the edits are still unsaved after each";
}

TEST_F(EditorFiles, ASaveThatCannotBeWrittenIsReportedAndTheSetStaysInMemory)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(0, 1);
    panels->ChooseToSave(FolderItem(files.Path() / "no such folder" / "set.dvx"));
    Press("btnSave");
    EXPECT_FALSE(MessageHeaders().isEmpty()) << "the failure is told";
    // Unlike after a cancelled panel, the edit is already in xLevels: it is applied before the
    // write is tried, and a failed write does not take it back.
    EXPECT_EQ(editor->xLevels.first().Lines.first(), "STSSSSSSSSSSSSSS");
    EXPECT_EQ(editor->xLevels.size(), 1);
}

TEST_F(EditorFiles, SavingIntoAFolderThatMayNotBeWrittenSaysSoAndKeepsTheOldFile)
{
    ASSERT_NE(OpenEditor(), nullptr);
    FolderItemRef file = FolderItem(files.MakeFolder("locked") / "town.dvx");
    ASSERT_TRUE(LevelSetFile::Write({Level("Old", {"HHHH"})}, file));
    const QByteArray before = Contents(*file);
    ClickCell(0, 0);
    // The old set has to be written before this line, while the folder still takes new files. The
    // object must live through the save, and as a local it ends before the fixture is torn down.
    const ReadOnlyFolder readOnly(QString::fromStdString((files.Path() / "locked").string()));
    // Were the folder still writable, the save would succeed and the checks below would mean
    // nothing.
    ASSERT_TRUE(readOnly.Applied());
    panels->ChooseToSave(*file);
    Press("btnSave");
    ASSERT_EQ(messages->Messages().size(), 1);
    EXPECT_EQ(messages->Messages()[0].Header, "\"town.dvx\" to be saved as a temporary file could not be specified.");
    EXPECT_TRUE(messages->Messages()[0].Description.contains(" may not be written ("))
        << messages->Messages()[0].Description.toStdString();
    EXPECT_EQ(Contents(*file), before) << "the old set is still there, whole";
    EXPECT_TRUE(editor->ContentsChanged()) << "the edit is still unsaved";
}

TEST_F(EditorFiles, SavingOverASetOnAFullDiskKeepsTheOldFileAndTheEdits)
{
    ASSERT_NE(OpenEditor(), nullptr);
    FullDisk disk;
    FolderItemRef file = FolderItem(disk.Path() / "town.dvx");
    ASSERT_TRUE(LevelSetFile::Write({Level("Old", {"HHHH"})}, file));
    const QByteArray before = Contents(*file);
    // The blank level has 8 rows, so these make the 38 checked below and a set far larger than the
    // old one on the disk.
    for (int i = 0; i < 30; ++i)
        Press("btnAddLine");
    ClickCell(0, 0);

    disk.Fill();
    panels->ChooseToSave(*file);
    Press("btnSave");
    EXPECT_EQ(Contents(*file), before) << "the old set is still there, whole";
    EXPECT_EQ(MessageHeaders().size(), 1) << "the failure is told once";
    EXPECT_EQ(editor->xLevels.first().Lines.size(), 38) << "the edits stay in the editor";

    disk.MakeRoom();
    panels->ChooseToSave(*file);
    Press("btnSave");
    QList<DravelLevel> read;
    ASSERT_TRUE(LevelSetFile::Load(file, read));
    // No edit was made between the two saves: the second writes what the failed one left in
    // memory.
    EXPECT_EQ(read, editor->xLevels) << "saved once there is room";
}
