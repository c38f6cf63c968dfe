#include "ResourceFiles.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <vector>

namespace {

struct Level {
    QString note;
    std::vector<int> enemies;
    QStringList lines;
};

std::vector<Level> ReadLevels(pugi::xml_document& document)
{
    std::vector<Level> levels;
    for (pugi::xml_node node : document.first_child().children("level")) {
        Level level;
        level.note = QUrl::fromPercentEncoding(QByteArray(node.child_value("note")));
        const QString enemies = QString::fromUtf8(node.child_value("enemies"));
        if (!enemies.isEmpty())
            for (const QString& field : enemies.split(QLatin1Char('-')))
                level.enemies.push_back(field.toInt());
        level.lines = QString::fromUtf8(node.child_value("layout")).split(QLatin1Char('*'));
        levels.push_back(level);
    }
    return levels;
}

enum { U = 1, D = 2, L = 4, R = 8 };

// The sides of a cell that a road reaches, by cell code; 0 for a cell without road.
int RoadSides(QChar code)
{
    switch (code.unicode()) {
    case '|': return U | D;
    case '-': return L | R;
    case 'V': return D | L | R;
    case '^': return U | L | R;
    case '$': return U | D | L;
    case '%': return U | D | R;
    case '3': return D | L;
    case '1': return D | R;
    case '9': return U | L;
    case '7': return U | R;
    case 'X': return U | D | L | R;
    default: return 0;
    }
}


// A simple pilot flies a level by the game's rules and counts the houses it delivers to: the map
// scrolls one pixel a frame, the sleigh (40 x 52) moves 10 pixels a frame on each axis and stays
// in the 800 x 600 view, Space drops a present at most every second frame, and a present lands
// 16 frames later at a point fixed on the map: centred on the sleigh, 9 pixels below its top
// (the ring of 64 is centred on the sleigh and a present lands 15 pixels below the ring's top).
// It lands on a house when that point lies on the house's cell, give or take half the landed
// present. The pilot ignores the planes.
int PilotDeliveries(const Level& level)
{
    struct House {
        int x, y;  // the cell's top-left corner on the map
        bool delivered = false;
        bool aimed = false;
    };
    struct Present {
        int x, y, landsAt;
    };
    std::vector<House> houses;
    const int rows = static_cast<int>(level.lines.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 16; ++c)
            if (level.lines[r][c] == QLatin1Char('H'))
                houses.push_back({c * 50, r * 50});
    const int mapHeight = rows * 50;
    int scrollY = mapHeight - 600;
    int sx = 380, sy = mapHeight - 54;
    std::vector<Present> presents;
    int delivered = 0;
    bool droppedLastFrame = false;
    for (int frame = 0; scrollY > 0; ++frame) {
        // Presents that land now.
        for (auto it = presents.begin(); it != presents.end();) {
            if (it->landsAt != frame) {
                ++it;
                continue;
            }
            for (House& h : houses)
                if (!h.delivered && it->x >= h.x - 5 && it->x < h.x + 55 && it->y >= h.y - 5 && it->y < h.y + 55) {
                    h.delivered = true;
                    ++delivered;
                    break;
                }
            it = presents.erase(it);
        }
        // The nearest house not yet aimed at that the sleigh can still reach in the view.
        House* target = nullptr;
        int best = 1 << 30;
        for (House& h : houses) {
            if (h.delivered || h.aimed)
                continue;
            const int wantY = h.y + 25 - 9;
            if (wantY < scrollY + 20 || wantY > scrollY + 600 - 52 - 20)
                continue;
            const int steps = std::max(std::abs(h.x + 25 - (sx + 20)), std::abs(wantY - sy));
            if (steps < best) {
                best = steps;
                target = &h;
            }
        }
        if (target) {
            const int dx = target->x + 25 - (sx + 20);
            const int dy = target->y + 25 - 9 - sy;
            sx += std::clamp(dx, -10, 10);
            sy += std::clamp(dy, -10, 10);
            if (std::abs(dx) <= 10 && std::abs(dy) <= 10 && !droppedLastFrame) {
                presents.push_back({sx + 20, sy + 9, frame + 16});
                target->aimed = true;
                droppedLastFrame = true;
            } else {
                droppedLastFrame = false;
            }
        } else {
            droppedLastFrame = false;
        }
        sx = std::clamp(sx, 0, 800 - 40);
        --scrollY;
        sy = std::clamp(sy, scrollY, scrollY + 600 - 52);
    }
    return delivered;
}

class DefaultLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto file = ResourcesFolder() / "levels.dvx";
        const pugi::xml_parse_result parsed = document.load_file(file.c_str());
        ASSERT_TRUE(parsed) << parsed.description();
        levels = ReadLevels(document);
    }
    pugi::xml_document document;
    std::vector<Level> levels;
};

}  // namespace

