/*
 * Drives the level editor inside the test process: its windows are found in Qt's own widget lists,
 * clicked with simulated mouse events and read back as cell tags or pixels. SetUp puts the
 * preference store, message recorder and file panels in place, and TearDown deletes the windows
 * before letting go of those. OpenEditor stores the editor that the button, cell, grid and level
 * helpers use without a null check, so a test calls it first.
 */
#include "EditorFixture.h"

#include "common/CorePreferences.h"
#include "dialogs/ToolButton.h"
#include "dialogs/Toolbar.h"
#include "editor/LevelCells.h"
#include "editor/LevelGridList.h"
#include "editor/wndDetails.h"
#include "editor/wndLevelEditor.h"
#include "platform/MenuItem.h"
#include "platform/MenuBar.h"
#include "platform/MenuItems.h"
#include "platform/RunningApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The callback keeps this, so the object must stay where it was built. watcher_ is declared last:
// the other members exist before it can call Answer and outlive it.
AnsweredQuestions::AnsweredQuestions(const QString& caption)
    : caption_(caption), watcher_([this](QMessageBox& box) { Answer(box); })
{
}

void AnsweredQuestions::Answer(QMessageBox& box)
{
    Question question{box.text(), box.informativeText(), {}, {}, {}};
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box.buttons()) {
        question.Buttons.append(button->text());
        if (button->text() == caption_)
            chosen = button;
    }
    if (box.defaultButton())
        question.DefaultButton = box.defaultButton()->text();
    if (box.escapeButton())
        question.EscapeButton = box.escapeButton()->text();
    // Recorded before the click, so Asked() already holds the question when the click's effects
    // run.
    asked_.append(question);
    EXPECT_NE(chosen, nullptr) << "no button " << caption_.toStdString();
    if (chosen)
        chosen->click();
}

void EditorFixture::SetUp()
{
    // The private folders must stand before Load(), or the preferences would be read from another
    // store.
    prefs = std::make_unique<PreferenceFolders>();
    CorePreferences::Load();
    messages = std::make_unique<MessageRecorder>();
    panels = std::make_unique<ScriptedFilePanel>();
}

void EditorFixture::TearDown()
{
    // What a test left unsaved is let go, as a quit does once asked.
    for (wndLevelEditor* open : OpenEditors()) {
        open->SetContentsChanged(false);
        open->close();
    }
    QApplication::processEvents();
    // This also takes editors already marked bClosedForSure, which OpenEditors() leaves out.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<wndLevelEditor*>(window) || qobject_cast<wndDetails*>(window))
            delete window;
    panels.reset();
    messages.reset();
    prefs.reset();
}

void EditorFixture::RunEnablingPass()
{
    RunningApplication::Current()->CurrentMenuBar()->RunEnablingPass();
}

wndLevelEditor* EditorFixture::OpenEditor()
{
    // trigger() does nothing on a disabled action, so the item's state is brought up to date
    // first.
    RunEnablingPass();
    FileLevelEditor()->Action()->trigger();
    const QList<wndLevelEditor*> open = OpenEditors();
    editor = open.isEmpty() ? nullptr : open.first();
    if (editor) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
    }
    return editor;
}

QList<wndLevelEditor*> EditorFixture::OpenEditors()
{
    QList<wndLevelEditor*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<wndLevelEditor*>(window); w && !w->bClosedForSure)
            found.append(w);
    return found;
}

QList<wndDetails*> EditorFixture::OpenSheets()
{
    QList<wndDetails*> found;
    // Unlike topLevelWidgets(), this list also holds widgets inside others, so a sheet need not be
    // a window of its own.
    for (QWidget* window : QApplication::allWidgets())
        if (auto* w = qobject_cast<wndDetails*>(window); w && !w->bClosedForSure)
            found.append(w);
    return found;
}

ToolButton* EditorFixture::Button(const QString& name) const
{
    for (int i = 0; i < editor->xToolbar()->Count(); ++i)
        if (auto* button = qobject_cast<ToolButton*>(editor->xToolbar()->Item(i)); button && button->Name() == name)
            return button;
    ADD_FAILURE() << "no toolbar button " << name.toStdString();
    return nullptr;
}

void EditorFixture::Press(const QString& name) const
{
    ToolButton* button = Button(name);
    // A failed ASSERT leaves only this method; the calling test runs on with the failure recorded.
    ASSERT_NE(button, nullptr);
    QWidget* widget = editor->xToolbar()->widgetForAction(button);
    ASSERT_NE(widget, nullptr) << name.toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
}

void EditorFixture::ClickCell(int row, int column, Qt::KeyboardModifiers modifiers) const
{
    LevelGridList* grid = editor->lstLines();
    // Scrolling counts in rows: at position 3, row 5 starts two cells down. A row scrolled off
    // above gives a negative top, so the cell must be in view.
    const int top = (row - grid->ScrollPosition()) * LevelCells::kCellSize;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      QPoint(column * LevelCells::kCellSize + 25, top + 25));
}

QStringList EditorFixture::GridRows() const
{
    QStringList rows;
    const LevelGridList* grid = editor->lstLines();
    for (int row = 0; row < grid->ListCount(); ++row) {
        // Tags are joined without a separator, so an index into the string is a column only while
        // each tag is one character.
        QString codes;
        for (int column = 0; column < grid->ColumnCount(); ++column)
            codes += grid->CellTag(row, column).toString();
        rows.append(codes);
    }
    return rows;
}

QImage EditorFixture::GridPicture() const
{
    return editor->lstLines()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool EditorFixture::CellShows(const QImage& grid, int row, int column, const QImage& picture) const
{
    // The scroll position is read now, not when the picture was taken, so the grid must not scroll
    // between GridPicture() and this call. Sampled pixels must match exactly, which is why both
    // pictures are in RGB32.
    const int top = (row - editor->lstLines()->ScrollPosition()) * LevelCells::kCellSize;
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    // The middle of the cell: the selection outline runs along its edges.
    for (int y = 5; y < LevelCells::kCellSize - 5; y += 3)
        for (int x = 5; x < LevelCells::kCellSize - 5; x += 3)
            if (grid.pixel(column * LevelCells::kCellSize + x, top + y) != expected.pixel(x, y))
                return false;
    return true;
}

void EditorFixture::GiveLevels(const QList<DravelLevel>& levels, int show, int select)
{
    // DisplayLevel is given only indexes, so the set has to be in place before it.
    editor->xLevels = levels;
    editor->DisplayLevel(show, select);
}

DravelLevel EditorFixture::Level(const QString& note, const QStringList& rows, const QList<std::int32_t>& planes)
{
    DravelLevel level;
    level.Note = note;
    level.Lines = rows;
    level.Enemies = planes;
    return level;
}

QStringList EditorFixture::MessageHeaders() const
{
    QStringList headers;
    for (const MessageRecorder::Message& message : messages->Messages())
        headers.append(message.Header);
    return headers;
}
