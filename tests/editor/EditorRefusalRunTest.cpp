// The real program on a display of its own with a window manager: what the level editor
// refuses, as a person meets it. Its Edit menu shows Undo and every text item greyed out while
// Preferences, which acts, is drawn enabled, and the undo key changes nothing on the grid; Add
// Line at the most rows a level may have brings up the program's modal message and leaves the
// grid as it was; a save into a folder that may not be written is told with that reason and the
// old file keeps its bytes. A message is read by comparing its window with the program's own
// message window drawn with the expected text.
#include "EditorOnDisplay.h"

#include "game/LevelSetFile.h"
#include "platform/FolderItem.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString kEditedTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 2/8");
const QString kThirdRowTitle = QStringLiteral("Level Editor (My Level, Level 1/1): Line 3/8");
const QString kSnow = QStringLiteral("SSSSSSSSSSSSSSSS");
const int kMaxRows = static_cast<int>(LevelSetFile::kMaxRows);
// The Edit menu's title in the editor's menu bar, from the window's content.
constexpr QPoint kEditMenuTitle{56, 9};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One line of text in a picture: the rows it spans and its darkest ink.
struct TextLine {
    int top = 0;
    int bottom = 0;
    int darkest = 255;
};

// The lines of text in a menu's picture, from the top: runs of rows that hold pixels well
// darker than the menu's face (its top-left corner's colour). A divider is one or two rows.
QList<TextLine> TextLines(const QImage& picture)
{
    const int face = qGray(picture.pixel(2, 2));
    QList<TextLine> lines;
    bool inLine = false;
    for (int y = 0; y < picture.height(); ++y) {
        int darkest = 255;
        for (int x = 4; x < picture.width() - 4; ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        if (darkest < face - 40) {
            if (!inLine)
                lines.append({y, y, darkest});
            inLine = true;
            lines.last().bottom = y;
            lines.last().darkest = std::min(lines.last().darkest, darkest);
        } else {
            inLine = false;
        }
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const TextLine& l) { return l.bottom - l.top < 4; }),
                lines.end());
    return lines;
}

// A menu draws an item that acts in dark ink and one greyed out in light grey ink only.
constexpr int kEnabledInk = 80;
constexpr int kGreyedInk = 150;

class EditorRefusalRun : public EditorOnDisplayTest {
protected:
    // The program's windows that were not there before.
    QStringList NewWindows(const QStringList& before) const
    {
        QStringList windows;
        for (const QString& window : ProgramWindows(display))
            if (!before.contains(window))
                windows.append(window);
        return windows;
    }
    // Starts the program and opens the editor from the title window; its window and the
    // grid's top-left corner.
    bool OpenEditor(const QString& screenshotName, QString& editor, QPoint& grid)
    {
        if (!StartProgram(program, display) || !WaitForTitleWindow(display))
            return false;
        editor = OpenEditorFromMenu(screenshotName);
        if (editor.isEmpty())
            return false;
        grid = GridOrigin(display.Grab(), WindowPlace(display, editor));
        return !grid.isNull();
    }
    // A level-set file of one level with so many rows of snow.
    static bool WriteSet(const QString& path, const QString& name, const QStringList& rows)
    {
        DravelLevel level;
        level.Note = name;
        level.Lines = rows;
        level.Enemies = {1, 2};
        FolderItemRef place = FolderItem::FromQString(path);
        return LevelSetFile::Write({level}, place);
    }
    // The program's message: a modal box of no title of its own over the editor, whose picture
    // is that of the program's message window with the text, and gone once OK (its default
    // button) is pressed.
    void ExpectMessageAnswered(const QString& editor, const QString& screenshotName, const QString& header,
                               const QString& description)
    {
        const QString box = WaitForMessageBox(screenshotName);
        ASSERT_FALSE(box.isEmpty()) << "the message comes up";
        EXPECT_TRUE(Modal(display, box));
        EXPECT_TRUE(WindowArea(editor).contains(WindowArea(box).center())) << "over the editor";
        const QImage expected = MessageWindowPicture(header, description);
        int difference = -1;
        EXPECT_TRUE(WaitUntil(
            [&] {
                const QImage shown = WindowPicture(display, box, screenshotName + QStringLiteral("-itself"));
                difference = TextDifference(shown, expected);
                return difference == 0;
            },
            5000))
            << difference << " pixels of text differ (-1: the window's size)";
        ASSERT_TRUE(Answer(box, QStringLiteral("Return")));
    }
};

}  // namespace

