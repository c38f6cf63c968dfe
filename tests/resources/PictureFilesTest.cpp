/*
 * Checks the shipped pictures against what the game needs to draw them: their size, see-through
 * white, road edges that meet, and a drop zone ring that stays in view. The size and transparency
 * tests walk the project's own picture list, so a picture added there is tested too, while the
 * road, house and ring tests name their files. Files are read through Load and grouped by the
 * start of their names. The ring test also runs the game's placement code, so a change to that
 * code can fail it with the pictures untouched.
 */
#include "ResourceFiles.h"

#include "common/ProjectPictures.h"
#include "game/LevelGrid.h"
#include "game/LevelPlacement.h"
#include "platform/Picture.h"
#include "windows/StageGeometry.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace {

// The size at normal resolution each picture is drawn at: tiles fill one 50-pixel cell of the
// map; the title backdrop fills the 800 x 600 stage; buttons, backdrops and icons fill the
// canvases and windows that show them.
QSize ExpectedSize(const QString& base)
{
    // The first matching prefix wins, so a longer name must stand before a shorter one that begins
    // it: picSantaRing before picSanta, and picAppIcon_384x384 before picAppIcon. In the other
    // order the ring would be expected at 40 x 52.
    const struct {
        const char* prefix;
        QSize size;
    } table[] = {
        {"picHouse", {50, 50}},         {"picRoad", {50, 50}},         {"picSnow", {50, 50}},
        {"picIgloo", {50, 50}},         {"picTree", {50, 50}},         {"picPlane", {44, 40}},
        {"picPresent", {24, 24}},       {"picSantaRing", {64, 64}},    {"picSanta", {40, 52}},
        {"picTitle", {800, 600}},       {"picStart", {136, 34}},       {"picHighScoreBack", {500, 375}},
        {"picHighScores", {224, 34}},   {"picExit", {92, 34}},         {"picToolbar", {32, 32}},
        {"picGlyph", {8, 8}},           {"picSetup", {11, 11}},        {"picAppIcon_384x384", {384, 384}},
        {"picAppIcon", {64, 64}},       {"picReportABug", {64, 64}},   {"picSmile128", {128, 128}},
        {"picPopupArrows", {7, 10}},    {"picBorderlessResizer", {10, 10}},
    };
    for (const auto& row : table)
        if (base.startsWith(QLatin1String(row.prefix)))
            return row.size;
    // A default QSize is invalid, which the size test reports as a failure, so a picture with a
    // new prefix needs a row in the table.
    return {};
}

// A missing or unreadable file gives a null image, which callers must check before they read
// pixels.
QImage Load(const QString& fileName)
{
    return QImage(QString::fromStdString((ResourcesFolder() / fileName.toStdString()).string()));
}

// Takes names by prefix, so numbered, delivered and double-size variants count too. A picture that
// is neither tile nor sprite gets no transparency check.
bool IsGameTile(const QString& base)
{
    for (const char* prefix : {"picHouse", "picRoad", "picSnow", "picIgloo", "picTree"})
        if (base.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

bool IsGameSprite(const QString& base)
{
    for (const char* prefix : {"picPlane", "picPresent", "picSanta"})
        if (base.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// Only exact white counts: 0xFEFEFE is not see-through. Pixels with alpha 0 are left out, whatever
// their colour.
int CountPureWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF && qAlpha(image.pixel(x, y)) > 0)
                ++count;
    return count;
}

}  // namespace

TEST(PictureFiles, EveryPictureLoadsAtItsSizeAndItsTwinAtDouble)
{
    for (const ProjectPictures::PictureFile& file : ProjectPictures::AllPictureFiles()) {
        const QString name = QString::fromLatin1(file.fileName);
        SCOPED_TRACE(name.toStdString());
        const bool twin = name.contains(QLatin1Char('@'));
        // Cuts the name at the @ of a twin or at the dot of a plain file: picHouse1.png gives
        // picHouse1, expected at 50 x 50, and its twin must be 100 x 100.
        const QString base = name.left(name.indexOf(twin ? QLatin1Char('@') : QLatin1Char('.')));
        const QSize expected = ExpectedSize(base);
        ASSERT_TRUE(expected.isValid()) << "no size known for " << base.toStdString();
        const QImage image = Load(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), twin ? expected * 2 : expected);
    }
}

