/*
 * Turns a row and the current step into an icon state, and that state into a picture pair.
 */
#include "setup/SetupSteps.h"

#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"

namespace SetupSteps {

IconState IconStateFor(int row, int currentStep)
{
    // With step 2 current, rows 0 and 1 are finished, row 2 is active and row 3 is not finished.
    if (row < currentStep)
        return IconState::Finished;
    if (row == currentStep)
        return IconState::Active;
    return IconState::NotFinished;
}

std::shared_ptr<PictureZRQ> IconPictures(IconState state)
{
    using namespace ProjectPictures;
    switch (state) {
    case IconState::Active:
        return std::make_shared<PictureZRQ>(picSetupActive(), picSetupActive2x());
    case IconState::Finished:
        return std::make_shared<PictureZRQ>(picSetupFinished(), picSetupFinished2x());
    case IconState::NotFinished:
        // Leads to the return below the switch, which also serves a value outside the enum.
        break;
    }
    return std::make_shared<PictureZRQ>(picSetupFinishedNot(), picSetupFinishedNot2x());
}

}  // namespace SetupSteps