TEST_F(DefaultLevels, AtLeastTenLevelsUnderALevelsRootThatComesFirst)
{
    // The root comes first, as every writer of the format puts it.
    ASSERT_TRUE(document.first_child());
    EXPECT_STREQ(document.first_child().name(), "levels");
    EXPECT_GE(levels.size(), 10u);
}

TEST_F(DefaultLevels, EveryRowHoldsSixteenKnownCodes)
{
    const QString codes = QStringLiteral("TH|-V^$%3197XS");
    for (const Level& level : levels) {
        SCOPED_TRACE(level.note.toStdString());
        EXPECT_FALSE(level.note.isEmpty());
        // Taller than the 600-pixel view, or the map never scrolls to its end.
        EXPECT_GT(level.lines.size(), 12);
        for (const QString& row : level.lines) {
            EXPECT_EQ(row.size(), 16) << row.toStdString();
            for (QChar c : row)
                EXPECT_TRUE(codes.contains(c)) << "unknown code " << QString(c).toStdString();
        }
    }
}

TEST_F(DefaultLevels, EveryLevelCanBePassed)
{
    for (const Level& level : levels) {
        SCOPED_TRACE(level.note.toStdString());
        int houses = 0;
        for (const QString& row : level.lines)
            houses += static_cast<int>(row.count(QLatin1Char('H')));
        // Deliveries only count in a level with planes; enough houses make 60 % a fair goal.
        EXPECT_GE(level.enemies.size(), 1u);
        EXPECT_GE(houses, 5);
        // The map scrolls 1 pixel a frame past the 600-pixel view: about one delivery in 60 % of
        // the houses must be possible every two seconds at 30 frames a second.
        const double frames = level.lines.size() * 50.0 - 600;
        EXPECT_LE(houses * 0.6, frames / 60.0);
        // A simple pilot who never dodges reaches the goal of 60 % with room to spare.
        EXPECT_GE(PilotDeliveries(level), houses * 0.75) << "of " << houses << " houses";
        for (int speed : level.enemies) {
            EXPECT_GE(speed, 0);
            EXPECT_LE(speed, 9);
        }
    }
}

TEST_F(DefaultLevels, RoadsJoinTheirNeighbours)
{
    for (const Level& level : levels) {
        SCOPED_TRACE(level.note.toStdString());
        const int rows = static_cast<int>(level.lines.size());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 16; ++c) {
                const int sides = RoadSides(level.lines[r][c]);
                auto reaches = [&](int rr, int cc, int side) {
                    if (rr < 0 || rr >= rows || cc < 0 || cc >= 16)
                        return true;  // a road may run off the map
                    return (RoadSides(level.lines[rr][cc]) & side) != 0;
                };
                // Every side a road leaves by meets a road that comes back the other way, so
                // each piece joins its neighbour; off the map's edge the road runs on.
                const std::string at = "row " + std::to_string(r) + " column " + std::to_string(c);
                if (sides & U) {
                    EXPECT_TRUE(reaches(r - 1, c, D)) << at;
                }
                if (sides & D) {
                    EXPECT_TRUE(reaches(r + 1, c, U)) << at;
                }
                if (sides & L) {
                    EXPECT_TRUE(reaches(r, c - 1, R)) << at;
                }
                if (sides & R) {
                    EXPECT_TRUE(reaches(r, c + 1, L)) << at;
                }
            }
        }
    }
}

TEST_F(DefaultLevels, GetHarderFromFirstToLast)
{
    ASSERT_GE(levels.size(), 2u);
    auto planes = [](const Level& l) { return l.enemies.size(); };
    auto fastest = [](const Level& l) { return *std::max_element(l.enemies.begin(), l.enemies.end()); };
    for (size_t i = 1; i < levels.size(); ++i) {
        EXPECT_GE(planes(levels[i]), planes(levels[i - 1])) << levels[i].note.toStdString();
        EXPECT_GE(levels[i].lines.size(), levels[i - 1].lines.size()) << levels[i].note.toStdString();
    }
    EXPECT_GT(fastest(levels.back()), fastest(levels.front()));
}
