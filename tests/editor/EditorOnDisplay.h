#pragma once

// The level editor of the real program on a display of its own, found and driven as a person
// would: opened from the title window's File menu, its grid found on the screen by its lines,
// cells clicked with the mouse, file panels answered by typing a path.

#include "windows/ProgramOnDisplay.h"

#include <QImage>
#include <QPoint>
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

// The toolbar's Save Levels and Load Levels buttons, from the grid's top-left corner.
inline constexpr QPoint kSaveButton{48, -45};
inline constexpr QPoint kLoadButton{123, -45};

class EditorOnDisplayTest : public ProgramOnDisplayTest {
protected:
    // Chooses File > Level Editor from the title window's menu bar by keyboard and waits for the
    // new editor; its window, or the empty text.
    QString OpenEditorFromMenu(const QString& screenshotName);
    // Clicks a cell so many times (with Control held down).
    void ClickCell(QPoint grid, int row, int column, int times, bool control = false);
    // Types a full path into the file panel of that title and confirms it.
    bool AnswerPanel(const QString& title, const QString& path);
};
