/*
 * Draws the status line and the banners as text pictures on sprites. The callers choose text,
 * size, colour and field, and ShowTextSprite either reuses the field's sprite or makes a new one.
 * It remembers in drawnTexts what each field was last drawn with, so unchanged text costs no new
 * picture.
 */
#include "game/TolvaneSS.h"

#include "game/BannerPicture.h"
#include "game/GameTexts.h"
#include "gl/LumoGLGraphics.h"
#include "sprites/LumoGLSprite.h"

namespace {

constexpr std::int32_t kStatusLineSize = 14;
constexpr std::int32_t kBannerSize = 24;
constexpr std::int32_t kStatusLinePriority = 5;
constexpr std::int32_t kBannerPriority = 6;

}  // namespace

void TolvaneSS::ShowTextSprite(SpritePtr& field, const QString& text, std::int32_t fontSize, const QColor& fill,
                               std::int32_t priority, bool statusLine)
{
    // Keyed by the address of the member field, which stays the same for the life of the surface;
    // the first use creates an empty entry.
    DrawnText& drawn = drawnTexts[&field];
    // Drawing the text is most of the cost, and the status line is shown again after every
    // delivery and miss, often with the text it has.
    const bool sameText = field && field->Image() && drawn.picture.lock() == field->Image() && drawn.text == text &&
                          drawn.fontSize == fontSize && drawn.fill == fill;
    PicturePtr picture = sameText ? field->Image() : nullptr;
    if (!picture) {
        // The old picture is about to go; its texture would otherwise stay in the cache.
        if (field && field->Image())
            LumoGLGraphics::UnCache(field->Image());
        picture = BannerPicture::Make(text, fontSize, fill);
        drawn = {picture, text, fontSize, fill};
    }
    const QSize size(picture->Width(), picture->Height());
    if (field) {
        if (!sameText)
            field->SetImage(picture);
        // Set even for unchanged text, because the place depends on the current scroll.
        field->SetY(float(statusLine ? BannerPicture::StatusLineTop(ScrollY())
                                     : BannerPicture::BannerTop(SurfaceHeight(), ScrollY(), size.height())));
        return;
    }
    const QPoint at = statusLine ? BannerPicture::StatusLinePosition(ScrollY())
                                 : BannerPicture::BannerPosition(SurfaceWidth(), SurfaceHeight(), ScrollY(), size);
    field = NewSprite(picture, at.x(), at.y());
    field->SetPriority(priority);
}

void TolvaneSS::UpdateScoreInfo()
{
    // Capped before the text is made, so the stored score and the shown one agree.
    iTotalScore = GameTexts::CappedScore(iTotalScore);
    // Levels count from 0 inside and from 1 on screen.
    const QString text = GameTexts::StatusLine(iTotalScore, iCurLevelDelivered, std::int32_t(zHouses.size()),
                                               currentLevel + 1, LevelAt(currentLevel).Note, iLivesRemaining);
    ShowTextSprite(zScoreSprite, text, kStatusLineSize, QColor(200, 0, 0), kStatusLinePriority, true);
}

void TolvaneSS::CreateLevelTitleSprite()
{
    ShowTextSprite(xLevelTitleSprite, GameTexts::LevelTitle(currentLevel + 1, LevelAt(currentLevel).Note), kBannerSize,
                   QColor(0, 150, 0), kBannerPriority, false);
}

void TolvaneSS::CreatePausedTitle()
{
    ShowTextSprite(xLevelPaused, GameTexts::PausedTitle(), kBannerSize, QColor(0, 0, 150), kBannerPriority, false);
}

void TolvaneSS::CreateSantaDeathSprite()
{
    ShowTextSprite(zSantaDeadSprite, GameTexts::CrashTitle(), kBannerSize, QColor(200, 0, 0), kBannerPriority, false);
}
