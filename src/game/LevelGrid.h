#pragma once

#include "platform/Picture.h"
#include "platform/Random.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The town map of a level: its grid of 50-pixel cells, 16 columns wide, one row per line,
// turned into the tiles the game surface makes sprites of.
namespace LevelGrid {

inline constexpr std::int32_t kCellSize = 50;
inline constexpr std::int32_t kColumns = 16;

enum class CellKind { Tree, House, Road, Snow };

// One tile, placed by its top-left corner in surface coordinates.
struct Tile {
    CellKind kind;
    PicturePtr picture;
    std::int32_t x;
    std::int32_t y;
    std::int32_t group;     // 3 for a house (it collides with presents and the sleigh), else 0
    std::int32_t priority;  // 1 for every tile
};

// The code of column 0–15 of a row; QChar() where the row is too short.
QChar CodeAt(const QString& row, std::int32_t column);
// "T" tree, "H" house, the eleven road codes, in either letter case; every other code, and none,
// is snow.
CellKind KindOf(QChar code);

std::int32_t LevelHeight(std::int32_t rowCount);
// The first view shows the bottom of the map; negative for a map shorter than the view.
std::int32_t StartScrollY(std::int32_t rowCount, std::int32_t surfaceHeight);

// The rows a level is played with. A map shorter than the view would start with the view
// already above its top, so its level would end at the first playing frame with black above
// the map: it is played with one view's height of snow rows above it instead. Its first view
// then shows the map at the bottom under snow, the view scrolls up a whole view as on any
// taller map, and the map's top row leaves the view as the level ends. Maps at least as tall
// as the view are played as they are.
QStringList PlayedRows(const QStringList& lines, std::int32_t surfaceHeight);

// Every tile of the map, bottom row first and each row from left to right: the order in which
// the game makes its sprites and in which the pickers draw (one draw per tree, house and snow
// cell; roads draw none).
std::vector<Tile> Build(const QStringList& lines, Random& random);

}  // namespace LevelGrid
