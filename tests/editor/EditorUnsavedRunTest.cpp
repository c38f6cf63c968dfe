// The real program on a display of its own with a window manager: a grid edited in the level
// editor is not lost. Closing the editor (File > Close, the window manager's close), quitting
// (File > Quit) and loading another set each bring up the question; Cancel keeps everything, the
// quit included; Save goes through the save panel and the program ends once the file is written;
// Don't Save lets the edits go. Nothing is asked while nothing was changed.
#include "EditorOnDisplay.h"

#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"

#include <gtest/gtest.h>

namespace {

const QString kEditedTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 2/8");

class EditorUnsavedRun : public EditorOnDisplayTest {
protected:
    bool EditorStillEdited(QPoint grid)
    {
        return WaitUntil([&] { return !WindowsTitled(display, kEditedTitle).isEmpty() && TreeShowsAt(grid, 1, 1); },
                         10000);
    }
};

}  // namespace

TEST_F(EditorUnsavedRun, ClosingAndQuittingAskAboutAnEditedGridAndCancelKeepsIt)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    const QString editor = OpenEditorFromMenu(QStringLiteral("unsaved-file-menu"));
    ASSERT_FALSE(editor.isEmpty()) << program.Errors().toStdString();
    const QPoint grid = GridOrigin(display.Screenshot(QStringLiteral("unsaved-editor-opened")), WindowPlace(display, editor));
    ASSERT_FALSE(grid.isNull()) << "the editor's grid of snow shows";
    ClickCell(grid, 1, 1, 1);
    ASSERT_TRUE(EditorStillEdited(grid)) << "a tree where snow was";

    // File > Close, the window manager's close and File > Quit: each asks, and Cancel (Escape)
    // keeps the editor with its tree, and the program running.
    const struct {
        const char* road;
        const char* keys;
    } roads[] = {{"close", "ctrl+w"}, {"window-manager-close", "alt+F4"}, {"quit", "ctrl+q"}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        display.KeyInWindow(editor, QString::fromLatin1(road.keys));
        const QString box = WaitForMessageBox(QStringLiteral("unsaved-question-") + QLatin1String(road.road));
        ASSERT_FALSE(box.isEmpty()) << "the question comes up";
        EXPECT_TRUE(WindowArea(editor).contains(WindowArea(box).center())) << "over the editor";
        ASSERT_TRUE(Answer(box, QStringLiteral("Escape")));
        EXPECT_TRUE(EditorStillEdited(grid)) << "the editor and its edit stay";
        EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
        EXPECT_FALSE(FullScreenWindows(display).isEmpty()) << "the title window stays";
    }

    // Quit again and Save (the default button): the save panel, then the program ends, with
    // the edited grid in the file.
    display.KeyInWindow(editor, QStringLiteral("ctrl+q"));
    const QString box = WaitForMessageBox(QStringLiteral("unsaved-question-save"));
    ASSERT_FALSE(box.isEmpty());
    display.KeyInWindow(box, QStringLiteral("Return"));
    const QString saved = QString::fromStdString((home.Path() / "kept.dvx").string());
    ASSERT_TRUE(AnswerPanel(QStringLiteral("Save Level"), saved)) << program.Errors().toStdString();
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
    QList<DravelLevel> levels;
    ASSERT_TRUE(LevelSetFile::Load(FolderItem::FromQString(saved), levels));
    ASSERT_EQ(levels.size(), 1);
    EXPECT_EQ(levels.first().Lines.at(1), "STSSSSSSSSSSSSSS");
}

TEST_F(EditorUnsavedRun, NothingIsAskedWithoutChangesAndDontSaveLetsLoadingGoOn)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();

    // A new editor, closed at once: no question.
    QString editor = OpenEditorFromMenu(QStringLiteral("unchanged-file-menu"));
    ASSERT_FALSE(editor.isEmpty()) << program.Errors().toStdString();
    display.KeyInWindow(editor, QStringLiteral("ctrl+w"));
    bool asked = false;
    EXPECT_TRUE(WaitUntil(
        [&] {
            asked = asked || !MessageBoxes(display).isEmpty();
            return display.WindowSize(editor).isEmpty();
        },
        10000));
    EXPECT_FALSE(asked) << "nothing was changed";
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();

    // Edited, then Load Levels: the question; Don't Save ("d"), the open panel, the other set.
    editor = OpenEditorFromMenu(QStringLiteral("unsaved-load-file-menu"));
    ASSERT_FALSE(editor.isEmpty()) << program.Errors().toStdString();
    const QPoint grid = GridOrigin(display.Grab(), WindowPlace(display, editor));
    ASSERT_FALSE(grid.isNull());
    ClickCell(grid, 1, 1, 1);
    ASSERT_TRUE(EditorStillEdited(grid));
    display.Click(grid + kLoadButton);
    const QString box = WaitForMessageBox(QStringLiteral("unsaved-question-load"));
    ASSERT_FALSE(box.isEmpty());
    ASSERT_TRUE(Answer(box, QStringLiteral("d")));
    ASSERT_TRUE(AnswerPanel(QStringLiteral("Load Levels"), LevelFixture("five-levels.dvx")))
        << program.Errors().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !WindowsTitled(display, "Level Editor (One, Level 1/5): 1 Line").isEmpty(); },
                          10000))
        << "the other set's first level shows";
    EXPECT_TRUE(WaitUntil([&] { return Shows(display.Grab(), grid, Resource("picHouse1.png")); }, 10000))
        << "its house in the first cell";
    display.Screenshot(QStringLiteral("unsaved-loaded"));

    // Nothing changed since the load: the quit asks nothing and the program ends.
    display.KeyInWindow(editor, QStringLiteral("ctrl+q"));
    EXPECT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}