TEST(PictureFiles, TilesAreOpaqueAndSpritesStandOnSeeThroughWhite)
{
    // Pure white is see-through in the game: a tile must have none, a sprite's corners must be it
    // and its body must not.
    for (const ProjectPictures::PictureFile& file : ProjectPictures::AllPictureFiles()) {
        const QString name = QString::fromLatin1(file.fileName);
        // A twin keeps its @ part here, which does no harm because the base is only compared by
        // prefix.
        const QString base = name.left(name.indexOf(QLatin1Char('.')));
        SCOPED_TRACE(name.toStdString());
        const QImage image = Load(name);
        ASSERT_FALSE(image.isNull());
        if (IsGameTile(base)) {
            EXPECT_FALSE(image.hasAlphaChannel());
            EXPECT_EQ(CountPureWhite(image), 0);
        } else if (IsGameSprite(base)) {
            // The mask drops alpha, so a corner passes by its colour alone.
            for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                        QPoint(image.width() - 1, image.height() - 1)})
                EXPECT_EQ(image.pixel(corner) & 0xFFFFFF, 0xFFFFFFu);
            const int white = CountPureWhite(image);
            EXPECT_GT(white, 0);
            EXPECT_LT(white, image.width() * image.height()) << "nothing drawn";
            // Looks at the middle column, two thirds of the way down: (32, 42) in a 64 x 64 ring
            // and (20, 34) in the 40 x 52 sleigh.
            const bool clearMiddle = (image.pixel(image.width() / 2, image.height() * 2 / 3) & 0xFFFFFF) == 0xFFFFFF;
            // Comparing the two truth values tests both ways at once: a ring must be white at that
            // point, and any other sprite must not be.
            EXPECT_EQ(clearMiddle, base.startsWith(QLatin1String("picSantaRing")))
                << "a ring leaves the sleigh under it to be seen; everything else is solid there";
        }
    }
}

TEST(PictureFiles, RoadPiecesJoinWithoutASeam)
{
    // Each piece with the sides its road reaches; where two pieces meet, the touching edges must
    // carry the same road, so a street runs on across the cells.
    enum { U = 1, D = 2, L = 4, R = 8 };
    // The sides are bit flags, so one & tells whether a road reaches a side. A corner such as
    // picRoadDL has 2 | 4 = 6.
    const struct {
        const char* name;
        int sides;
    } pieces[] = {
        {"picRoadVert", U | D}, {"picRoadHoriz", L | R}, {"picRoadDLR", D | L | R}, {"picRoadULR", U | L | R},
        {"picRoadUDL", U | D | L}, {"picRoadUDR", U | D | R}, {"picRoadDL", D | L}, {"picRoadDR", D | R},
        {"picRoadUL", U | L}, {"picRoadUR", U | R}, {"picRoadFourWay", U | D | L | R},
    };
    // Gives the mean, over the 50 pixels of an edge, of the red, green and blue differences added
    // up, so it runs from 0 to 765. Edges that differ by 4 in each channel score 12 and just fail
    // the seam limit. The fixed 49 and 50 hold for normal-size tiles only, not for twins.
    auto edgeDifference = [](const QImage& a, const QImage& b, bool horizontal) {
        // horizontal: a's right column against b's left; otherwise a's bottom row against b's top.
        long total = 0;
        for (int i = 0; i < 50; ++i) {
            const QColor ca = horizontal ? a.pixelColor(49, i) : a.pixelColor(i, 49);
            const QColor cb = horizontal ? b.pixelColor(0, i) : b.pixelColor(i, 0);
            total += std::abs(ca.red() - cb.red()) + std::abs(ca.green() - cb.green()) + std::abs(ca.blue() - cb.blue());
        }
        return total / 50.0;
    };
    const QImage snow = Load(QStringLiteral("picSnowField.png"));
    for (const auto& a : pieces) {
        const QImage left = Load(QString::fromLatin1(a.name) + QStringLiteral(".png"));
        ASSERT_FALSE(left.isNull()) << a.name;
        // Goes through every ordered pair, a piece with itself included. Checking just the right
        // and bottom edges of the first piece is enough, since its left and top edges are checked
        // when the two swap roles.
        for (const auto& b : pieces) {
            const QImage right = Load(QString::fromLatin1(b.name) + QStringLiteral(".png"));
            SCOPED_TRACE(std::string(a.name) + " beside " + b.name);
            if ((a.sides & R) && (b.sides & L)) {
                EXPECT_LT(edgeDifference(left, right, true), 12.0);
            }
            if ((a.sides & D) && (b.sides & U)) {
                EXPECT_LT(edgeDifference(left, right, false), 12.0);
            }
        }
        // A side without road meets plain snow as snow does.
        if (!(a.sides & R)) {
            EXPECT_LT(edgeDifference(left, snow, true), 12.0) << a.name;
        }
        if (!(a.sides & D)) {
            EXPECT_LT(edgeDifference(left, snow, false), 12.0) << a.name;
        }
        if (a.sides & R) {
            // Without this, a piece with its road left out could pass the seam checks against
            // others like it, as snow matches snow.
            EXPECT_GT(edgeDifference(left, snow, true), 30.0) << a.name << " shows no road at its right edge";
        }
    }
}

