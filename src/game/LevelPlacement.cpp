/*
 * Computes starting positions from picture sizes and map height, and makes no sprites itself. Ring
 * works from the Place that Sleigh returns, so the sleigh has to be placed first. A null sleigh or
 * ring picture throws before its size is read.
 */
#include "game/LevelPlacement.h"

#include "common/GlobalMethods.h"
#include "common/ProjectPictures.h"
#include "game/CellPictures.h"
#include "platform/RuntimeException.h"

namespace LevelPlacement {

namespace {

const PicturePtr& Required(const PicturePtr& picture, const char* what)
{
    if (!picture)
        throw NilObjectException(QStringLiteral("The %1 picture could not be loaded.").arg(QLatin1String(what)));
    return picture;
}

}  // namespace

PicturePtr RingPicture(bool militaryDropZone)
{
    return militaryDropZone ? ProjectPictures::picSantaRing() : ProjectPictures::picSantaRingold();
}

Place Sleigh(std::int32_t surfaceWidth, std::int32_t levelHeight, const PicturePtr& santa, const PicturePtr& ring)
{
    const std::int32_t santaWidth = Required(santa, "sleigh")->Width();
    const std::int32_t ringHeight = Required(ring, "drop-zone ring")->Height();
    // The ring's height, not the sleigh's, sets y: a 5000-pixel map and a 120-pixel ring give 5000
    // - 120 + 10 = 4890.
    return {santa, GlobalMethods::ToInt32((surfaceWidth - santaWidth) / 2.0), levelHeight - ringHeight + 10};
}

Place Ring(std::int32_t surfaceWidth, const Place& sleigh, const PicturePtr& ring)
{
    const PicturePtr& ringPicture = Required(ring, "drop-zone ring");
    const double santaHeight = Required(sleigh.picture, "sleigh")->Height();
    // With the sleigh at y 4890, 80 high, and a ring 120 high, this gives 4890 + 40 - 60 = 4870.
    return {ringPicture, GlobalMethods::ToInt32((surfaceWidth - ringPicture->Width()) / 2.0),
            GlobalMethods::ToInt32(sleigh.y + santaHeight / 2.0 - ringPicture->Height() / 2.0)};
}

std::vector<Plane> Planes(const QList<std::int32_t>& enemies, std::int32_t surfaceWidth, std::int32_t levelHeight,
                          Random& random)
{
    std::vector<Plane> planes;
    planes.reserve(std::size_t(enemies.size()));
    // The signed index starts at -1 for an empty list, so the loop is skipped.
    for (qsizetype i = enemies.size() - 1; i >= 0; --i) {
        const std::int32_t x = random.InRange(1, surfaceWidth);
        // For a height of 5000, a draw of 1 gives -4999 and a draw of 10000 gives 5000.
        const std::int32_t y = random.InRange(1, 2 * levelHeight) - levelHeight;
        planes.push_back({CellPictures::PickRandomEnemy(random), x, y, enemies.at(i)});
    }
    return planes;
}

}  // namespace LevelPlacement
