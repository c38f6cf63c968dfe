#pragma once

#include "game/DravelLevel.h"
#include "platform/Picture.h"

#include <QList>
#include <QString>

// The editor's view of level cells: the click cycle through the cell codes, the picture the
// grid draws for a code, and the window title. Codes are compared without regard to letter case;
// the codes the cycle gives are always upper case.
namespace LevelCells {

// A row of sixteen snow cells: what blank levels and new rows are made of.
inline constexpr const char* kSnowRow = "SSSSSSSSSSSSSSSS";
// Cells a grid row shows; the characters after them are not shown.
inline constexpr int kColumns = 16;
// Width and height of a cell in the grid, and of the tile pictures.
inline constexpr int kCellSize = 50;

// The code after this one in the cycle S, T, H, |, -, V, ^, $, %, 3, 1, 9, 7, X (and back to S);
// "T" for anything else, an empty cell included.
QString NextCode(const QString& code);
// The code before it in the same cycle; "X" for anything else.
QString PreviousCode(const QString& code);

// The picture the grid draws for a cell: the tree, house and road pictures of their codes,
// the snow field for any other code or an empty cell.
PicturePtr PictureFor(const QString& code);

// The editor's title: the level's name, its number and the level count, then the selected
// row and the row count, or the row count alone when no row is selected (selectedRow -1).
QString EditorTitle(const QString& note, int level, int levelCount, int selectedRow, int rowCount);

// Whether two rows are the same to the user: their characters after the 16th aside (the grid
// never shows them, and only drops them when it writes a row back).
bool SameRow(const QString& a, const QString& b);
// Whether two levels are the same to the user: the same name, planes and rows (SameRow).
bool SameLevel(const DravelLevel& a, const DravelLevel& b);

}  // namespace LevelCells
