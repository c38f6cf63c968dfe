#pragma once

#include <memory>

class PictureZRQ;

// The setup assistant's steps, in the order the user walks them, and the icons of the step
// list that show where the user stands.
namespace SetupSteps {

enum Step { Introduction = 0, ReleaseNotes = 1, LicenseAgreement = 2, Additional = 3 };
inline constexpr int kStepCount = 4;

// The pages of the assistant's page panel; the release notes have none of their own.
enum Page { IntroductionPage = 0, LicenseAgreementPage = 1, AdditionalPage = 2 };

enum class IconState { Active, Finished, NotFinished };

// A row before the current step is finished, the current one active, those after it not yet.
IconState IconStateFor(int row, int currentStep);

// A new picture pair of the state's project pictures, for one icon alone.
std::shared_ptr<PictureZRQ> IconPictures(IconState state);

}  // namespace SetupSteps
