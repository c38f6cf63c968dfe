/*
 * Builds a town map in a grid of single-letter cells: every cell starts as snow, and roads, houses
 * and trees overwrite it. Roads are stored as a plain 'R' and get their final shape only when
 * Lines asks RoadCode to look at the neighbours, so runs may cross or be laid in any order. Houses
 * and trees go only on cells that IsFree accepts, so roads and open areas must be set before them.
 * Both draw from one seeded generator, so a change to the houses also changes the trees that
 * follow.
 */
#include "TownPlan.h"

#include <algorithm>

TownPlan::TownPlan(int rows, unsigned seed)
    : rows_(rows), grid_(rows, std::string(kColumns, 'S')), open_(rows, std::vector<bool>(kColumns, false)),
      random_(seed)
{
}

// The row range is clamped to the map, but the column is used as given and must lie from 0 to 15.
void TownPlan::Avenue(int column, int fromRow, int toRow)
{
    for (int r = std::max(0, fromRow); r <= std::min(rows_ - 1, toRow); ++r)
        grid_[r][column] = 'R';
}

// Here the columns are clamped and the row is the caller's duty.
void TownPlan::Street(int row, int fromColumn, int toColumn)
{
    for (int c = std::max(0, fromColumn); c <= std::min(kColumns - 1, toColumn); ++c)
        grid_[row][c] = 'R';
}

// Cells outside the map count as no road, which lets RoadCode ask about positions past the edge.
bool TownPlan::IsRoad(int row, int column) const
{
    return row >= 0 && row < rows_ && column >= 0 && column < kColumns && grid_[row][column] == 'R';
}

bool TownPlan::IsFree(int row, int column) const
{
    return grid_[row][column] == 'S' && !open_[row][column];
}

// Looks at the four direct neighbours only, not the diagonals, and leaves out those beyond the
// map.
bool TownPlan::Beside(int row, int column, char code) const
{
    const int dr[] = {-1, 1, 0, 0};
    const int dc[] = {0, 0, -1, 1};
    for (int i = 0; i < 4; ++i) {
        const int r = row + dr[i];
        const int c = column + dc[i];
        if (r >= 0 && r < rows_ && c >= 0 && c < kColumns && grid_[r][c] == code)
            return true;
    }
    return false;
}

void TownPlan::PlaceHouses(int count, int alone)
{
    // Cells are sorted into the two lists before the first house goes down; shuffling each list
    // then makes its first entries a random pick without repeats.
    std::vector<std::pair<int, int>> beside, away;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (IsFree(r, c))
                (Beside(r, c, 'R') ? beside : away).emplace_back(r, c);
    std::shuffle(beside.begin(), beside.end(), random_);
    std::shuffle(away.begin(), away.end(), random_);
    // For 12 houses with 1 alone, 11 are wanted beside roads. If only 8 such cells exist, 8 are
    // used and the loop below tries to put the other 4 away from roads. When that list runs short
    // too, fewer houses stand than were asked for.
    const int onRoads = std::min<int>(count - alone, static_cast<int>(beside.size()));
    for (int i = 0; i < onRoads; ++i)
        grid_[beside[i].first][beside[i].second] = 'H';
    for (int i = 0; i < std::min<int>(count - onRoads, static_cast<int>(away.size())); ++i)
        grid_[away[i].first][away[i].second] = 'H';
}

void TownPlan::PlantTrees(double chance)
{
    // With a chance of 0.4, the first pass plants at 0.1 beside a road and 0.24 elsewhere, and the
    // second at 0.6 next to a tree. The second pass sees trees it has just planted, so a clump can
    // spread further along the scan.
    std::uniform_real_distribution<double> roll(0, 1);
    // Two passes: seeds, then growth next to trees already planted, so that trees stand in clumps.
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (IsFree(r, c) &&
                    roll(random_) < (pass == 0 ? chance * (Beside(r, c, 'R') ? 0.25 : 0.6)
                                               : (Beside(r, c, 'T') ? chance * 1.5 : 0)))
                    grid_[r][c] = 'T';
}

void TownPlan::KeepOpen(int fromRow, int toRow, int fromColumn, int toColumn)
{
    // Only a mark is set and the cell's letter is untouched, so a road inside the rectangle
    // remains a road.
    for (int r = std::max(0, fromRow); r <= std::min(rows_ - 1, toRow); ++r)
        for (int c = std::max(0, fromColumn); c <= std::min(kColumns - 1, toColumn); ++c)
            open_[r][c] = true;
}

int TownPlan::Houses() const
{
    int count = 0;
    for (const std::string& row : grid_)
        count += static_cast<int>(std::count(row.begin(), row.end(), 'H'));
    return count;
}

QChar TownPlan::RoadCode(int row, int column) const
{
    // A road joins each neighbouring road cell; at the edge of the map it runs on out of the
    // map when it comes straight from the other side.
    auto joins = [&](int dr, int dc) {
        const int r = row + dr;
        const int c = column + dc;
        if (r < 0 || r >= rows_ || c < 0 || c >= kColumns)
            return IsRoad(row - dr, column - dc);
        return IsRoad(r, c);
    };
    // In row 0 the upward join is answered by row 1: an avenue that reaches the top edge counts as
    // going on past it.
    bool up = joins(-1, 0), down = joins(1, 0), left = joins(0, -1), right = joins(0, 1);
    // A lone end carries straight on rather than stopping short.
    if (up + down + left + right == 1) {
        // A street whose last cell has a road only to its left gets right set as well and becomes
        // '-', not a stub.
        up = down = up || down;
        left = right = left || right;
    }
    // The tests run from four joins down to two. The order matters: a crossing would also pass the
    // test for a corner, so the fuller shapes must be ruled out first.
    if (up && down && left && right)
        return QLatin1Char('X');
    if (down && left && right)
        return QLatin1Char('V');
    if (up && left && right)
        return QLatin1Char('^');
    if (up && down && left)
        return QLatin1Char('$');
    if (up && down && right)
        return QLatin1Char('%');
    if (down && left)
        return QLatin1Char('3');
    if (down && right)
        return QLatin1Char('1');
    if (up && left)
        return QLatin1Char('9');
    if (up && right)
        return QLatin1Char('7');
    if (left || right)
        return QLatin1Char('-');
    // This takes vertical runs and also a road cell with no neighbours at all.
    return QLatin1Char('|');
}

QStringList TownPlan::Lines() const
{
    QStringList lines;
    for (int r = 0; r < rows_; ++r) {
        QString line;
        for (int c = 0; c < kColumns; ++c)
            line += grid_[r][c] == 'R' ? RoadCode(r, c) : QLatin1Char(grid_[r][c]);
        lines << line;
    }
    return lines;
}
