#pragma once

// The level editor of the real program on a display of its own, found and driven as a person
// would: opened from the title window's File menu, its grid found on the screen by its lines,
// cells clicked with the mouse, file panels answered by typing a path.

#include "windows/ProgramOnDisplay.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// A cell's size in the grid and in the game.
inline constexpr int kCellSize = 50;

// A picture of the shipped resources, in the screen's format.
QImage Resource(const char* name);
// Whether the screen shows the cell picture with its top-left corner at the point (nine in ten
// of the sampled pixels near the picture's own: the game draws through OpenGL, which may round).
bool Shows(const QImage& screen, QPoint at, const QImage& picture);
// The window's place on the screen: its content's top-left corner.
QPoint WindowPlace(const PrivateDisplay& display, const QString& window);
// The top-left corner of a new level's grid (eight rows of snow) in the editor at that place;
// a null point when it is not found.
QPoint GridOrigin(const QImage& screen, QPoint window);
// The visible windows of exactly that title (brackets and full stops taken as they are).
QStringList WindowsTitled(const PrivateDisplay& display, const QString& title);
QPoint CellCentre(QPoint grid, int row, int column);
// Text drawn inside the area: dark pixels among a window's light face.
int InkIn(const QImage& screen, const QRect& area);
// The program's modal message window with that text as this process draws it: the same
// program, fonts and style as the program under test.
QImage MessageWindowPicture(const QString& header, const QString& description);
// The pixels of text (dark in either picture) that differ between two pictures of a window of
// one size; -1 when the sizes differ.
int TextDifference(const QImage& a, const QImage& b);
// Whether the window manager was told that the window is modal.
bool Modal(const PrivateDisplay& display, const QString& window);

// The toolbar's Save Levels, Load Levels and Add Line buttons, from the grid's top-left corner.
inline constexpr QPoint kSaveButton{48, -45};
inline constexpr QPoint kLoadButton{123, -45};
inline constexpr QPoint kAddLineButton{343, -45};

class EditorOnDisplayTest : public ProgramOnDisplayTest {
protected:
    // Chooses File > Level Editor from the title window's menu bar by keyboard and waits for the
    // new editor; its window, or the empty text.
    QString OpenEditorFromMenu(const QString& screenshotName);
    // Clicks a cell so many times (with Control held down).
    void ClickCell(QPoint grid, int row, int column, int times, bool control = false);
    // Whether the screen shows a tree in that cell of the grid.
    bool TreeShowsAt(QPoint grid, int row, int column) const;
    // The window's place and size on the screen.
    QRect WindowArea(const QString& window) const;
    // Waits for a message box or question to come up and be drawn (its text and buttons in
    // ink), photographs the screen under the name and gives the box; the empty text when none
    // came.
    QString WaitForMessageBox(const QString& screenshotName);
    // Answers the box with the keys and waits until it is gone.
    bool Answer(const QString& box, const QString& keys);
    // Types a full path into the file panel of that title and confirms it; when replacing, the
    // panel's question whether to replace the file there is answered Yes.
    bool AnswerPanel(const QString& title, const QString& path, bool replacing = false);
};