TEST_F(EditorRefusalRun, TheEditMenuShowsUndoDisabledAndTheUndoKeyLeavesTheGrid)
{
    QString editor;
    QPoint grid;
    ASSERT_TRUE(OpenEditor(QStringLiteral("refusal-menu-file-menu"), editor, grid)) << program.Errors().toStdString();
    ClickCell(grid, 1, 1, 1);
    ASSERT_TRUE(WaitUntil([&] { return !WindowsTitled(display, kEditedTitle).isEmpty() && TreeShowsAt(grid, 1, 1); },
                          10000))
        << "a tree where snow was";

    // Opened with the mouse, the menu has no item highlighted: each is drawn as it is enabled.
    const QStringList before = ProgramWindows(display);
    display.Click(ContentOrigin(display, editor) + kEditMenuTitle);
    QString menu;
    ASSERT_TRUE(WaitUntil([&] { return !(menu = NewWindows(before).value(0)).isEmpty(); }, 10000)) << "the menu opens";
    display.SettledScreenshot(QStringLiteral("refusal-edit-menu"));
    const QList<TextLine> lines = TextLines(WindowPicture(display, menu, QStringLiteral("refusal-edit-menu-itself")));
    // Undo first, Preferences last; the text items between (Cut to Speech) have nothing to act
    // on in the grid either.
    ASSERT_GE(lines.size(), 3);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_GE(lines.at(i).darkest, kGreyedInk) << "item " << i << " at " << lines.at(i).top << " is greyed out";
    EXPECT_LT(lines.last().darkest, kEnabledInk) << "Preferences acts and is drawn enabled";
    display.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(WaitUntil([&] { return NewWindows(before).isEmpty(); }, 10000)) << "the menu closes";

    // The undo key, then a click on another cell: once that tree shows, the key was taken,
    // and the first tree is still there.
    display.KeyInWindow(editor, QStringLiteral("ctrl+z"));
    ClickCell(grid, 2, 2, 1);
    ASSERT_TRUE(WaitUntil([&] { return !WindowsTitled(display, kThirdRowTitle).isEmpty() && TreeShowsAt(grid, 2, 2); },
                          10000));
    display.SettledScreenshot(QStringLiteral("refusal-after-undo-key"));
    EXPECT_TRUE(TreeShowsAt(grid, 1, 1)) << "the undo key took nothing back";
    EXPECT_TRUE(MessageBoxes(display).isEmpty());
}

TEST_F(EditorRefusalRun, AddLineAtTheMostRowsIsRefusedWithAModalMessage)
{
    // One row short of the bound: Add Line reaches it, the next one is refused.
    const QString file = QString::fromStdString((home.Path() / "long.dvx").string());
    ASSERT_TRUE(WriteSet(file, QStringLiteral("Long"), QStringList(kMaxRows - 1, kSnow)));
    QString editor;
    QPoint grid;
    ASSERT_TRUE(OpenEditor(QStringLiteral("refusal-bound-file-menu"), editor, grid)) << program.Errors().toStdString();
    display.Click(grid + kLoadButton);
    ASSERT_TRUE(AnswerPanel(QStringLiteral("Load Levels"), file)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return !WindowsTitled(display, "Level Editor (Long, Level 1/1): 9999 Lines").isEmpty(); },
                          30000))
        << "the long level shows";

    display.Click(grid + kAddLineButton);
    const QString full = QStringLiteral("Level Editor (Long, Level 1/1): Line 10000/10000");
    ASSERT_TRUE(WaitUntil([&] { return !WindowsTitled(display, full).isEmpty(); }, 30000)) << "a line up to the bound";
    EXPECT_TRUE(MessageBoxes(display).isEmpty()) << "nothing to tell below the bound";
    const QImage before = display.SettledScreenshot(QStringLiteral("refusal-bound-full"));

    display.Click(grid + kAddLineButton);
    ExpectMessageAnswered(editor, QStringLiteral("refusal-bound-message"),
                          QStringLiteral("This level has as many rows as a level may have."),
                          QStringLiteral("The game plays no larger level: a level may have at most 10,000 rows and "
                                         "1,000 planes."));
    const QImage after = display.SettledScreenshot(QStringLiteral("refusal-bound-after"));
    EXPECT_FALSE(WindowsTitled(display, full).isEmpty()) << "still as many rows, the last one selected";
    const QRect gridArea(grid, QSize(16 * kCellSize, 8 * kCellSize));
    EXPECT_EQ(ChangedShare(before, after, gridArea), 0.0) << "the grid shows what it showed";
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
}

TEST_F(EditorRefusalRun, ASaveIntoAFolderThatMayNotBeWrittenIsToldAndKeepsTheOldFile)
{
    const QString folder = QString::fromStdString(home.MakeFolder("locked").string());
    const QString file = folder + QStringLiteral("/town.dvx");
    ASSERT_TRUE(WriteSet(file, QStringLiteral("Old"), {QStringLiteral("HHHH")}));
    const QByteArray before = Contents(file);
    QString editor;
    QPoint grid;
    ASSERT_TRUE(OpenEditor(QStringLiteral("refusal-locked-file-menu"), editor, grid)) << program.Errors().toStdString();
    ClickCell(grid, 1, 1, 1);
    ASSERT_TRUE(WaitUntil([&] { return !WindowsTitled(display, kEditedTitle).isEmpty() && TreeShowsAt(grid, 1, 1); },
                          10000));

    // Save Levels over the old set, the panel's question to replace it answered Yes.
    const ReadOnlyFolder readOnly(folder);
    ASSERT_TRUE(readOnly.Applied());
    display.Click(grid + kSaveButton);
    ASSERT_TRUE(AnswerPanel(QStringLiteral("Save Level"), file, true)) << program.Errors().toStdString();
    // As root the folder is a read-only mount, otherwise its permissions keep the program out.
    const QString reason = QString::fromLocal8Bit(std::strerror(::geteuid() == 0 ? EROFS : EACCES));
    ExpectMessageAnswered(editor, QStringLiteral("refusal-locked-message"),
                          QStringLiteral("\"town.dvx\" to be saved as a temporary file could not be specified."),
                          QStringLiteral("The folder \"") + folder + QStringLiteral("\" may not be written (") + reason +
                              QStringLiteral("). Choose a folder that may be written, then save again. The file as "
                                             "it was before is kept."));
    EXPECT_EQ(Contents(file), before) << "the old set is still there, whole";
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{"town.dvx"})
        << "and nothing beside it";
    EXPECT_TRUE(TreeShowsAt(grid, 1, 1)) << "the edit stays in the editor";
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
}
