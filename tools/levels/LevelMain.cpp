// Writes the default level set, from gentle to hard.
//   tolvane_levels <levels.dvx>
#include "TownPlan.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

// The layout is held as a function, so a plan exists only once main calls build. The enemy list is
// kept apart from the plan, and its length is the number of planes in the level.
struct LevelDesign {
    const char* name;
    // Zero is a legal speed here: several levels mix standing entries with moving ones, and a zero
    // still counts as a plane.
    std::vector<int> enemies;  // one plane per entry: its speed in pixels per frame
    std::function<TownPlan()> build;
};

// Streets every `spacing` rows between the given avenues, skipping the bottom and top rows.
void Streets(TownPlan& plan, int first, int spacing, int fromColumn, int toColumn)
{
    // The loop guards only the far end of the grid; the upper rows stay clear because callers
    // start at row 2 or later. With 34 rows, first 4 and spacing 7 it lays rows 4, 11, 18 and 25,
    // and stops at 32 because that is not below 34 - 2. The spacing must be positive or the loop
    // would not end.
    for (int r = first; r < plan.Rows() - 2; r += spacing)
        plan.Street(r, fromColumn, toColumn);
}

std::vector<LevelDesign> Designs()
{
    // The steps in each build function depend on their order. Roads come first because PlaceHouses
    // sorts cells by whether they touch a road, KeepOpen must precede the houses and trees it
    // holds off, and PlantTrees takes what is left. The second constructor argument seeds the
    // plan's own generator, so a level comes out the same on each run with the same standard
    // library, and altering one level leaves the others alone.
    return {
        {"First Snow", {1, 1},
         [] {
             // One road up the middle with houses along it: learn to steer and drop.
             TownPlan plan(28, 101);
             // An avenue's last row is written out as the row count less one, here 27 of 28. When
             // a level is made longer these numbers must grow with it, or the road stops short of
             // the bottom.
             plan.Avenue(7, 0, 27);
             // This street ends on the avenue in column 7, which makes a junction there with an
             // arm to the left only.
             plan.Street(14, 0, 7);
             plan.PlaceHouses(12, 1);
             plan.PlantTrees(0.4);
             return plan;
         }},
        {"Chestnut Lane", {1, 2, 1},
         [] {
             TownPlan plan(32, 202);
             plan.Avenue(3, 0, 31);
             plan.Avenue(12, 0, 31);
             // With 32 rows this gives streets at rows 6, 15 and 24, each running exactly from one
             // avenue to the other.
             Streets(plan, 6, 9, 3, 12);
             plan.PlaceHouses(18, 2);
             plan.PlantTrees(0.4);
             return plan;
         }},
        {"Candle Creek", {2, 1, 0, 2},
         [] {
             TownPlan plan(34, 303);
             plan.Avenue(2, 0, 33);
             plan.Avenue(9, 0, 33);
             Streets(plan, 4, 7, 2, 15);
             // The creek fits between the streets at rows 11 and 18 and to the right of the avenue
             // in column 9, so no road runs through it.
             plan.KeepOpen(12, 16, 11, 15);  // the frozen creek
             plan.PlaceHouses(22, 2);
             plan.PlantTrees(0.35);
             return plan;
         }},
        {"Frosty Market", {2, 2, 3, 1, 2},
         [] {
             TownPlan plan(36, 404);
             plan.Avenue(4, 0, 35);
             plan.Avenue(11, 0, 35);
             Streets(plan, 3, 6, 0, 15);
             // The street at row 15 crosses this rectangle and stays a road, since KeepOpen holds
             // off only houses and trees. The snow that is kept is therefore rows 16 and 17.
             plan.KeepOpen(15, 17, 6, 9);  // the market square
             plan.PlaceHouses(26, 2);
             plan.PlantTrees(0.3);
             return plan;
         }},
        {"Lantern Row", {3, 2, 0, 3, 1, 2},
         [] {
             TownPlan plan(38, 505);
             plan.Avenue(1, 0, 37);
             plan.Avenue(7, 0, 37);
             plan.Avenue(14, 0, 37);
             Streets(plan, 5, 8, 1, 14);
             plan.PlaceHouses(30, 3);
             plan.PlantTrees(0.35);
             return plan;
         }},
        {"Pinewood Crossing", {3, 3, 2, 4, 2, 3, 1},
         [] {
             TownPlan plan(40, 606);
             plan.Avenue(8, 0, 39);
             plan.Street(10, 0, 15);
             plan.Street(22, 0, 15);
             // The lowest street stops at the avenue in column 8, so the right-hand side has no
             // road here, unlike at rows 10 and 22.
             plan.Street(32, 0, 8);
             plan.PlaceHouses(32, 4);
             plan.PlantTrees(0.6);
             return plan;
         }},
        {"Harbour Lights", {4, 3, 0, 3, 2, 4, 3, 2, 3},
         [] {
             TownPlan plan(42, 707);
             plan.Avenue(3, 0, 41);
             plan.Avenue(8, 0, 41);
             plan.Avenue(13, 0, 41);
             Streets(plan, 2, 5, 3, 13);
             plan.PlaceHouses(36, 3);
             plan.PlantTrees(0.3);
             return plan;
         }},
        {"Old Town Maze", {4, 4, 3, 5, 3, 4, 2, 3, 4},
         [] {
             // Short streets that break off the avenues in turn: houses everywhere, no straight way.
             TownPlan plan(44, 808);
             plan.Avenue(2, 0, 43);
             plan.Avenue(7, 0, 43);
             plan.Avenue(12, 0, 43);
             // Rows 3, 11, 19 and so on join columns 2 and 7; rows 7, 15, 23 and so on join
             // columns 7 and 12. No single one of these streets links all three avenues.
             for (int r = 3, turn = 0; r < 42; r += 4, ++turn) {
                 if (turn % 2 == 0)
                     plan.Street(r, 2, 7);
                 else
                     plan.Street(r, 7, 12);
             }
             // Row 21 falls between the short streets at 19 and 23, and is the one street that
             // crosses the whole map.
             plan.Street(21, 0, 15);
             plan.PlaceHouses(40, 4);
             plan.PlantTrees(0.3);
             return plan;
         }},
        {"Sleigh Bell Heights", {5, 4, 0, 4, 3, 5, 4, 3, 5, 2, 4},
         [] {
             TownPlan plan(46, 909);
             plan.Avenue(0, 0, 45);
             plan.Avenue(5, 0, 45);
             plan.Avenue(10, 0, 45);
             plan.Avenue(15, 0, 45);
             Streets(plan, 4, 7, 0, 15);
             plan.PlaceHouses(44, 4);
             plan.PlantTrees(0.35);
             return plan;
         }},
        {"Midnight Express", {5, 5, 6, 4, 5, 3, 6, 4, 5, 4, 3, 5},
         [] {
             TownPlan plan(48, 1010);
             plan.Avenue(4, 0, 47);
             plan.Avenue(11, 0, 47);
             Streets(plan, 2, 4, 0, 15);
             // Four of the fifty are to stand away from roads, which leaves 46 to find room beside
             // them.
             plan.PlaceHouses(50, 4);
             plan.PlantTrees(0.3);
             return plan;
         }},
        {"Dravel Centre", {6, 5, 6, 4, 6, 5, 7, 4, 5, 6, 3, 5, 6, 4},
         [] {
             TownPlan plan(50, 1111);
             plan.Avenue(2, 0, 49);
             plan.Avenue(7, 0, 49);
             plan.Avenue(12, 0, 49);
             Streets(plan, 2, 4, 0, 15);
             plan.PlaceHouses(52, 5);
             plan.PlantTrees(0.25);
             return plan;
         }},
        {"The Longest Night", {7, 6, 7, 5, 8, 6, 7, 5, 6, 8, 4, 7, 6, 5, 7, 6},
         [] {
             TownPlan plan(56, 1212);
             plan.Avenue(1, 0, 55);
             plan.Avenue(6, 0, 55);
             plan.Avenue(10, 0, 55);
             plan.Avenue(14, 0, 55);
             Streets(plan, 3, 4, 1, 14);
             plan.PlaceHouses(60, 6);
             plan.PlantTrees(0.25);
             return plan;
         }},
    };
}

