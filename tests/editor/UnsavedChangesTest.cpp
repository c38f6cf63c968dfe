// The editor's unsaved changes: which edits make the levels differ from those last loaded or
// saved, and the question that closing the editor, quitting the program and loading another set
// ask while they differ, with what each answer does.
#include "EditorFixture.h"

#include "app/App.h"
#include "controls/TextFieldUndo.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "editor/wndLevelEditor.h"
#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// The "&" marks the button's keyboard shortcut and belongs to its text. These texts both pick the
// answer and are compared with the buttons offered, so they must match exactly.
const QString kSave = QStringLiteral("&Save");
const QString kDontSave = QStringLiteral("&Don't Save");
const QString kCancel = QStringLiteral("Cancel");
const QString kSnow = QStringLiteral("SSSSSSSSSSSSSSSS");

}  // namespace

// Adds files in the test's folder and ways to close and rename to the editor fixture. The tests
// queue panel choices and answers before the action that needs them.
class UnsavedChanges : public EditorFixture {
protected:
    // Only names a place in the test's folder; no file is made, so tests can use Exists() to see
    // whether a save wrote it.
    FolderItem Place(const char* name) const { return FolderItem(files.Path() / name); }
    // A level-set file of two levels in the test's folder.
    FolderItem SavedSet(const char* name) const
    {
        FolderItemRef place = Place(name);
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns nothing.
        EXPECT_TRUE(LevelSetFile::Write({Level("A", {"ts", "XX"}, {2}), Level("B", {"HHHH"})}, place));
        return *place;
    }
    // Closes the editor as File > Close does; whether it closed.
    bool CloseEditor()
    {
        // Becomes null if the window is deleted while it closes, so the last line never reads a
        // deleted window.
        QPointer<wndLevelEditor> window(editor);
        window->close();
        QApplication::processEvents();
        // Closed means either deleted already or marked as closed and still waiting for deletion.
        // A window kept open by Cancel is neither.
        return !window || window->bClosedForSure;
    }
    void ChangeDetails(const QString& name)
    {
        // Goes through the details sheet as a user does, since the name reaches the level only
        // when Done is clicked.
        Press("btnDetails");
        ASSERT_EQ(OpenSheets().size(), 1);
        wndDetails* sheet = OpenSheets().first();
        sheet->txtLevelName()->setText(name);
        sheet->btnDone()->click();
        QApplication::processEvents();
    }
};

