/*
 * Steps one present through its fall, working only on the Present it is given; the caller keeps
 * that state between frames and acts on the returned Event.
 */
#include "game/PresentFall.h"

#include "common/ProjectPictures.h"

namespace PresentFall {

std::int32_t StageOf(const PicturePtr& picture)
{
    if (!picture)
        return 0;
    for (std::int32_t stage = 1; stage <= 5; ++stage)
        if (StagePicture(stage) == picture)
            return stage;
    return 0;
}

PicturePtr StagePicture(std::int32_t stage)
{
    switch (stage) {
    case 1: return ProjectPictures::picPresent1();
    case 2: return ProjectPictures::picPresent2();
    case 3: return ProjectPictures::picPresent3();
    case 4: return ProjectPictures::picPresent4();
    case 5: return ProjectPictures::picPresent5();
    default: return nullptr;
    }
}

Event Advance(Present& present, std::int32_t landingX, std::int32_t landingY)
{
    // The test is for equality, so skipCount must arrive between 0 and 3.
    if (++present.skipCount != kFramesPerStage)
        return Event::None;
    present.skipCount = 0;
    switch (present.stage) {
    case 1:
    case 2:
    case 3:
        ++present.stage;
        // Halves the gap that is left: from x 100 to a landing at 200, the stages stand at 150,
        // 175 and 187.5.
        present.x = present.x - (present.x - float(landingX)) / 2;
        present.y = present.y - (present.y - float(landingY)) / 2;
        return Event::Stage;
    case 4:
        present.stage = 5;
        present.x = float(landingX);
        present.y = float(landingY);
        return Event::Landed;
    case 5:
        // Group 0 means the miss was already reported.
        if (present.group == 0)
            return Event::None;
        present.group = 0;
        return Event::Missed;
    default:
        return Event::None;
    }
}

bool BelowView(float y, float scrollY, std::int32_t viewHeight)
{
    return y >= scrollY + float(viewHeight);
}

}  // namespace PresentFall
