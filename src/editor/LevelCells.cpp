/*
 * Holds the rules for single cells and for comparing levels, as functions without state. A click
 * finds the code's place in a fixed table and steps one place either way, while painting maps the
 * same code to a picture. The comparisons decide what counts as an unsaved change.
 */
#include "editor/LevelCells.h"

#include "common/ProjectPictures.h"
#include "game/CellPictures.h"

#include <array>

namespace LevelCells {
namespace {

// The order is the click order, and both directions read this one table, so a code added here
// joins both.
constexpr std::array<char16_t, 14> kCycle{u'S', u'T', u'H', u'|', u'-', u'V', u'^',
                                          u'$', u'%', u'3', u'1', u'9', u'7', u'X'};

// The code's place in the cycle, -1 when it is none of them (or not a single character).
int PlaceInCycle(const QString& code)
{
    if (code.size() != 1)
        return -1;
    for (int i = 0; i < static_cast<int>(kCycle.size()); ++i)
        if (CellPictures::IsCode(code.at(0), kCycle[i]))
            return i;
    return -1;
}

QString CodeAt(int place)
{
    const int count = static_cast<int>(kCycle.size());
    // Wraps at both ends. C++ keeps the sign of a remainder, hence the added count: place -1 gives
    // (-1 + 14) % 14 = 13, which is X, and place 14 gives 0, which is S.
    return QString(QChar(kCycle[(place % count + count) % count]));
}

}  // namespace

QString NextCode(const QString& code)
{
    const int place = PlaceInCycle(code);
    // An unknown or empty cell is drawn as snow, so it steps as S would: forwards to T, backwards
    // to X. Without this test, place -1 would step forwards to S and the picture would not change.
    return place < 0 ? QStringLiteral("T") : CodeAt(place + 1);
}

QString PreviousCode(const QString& code)
{
    const int place = PlaceInCycle(code);
    return place < 0 ? QStringLiteral("X") : CodeAt(place - 1);
}

PicturePtr PictureFor(const QString& code)
{
    if (code.size() == 1) {
        const QChar c = code.at(0);
        if (CellPictures::IsCode(c, u'T'))
            return ProjectPictures::picTree1();
        if (CellPictures::IsCode(c, u'H'))
            return ProjectPictures::picHouse1();
        // A null picture means the code is no road, and the cell falls through to snow.
        if (PicturePtr road = CellPictures::RoadPicture(c))
            return road;
    }
    return ProjectPictures::picSnowField();
}

QString EditorTitle(const QString& note, int level, int levelCount, int selectedRow, int rowCount)
{
    QString title = QStringLiteral("Level Editor (") + note + QStringLiteral(", Level ") + QString::number(level + 1) +
                    QStringLiteral("/") + QString::number(levelCount) + QStringLiteral("): ");
    if (selectedRow == -1)
        return title + QString::number(rowCount) + (rowCount == 1 ? QStringLiteral(" Line") : QStringLiteral(" Lines"));
    return title + QStringLiteral("Line ") + QString::number(selectedRow + 1) + QStringLiteral("/") +
           QString::number(rowCount);
}

bool SameRow(const QString& a, const QString& b)
{
    // Length still counts within the first 16 characters: a row of 3 snow cells differs from one
    // of 4, though both look the same in the grid.
    return QStringView(a).left(kColumns) == QStringView(b).left(kColumns);
}

bool SameLevel(const DravelLevel& a, const DravelLevel& b)
{
    // Equal row counts are settled here, so the loop below can index both levels with one row
    // number.
    if (a.Note != b.Note || a.Enemies != b.Enemies || a.Lines.size() != b.Lines.size())
        return false;
    for (qsizetype row = 0; row < a.Lines.size(); ++row)
        if (!SameRow(a.Lines.at(row), b.Lines.at(row)))
            return false;
    return true;
}

}  // namespace LevelCells