TEST_F(UnsavedChanges, EveryKindOfEditMarksTheLevelsAndUndoingItClearsTheMark)
{
    const struct {
        const char* what;
        std::function<void()> edit;
        // Whether the levels must differ after the edit. Edits that cancel out expect false, so
        // the mark has to come from comparing contents, not from noting that something was
        // touched.
        bool differs;
    } cases[] = {
        {"a clicked cell", [this] { ClickCell(2, 3); }, true},
        {"fourteen clicks on one cell, back to snow",
         [this] {
             // Takes the cell through the whole cycle, so the grid ends as it began after 14 real
             // edits.
             for (int i = 0; i < 14; ++i)
                 ClickCell(2, 3);
         },
         false},
        {"an added line", [this] { Press("btnAddLine"); }, true},
        {"a deleted line", [this] { Press("btnDeleteLine"); }, true},
        {"a cleared level", [this] { Press("btnClearLevel"); }, true},
        {"an added level", [this] { Press("btnAddLevel"); }, true},
        {"a level added and deleted again",
         [this] {
             // The set is back to one level with the same contents, so nothing differs.
             Press("btnAddLevel");
             Press("btnDeleteLevel");
         },
         false},
        {"a renamed level", [this] { ChangeDetails("Town"); }, true},
        {"details done without a change", [this] { ChangeDetails("My Level"); }, false},
        {"moving between levels", [this] { Press("btnNextLevel"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new editor, so no edit of an earlier case counts in a later one.
        ASSERT_NE(OpenEditor(), nullptr);
        EXPECT_FALSE(editor->ContentsChanged()) << "a new editor holds nothing to save";
        c.edit();
        EXPECT_EQ(editor->ContentsChanged(), c.differs);
        // Clears the mark so that the close below asks nothing; no answer is prepared in this
        // test.
        editor->SetContentsChanged(false);
        ASSERT_TRUE(CloseEditor());
    }
}

TEST_F(UnsavedChanges, NothingIsAskedWhileTheLevelsAreAsLoadedOrSaved)
{
    // Set to Cancel on purpose: if a question were asked after all, the window would stay open and
    // the CloseEditor checks would fail too.
    const AnsweredQuestions answers(kCancel);
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_TRUE(CloseEditor()) << "a new editor";

    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(0, 0);
    // Chosen before the button is pressed, because the save panel takes its answer while the press
    // is being handled.
    panels->ChooseToSave(Place("saved.dvx"));
    Press("btnSave");
    EXPECT_FALSE(editor->ContentsChanged());
    EXPECT_TRUE(CloseEditor()) << "after a save";

    ASSERT_NE(OpenEditor(), nullptr);
    panels->ChooseToOpen({SavedSet("loaded.dvx")});
    Press("btnLoad");
    EXPECT_EQ(editor->xLevels.size(), 2);
    // Moving to another level applies the grid to the one being left. Row "ts" must keep its case
    // and length, or this alone would count as a change.
    Press("btnNextLevel");
    EXPECT_TRUE(CloseEditor()) << "after a load";
    EXPECT_TRUE(answers.Asked().isEmpty());
}

TEST_F(UnsavedChanges, ClosingOverChangesAsksTheDesktopsQuestion)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(1, 1);
    const AnsweredQuestions answers(kCancel);
    EXPECT_FALSE(CloseEditor());
    ASSERT_EQ(answers.Asked().size(), 1);
    const AnsweredQuestions::Question& asked = answers.Asked().first();
    EXPECT_EQ(asked.Text, "Do you want to save the changes you made to the levels?");
    EXPECT_EQ(asked.Explanation, "Your changes will be lost if you don't save them.");
    // Compared as sets, so the order of the buttons is left open.
    EXPECT_EQ(QSet<QString>(asked.Buttons.begin(), asked.Buttons.end()), (QSet<QString>{kSave, kDontSave, kCancel}));
    EXPECT_EQ(asked.DefaultButton, kSave);
    EXPECT_EQ(asked.EscapeButton, kCancel);
}

TEST_F(UnsavedChanges, EachAnswerOnClosingDoesItsPart)
{
    const struct {
        const char* what;
        QString answer;
        // Three states: no value means no panel may open, an empty text means the panel is
        // cancelled, and anything else is the name to save under.
        std::optional<const char*> savedAs;  // the save panel's answer, when it is asked
        bool closes;
        bool written;
    } cases[] = {
        {"Cancel keeps the window and its edits", kCancel, std::nullopt, false, false},
        {"Don't Save closes without writing", kDontSave, std::nullopt, true, false},
        {"Save writes the edits, then closes", kSave, "closed.dvx", true, true},
        {"Save with the panel cancelled keeps the window", kSave, "", false, false},
        {"Save that fails keeps the window", kSave, "no such folder/set.dvx", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenEditor(), nullptr);
        ClickCell(4, 2);
        // The double star reads the name's first character, so an empty name counts as none. Such
        // cases look at "unused.dvx", which nothing writes, so Exists() is false as expected.
        const FolderItem file = Place(c.savedAs && **c.savedAs ? *c.savedAs : "unused.dvx");
        if (c.savedAs)
            panels->ChooseToSave(**c.savedAs ? FolderItemRef(file) : std::nullopt);
        // The panels list grows over all cases, so each case counts only what it added.
        const int panelsBefore = panels->SavePanels().size();
        const AnsweredQuestions answers(c.answer);
        // ASSERT, because if the window closed unexpectedly the checks below would use an editor
        // that is gone.
        ASSERT_EQ(CloseEditor(), c.closes) << "the window must stay for the checks below";
        EXPECT_EQ(answers.Asked().size(), 1);
        EXPECT_EQ(panels->SavePanels().size() - panelsBefore, c.savedAs ? 1 : 0);
        EXPECT_EQ(file.Exists(), c.written);
        if (c.written) {
            QList<DravelLevel> read;
            ASSERT_TRUE(LevelSetFile::Load(file, read));
            // The click at row 4, column 2 is in the file, so the grid was applied before writing.
            EXPECT_EQ(read.first().Lines.at(4), "SSTSSSSSSSSSSSSS");
        }
        if (!c.closes) {
            EXPECT_EQ(GridRows().at(4), "SSTSSSSSSSSSSSSS") << "the edit is still there";
            EXPECT_TRUE(editor->ContentsChanged());
            // The window was kept with its edits, so the mark is cleared to let it close without a
            // second question.
            editor->SetContentsChanged(false);
            ASSERT_TRUE(CloseEditor());
        }
    }
    // Counted over all cases: the save into a missing folder reports an error, while cancelling
    // the panel reports none.
    EXPECT_EQ(MessageHeaders().size(), 1) << "the failed save was told";
}

TEST_F(UnsavedChanges, LoadingOverChangesAsksFirst)
{
    const FolderItem set = SavedSet("other.dvx");
    const struct {
        const char* what;
        QString answer;
        bool loads;
        bool savesFirst;
    } cases[] = {
        {"Cancel: no panel, nothing loaded", kCancel, false, false},
        {"Don't Save: the other set replaces the edits", kDontSave, true, false},
        {"Save: the edits are saved, then the other set is loaded", kSave, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenEditor(), nullptr);
        ClickCell(0, 5);
        const FolderItem saved = Place("before-load.dvx");
        // The save choice is set before the open choice, in the order in which the two panels
        // appear.
        if (c.savesFirst)
            panels->ChooseToSave(saved);
        // On Cancel no file is chosen, since the open panel must not appear at all.
        if (c.loads)
            panels->ChooseToOpen({set});
        const int opened = panels->OpenPanels().size();
        const AnsweredQuestions answers(c.answer);
        Press("btnLoad");
        EXPECT_EQ(answers.Asked().size(), 1);
        EXPECT_EQ(panels->OpenPanels().size() - opened, c.loads ? 1 : 0);
        // The set on disk has two levels and the new editor one, so the count tells whether the
        // load happened.
        EXPECT_EQ(editor->xLevels.size(), c.loads ? 2 : 1);
        EXPECT_EQ(editor->ContentsChanged(), !c.loads);
        // Only the last case writes this file, so it can't yet exist when the first two check for
        // it.
        EXPECT_EQ(saved.Exists(), c.savesFirst);
        if (!c.loads) {
            EXPECT_EQ(GridRows().at(0), "SSSSSTSSSSSSSSSS");
        }
        editor->SetContentsChanged(false);
        ASSERT_TRUE(CloseEditor());
    }
}

TEST_F(UnsavedChanges, QuittingAsksBeforeAnythingClosesAndCancelKeepsTheProgramRunning)
{
    ASSERT_NE(OpenEditor(), nullptr);
    ClickCell(6, 6);
    // Watches the window through the quit, which may delete it while the editor member still holds
    // the old address.
    QPointer<wndLevelEditor> window(editor);
    {
        // The block ends these answers before the second quit sets up its own.
        const AnsweredQuestions answers(kCancel);
        App()->Quit();
        EXPECT_EQ(answers.Asked().size(), 1);
        // A cancelled quit must also drop the quitting state, or the program would go on as if it
        // were ending.
        EXPECT_FALSE(App()->Quitting()) << "the quit stopped";
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->bClosedForSure);
        EXPECT_EQ(GridRows().at(6), "SSSSSSTSSSSSSSSS");
    }
    {
        const FolderItem file = Place("quit.dvx");
        panels->ChooseToSave(file);
        const AnsweredQuestions answers(kSave);
        App()->Quit();
        // The quit and the closing window could each ask; the answer given to the first has to
        // cover both.
        EXPECT_EQ(answers.Asked().size(), 1) << "asked once, not again as the window closes";
        EXPECT_TRUE(App()->Quitting());
        EXPECT_TRUE(!window || window->bClosedForSure);
        QList<DravelLevel> read;
        ASSERT_TRUE(LevelSetFile::Load(file, read));
        EXPECT_EQ(read.first().Lines.at(6), "SSSSSSTSSSSSSSSS");
    }
    // Clears the quitting state, which would otherwise carry over to tests that run later in the
    // same process.
    App()->ForgetQuitting();
}

TEST_F(UnsavedChanges, DontSaveLetsTheQuitCloseTheEditorWithoutAskingAgain)
{
    ASSERT_NE(OpenEditor(), nullptr);
    // Adding a level changes the set without touching a cell, so the question must also cover the
    // number of levels.
    Press("btnAddLevel");
    QPointer<wndLevelEditor> window(editor);
    const AnsweredQuestions answers(kDontSave);
    App()->Quit();
    EXPECT_EQ(answers.Asked().size(), 1);
    EXPECT_TRUE(App()->Quitting());
    EXPECT_TRUE(!window || window->bClosedForSure);
    // Don't Save goes straight to closing, without asking where to save.
    EXPECT_TRUE(panels->SavePanels().isEmpty());
    App()->ForgetQuitting();
}