// Turns {2, 1, 0, 2} into "2-1-0-2", and an empty list into an empty string. Speeds must not be
// negative, because a minus sign would read as another separator.
std::string JoinEnemies(const std::vector<int>& speeds)
{
    std::string text;
    for (size_t i = 0; i < speeds.size(); ++i) {
        if (i > 0)
            text += '-';
        text += std::to_string(speeds[i]);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage, while 1 is kept for a file that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <levels.dvx>\n", argv[0]);
        return 2;
    }
    pugi::xml_document document;
    // The declaration is appended before the root element because XML allows it only at the very
    // start of a document.
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node levels = document.append_child("levels");
    for (const LevelDesign& design : Designs()) {
        const TownPlan plan = design.build();
        pugi::xml_node level = levels.append_child("level");
        // Percent encoding turns "First Snow" into "First%20Snow". The bytes are held in a named
        // variable so that the pointer from constData stays valid on the next line.
        const QByteArray note = QUrl::toPercentEncoding(QString::fromUtf8(design.name));
        level.append_child("note").text().set(note.constData());
        level.append_child("enemies").text().set(JoinEnemies(design.enemies).c_str());
        // Rows are joined from row 0 down with an asterisk, which is not among the cell codes a
        // plan produces, so a reader can split on it.
        level.append_child("layout").text().set(plan.Lines().join(QLatin1Char('*')).toStdString().c_str());
        // The house figure is counted from the finished grid, so it shows when a crowded map held
        // fewer houses than the design asked for.
        std::printf("%-22s %2d rows %3d houses %2zu planes\n", design.name, plan.Rows(), plan.Houses(),
                    design.enemies.size());
    }
    if (!document.save_file(argv[1], "  ", pugi::format_indent, pugi::encoding_utf8)) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
