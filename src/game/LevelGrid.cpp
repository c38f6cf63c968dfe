#include "game/LevelGrid.h"

#include "game/CellPictures.h"

#include <array>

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

// The kind of every ASCII code, worked out once: a long town looks up each of its cells, and
// the few codes there are repeat all over it. Other characters are looked up one by one.
const std::array<CellKind, 128>& AsciiKinds()
{
    static const std::array<CellKind, 128> kinds = [] {
        std::array<CellKind, 128> table{};
        for (char16_t c = 0; c < 128; ++c)
            table[c] = KindOf(QChar(c));
        return table;
    }();
    return kinds;
}

// The cell kinds and road pictures of one build, by code: a road's picture is the same for
// every cell of its code, and drawing none, it is fetched once per code.
class CellCodes {
public:
    CellKind Kind(QChar code) const
    {
        const char16_t c = code.unicode();
        return c < 128 ? kinds_[c] : KindOf(code);
    }

    PicturePtr Picture(CellKind kind, QChar code, Random& random)
    {
        const char16_t c = code.unicode();
        if (kind != CellKind::Road || c >= 128)
            return PictureOf(kind, code, random);
        PicturePtr& road = roads_[c];
        if (!road)
            road = CellPictures::RoadPicture(code);
        return road;
    }

private:
    const std::array<CellKind, 128>& kinds_ = AsciiKinds();
    std::array<PicturePtr, 128> roads_;
};

}  // namespace

std::vector<Tile> Build(const QStringList& lines, Random& random)
{
    std::vector<Tile> tiles;
    tiles.reserve(std::size_t(lines.size()) * kColumns);
    CellCodes codes;
    for (qsizetype row = lines.size() - 1; row >= 0; --row) {
        const QString& line = lines.at(row);
        for (std::int32_t column = 0; column < kColumns; ++column) {
            const QChar code = CodeAt(line, column);
            const CellKind kind = codes.Kind(code);
            tiles.push_back({kind, codes.Picture(kind, code, random), column * kCellSize,
                             std::int32_t(row) * kCellSize, kind == CellKind::House ? 3 : 0, 1});
        }
    }
    return tiles;
}

}  // namespace LevelGrid
