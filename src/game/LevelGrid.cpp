#include "game/LevelGrid.h"

#include "game/CellPictures.h"

namespace LevelGrid {

QChar CodeAt(const QString& row, std::int32_t column)
{
    if (column < 0 || column >= kColumns || column >= row.size())
        return QChar();
    return row.at(column);
}

CellKind KindOf(QChar code)
{
    if (CellPictures::IsCode(code, u'T'))
        return CellKind::Tree;
    if (CellPictures::IsCode(code, u'H'))
        return CellKind::House;
    if (CellPictures::IsRoadCode(code))
        return CellKind::Road;
    return CellKind::Snow;
}

std::int32_t LevelHeight(std::int32_t rowCount)
{
    return rowCount * kCellSize;
}

std::int32_t StartScrollY(std::int32_t rowCount, std::int32_t surfaceHeight)
{
    return LevelHeight(rowCount) - surfaceHeight;
}

QStringList PlayedRows(const QStringList& lines, std::int32_t surfaceHeight)
{
    if (LevelHeight(std::int32_t(lines.size())) >= surfaceHeight)
        return lines;
    // Whole rows, enough to cover the view.
    const std::int32_t viewRows = (surfaceHeight + kCellSize - 1) / kCellSize;
    QStringList played(viewRows, QString(kColumns, QLatin1Char('S')));
    played.append(lines);
    return played;
}

namespace {

PicturePtr PictureOf(CellKind kind, QChar code, Random& random)
{
    switch (kind) {
    case CellKind::Tree: return CellPictures::PickRandomTree(random);
    case CellKind::House: return CellPictures::PickRandomHouse(random);
    case CellKind::Road: return CellPictures::RoadPicture(code);
    case CellKind::Snow: break;
    }
    return CellPictures::PickRandomSnow(random);
}

}  // namespace

std::vector<Tile> Build(const QStringList& lines, Random& random)
{
    std::vector<Tile> tiles;
    tiles.reserve(std::size_t(lines.size()) * kColumns);
    for (qsizetype row = lines.size() - 1; row >= 0; --row) {
        for (std::int32_t column = 0; column < kColumns; ++column) {
            const QChar code = CodeAt(lines.at(row), column);
            const CellKind kind = KindOf(code);
            tiles.push_back({kind, PictureOf(kind, code, random), column * kCellSize, std::int32_t(row) * kCellSize,
                             kind == CellKind::House ? 3 : 0, 1});
        }
    }
    return tiles;
}

}  // namespace LevelGrid