TEST(PictureFiles, DeliveredHousesLookClearlyDifferent)
{
    for (int i = 1; i <= 8; ++i) {
        const QImage plain = Load(QStringLiteral("picHouse%1.png").arg(i));
        const QImage delivered = Load(QStringLiteral("picHouse%1b.png").arg(i));
        ASSERT_FALSE(plain.isNull());
        ASSERT_FALSE(delivered.isNull());
        int changed = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                if (plain.pixel(x, y) != delivered.pixel(x, y))
                    ++changed;
        // More than 625 of the 2500 pixels must change, so a small mark on the roof is not enough.
        EXPECT_GT(changed, 50 * 50 / 4) << "house " << i;
    }
}

TEST(PictureFiles, BothDropZoneRingsShowWholeAtTheStartOfALevel)
{
    // The sleigh starts near the bottom of the town with its ring centred on it; the ring's
    // picture then reaches a few pixels past the bottom of the view. Everything the ring draws
    // must still be on screen, and stay clear of the picture's own edges.
    const auto santa = std::make_shared<Picture>(Load(QStringLiteral("picSanta.png")));
    const QSize view = StageGeometry::kStageSize;
    for (const char* name : {"picSantaRing.png", "picSantaRing-old.png"}) {
        SCOPED_TRACE(name);
        const QImage image = Load(QString::fromLatin1(name));
        ASSERT_FALSE(image.isNull());
        // Starts empty and is united with each pixel that is not white, so it ends as the tightest
        // box around the drawing, in the picture's own coordinates.
        QRect drawn;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    drawn |= QRect(x, y, 1, 1);
        ASSERT_FALSE(drawn.isEmpty());
        // Keeps a margin of 2 pixels: in a 64 x 64 picture the drawing must stay within 2 to 61 on
        // both axes.
        EXPECT_TRUE(image.rect().adjusted(2, 2, -2, -2).contains(drawn)) << drawn.x() << "," << drawn.y() << " "
                                                                          << drawn.width() << "x" << drawn.height();
        const auto ring = std::make_shared<Picture>(image);
        // At 50 pixels a row, 10 rows make a town of 500 pixels, shorter than the 600-pixel view,
        // and 40 rows make one of 2000 that scrolls.
        for (const int rows : {10, 40}) {
            const std::int32_t levelHeight = LevelGrid::LevelHeight(rows);
            // The sleigh must be placed first, because the ring's place is worked out from it.
            const LevelPlacement::Place sleigh = LevelPlacement::Sleigh(view.width(), levelHeight, santa, ring);
            const LevelPlacement::Place place = LevelPlacement::Ring(view.width(), sleigh, ring);
            // Moves the box from picture to map coordinates, then takes off the starting scroll to
            // get its place in the view.
            const QRect onScreen = drawn.translated(place.x, place.y - LevelGrid::StartScrollY(rows, view.height()));
            EXPECT_TRUE(QRect(QPoint(0, 0), view).contains(onScreen))
                << "rows " << rows << ": the ring's drawing ends at y " << onScreen.bottom();
        }
    }
}
