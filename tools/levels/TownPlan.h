#pragma once

#include <QString>
#include <QStringList>
#include <random>
#include <vector>

// A level's town grid, 16 cells wide, built from roads, houses, trees and snow, and written
// out as rows of cell codes. Roads are laid as straight runs; each road cell then takes the
// piece that joins it to its neighbours.
class TownPlan {
public:
    static constexpr int kColumns = 16;

    TownPlan(int rows, unsigned seed);

    int Rows() const { return rows_; }
    // A road down a whole column, or across a row from one column to another (inclusive).
    void Avenue(int column, int fromRow, int toRow);
    void Street(int row, int fromColumn, int toColumn);
    // count houses on free snow cells, all but `alone` of them beside a road, spread at random.
    void PlaceHouses(int count, int alone);
    // Trees in clumps on the snow that is left.
    void PlantTrees(double chance);
    // A rectangle of the map kept as open snow (a park, a frozen pond).
    void KeepOpen(int fromRow, int toRow, int fromColumn, int toColumn);

    int Houses() const;
    QStringList Lines() const;

private:
    bool IsRoad(int row, int column) const;
    bool IsFree(int row, int column) const;
    bool Beside(int row, int column, char code) const;
    QChar RoadCode(int row, int column) const;

    int rows_;
    std::vector<std::string> grid_;
    std::vector<std::vector<bool>> open_;
    std::mt19937 random_;
};
