/*
 * Plays one frame at a time and answers sprite collisions. Event_NextFrame asks GateStep first,
 * and only a true answer lets the other steps run in their fixed order. The steps gather plain
 * values, hand them to rule helpers such as FrameGate, PresentFall and LevelEnd, and apply the
 * returned decision to sprites, sounds and counters. zPresents, iSkipPresentCount, iPresentEndX
 * and iPresentEndY share one index, so a present must enter or leave all four together. A
 * collision can start a crash, which GateStep later resolves by a respawn or by the end of the
 * game.
 */
#include "game/TolvaneSS.h"

#include "common/Prefs.h"
#include "game/LocalSounds.h"
#include "common/ProjectPictures.h"
#include "game/CollisionRule.h"
#include "game/DropRequest.h"
#include "game/FrameGate.h"
#include "game/InvulnerabilityBlink.h"
#include "game/LevelEnd.h"
#include "game/PresentFall.h"
#include "game/Steering.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSprite.h"

#include <QWidget>

namespace {

// Mac virtual key codes.
constexpr std::int32_t kEscape = 53;
constexpr std::int32_t kP = 35;
constexpr std::int32_t kReturn = 36;
constexpr std::int32_t kKeypadEnter = 76;
constexpr std::int32_t kR = 15;
constexpr std::int32_t kSpace = 49;
constexpr std::int32_t kUpArrow = 126;
constexpr std::int32_t kDownArrow = 125;
constexpr std::int32_t kLeftArrow = 123;
constexpr std::int32_t kRightArrow = 124;
constexpr std::int32_t kW = 13;
constexpr std::int32_t kA = 0;
constexpr std::int32_t kS = 1;
constexpr std::int32_t kD = 2;

// Doubles as a state mark: DropStep releases presents only while the sleigh has exactly this
// priority.
constexpr std::int32_t kLiveSleighPriority = 4;
constexpr std::int32_t kCrashedPriority = 0;
// Counted in played frames, not in time.
constexpr std::int32_t kRespawnFrames = 120;
constexpr std::int32_t kPresentGroup = 2;
constexpr std::int32_t kPresentPriority = 2;

// A picture whose size a rule needs; a missing one ends the frame.
const Picture& Sized(const PicturePtr& picture)
{
    if (!picture)
        throw NilObjectException(QStringLiteral("A picture the game needs could not be loaded."));
    // The reference borrows from the pointer, so some PicturePtr must keep the picture alive while
    // it is used.
    return *picture;
}

CollisionRule::SpriteFacts FactsOf(const LumoGLSprite& sprite)
{
    // The first test keeps a sprite without a picture from matching when picPresent5 is null too.
    return {sprite.Group(), sprite.Priority(), sprite.Image() && sprite.Image() == ProjectPictures::picPresent5()};
}

}  // namespace

void TolvaneSS::NextFrame(double elapsedSeconds)
{
    Event_NextFrame(elapsedSeconds);
}

void TolvaneSS::Collision(const SpritePtr& first, const SpritePtr& second)
{
    Event_Collision(first, second);
}

// The elapsed time is unused: each step moves by a fixed amount per frame, so game speed follows
// the frame rate.
void TolvaneSS::Event_NextFrame(double)
{
    if (!GateStep())
        return;
    SkipKeyStep();
    InvulnerabilityStep();
    PresentsStep();
    SteeringStep();
    // Velocities are matched to enemies by index, so xPlaneVelocity needs an entry for each enemy.
    for (qsizetype i = 0; i < qsizetype(zEnemies.size()); ++i)
        zEnemies[std::size_t(i)]->SetY(zEnemies[std::size_t(i)]->Y() + float(xPlaneVelocity.at(i)));
    // After false the game has ended or a new level was set up, so the rest of this frame must not
    // touch it.
    if (!LevelEndStep())
        return;
    // Scrolling comes before the last two steps, so that both work with the new view position.
    Scroll(0, -1);
    FollowViewStep();
    DropStep();
}

bool TolvaneSS::GateStep()
{
    FrameGate::Inputs in;
    in.isRunning = isRunning;
    in.allowFramesAndCollisions = AllowFramesAndCollisions;
    in.escapeDown = KeyTest(kEscape);
    in.livesRemaining = iLivesRemaining;
    in.pDown = KeyTest(kP);
    in.pKeyWasDown = PKeyIsDown;
    in.enterDown = KeyTest(kReturn) || KeyTest(kKeypadEnter);
    in.enterKeyWasDown = IsEnterKeyDown;
    in.paused = bool(xLevelPaused);
    in.crashed = bool(zSantaDeadSprite);
    in.titleShown = bool(xLevelTitleSprite);
    const FrameGate::Decision d = FrameGate::Decide(in);
    // Both key states are stored whatever the action, so that the next frame can tell a fresh
    // press from a held key.
    PKeyIsDown = d.pKeyIsDown;
    IsEnterKeyDown = d.enterKeyIsDown;
    switch (d.action) {
    case FrameGate::Action::Skip:
        break;
    case FrameGate::Action::EndByEscape:
        EndGame(false, {});
        break;
    case FrameGate::Action::EndOutOfLives:
        LocalSounds::PlayEffect(LocalSounds::sndDeath());
        EndGame(false, LevelEnd::OutOfLivesMessage(
                           LevelEnd::Percentage(iCurLevelDelivered, std::int32_t(zHouses.size())), iTotalScore));
        break;
    case FrameGate::Action::TogglePause:
        // The paused title is itself the pause state, so it must be reset as well as closed, or
        // the gate would still see a pause.
        if (xLevelPaused) {
            xLevelPaused->Close();
            xLevelPaused.reset();
        } else {
            CreatePausedTitle();
        }
        break;
    case FrameGate::Action::Respawn:
        // Undoes the priorities set by Crash; without this DropStep would go on refusing presents.
        zSantaSprite->SetPriority(kLiveSleighPriority);
        zSantaCircleSprite->SetPriority(kLiveSleighPriority);
        bGodMode = kRespawnFrames;
        LocalSounds::PlayEffect(LocalSounds::sndRespawn());
        zSantaDeadSprite->Close();
        zSantaDeadSprite.reset();
        // The life is taken here and not in Crash, so the counter still includes it while the
        // wreck is shown.
        --iLivesRemaining;
        UpdateScoreInfo();
        break;
    case FrameGate::Action::DismissTitle:
        xLevelTitleSprite->Close();
        xLevelTitleSprite.reset();
        break;
    case FrameGate::Action::EnterIgnored:
    case FrameGate::Action::Frozen:
        break;
    case FrameGate::Action::Play:
        return true;
    }
    // Every action but Play ends the frame here, so even the frame that lifts a pause or respawns
    // the sleigh moves nothing.
    return false;
}

void TolvaneSS::SkipKeyStep()
{
    const bool rDown = KeyTest(kR);
    // The flag makes a held key act once: it is set on the first frame and cleared only when the
    // key is up.
    if (!IsRKeyDown && rDown) {
        IsRKeyDown = true;
        iCurLevelDelivered = std::int32_t(zHouses.size());
        Scroll(0, LevelEnd::SkipScroll(ScrollY()));
    } else if (!rDown) {
        IsRKeyDown = false;
    }
}

void TolvaneSS::InvulnerabilityStep()
{
    if (bGodMode == 0)
        return;
    // Counting down comes before the look is chosen: after a respawn sets 120, the steps see 119
    // down to 0, and then the early return takes over.
    --bGodMode;
    switch (InvulnerabilityBlink::LookAt(bGodMode)) {
    case InvulnerabilityBlink::Look::Normal:
        zSantaSprite->SetImage(ProjectPictures::picSanta());
        break;
    case InvulnerabilityBlink::Look::Blink:
        zSantaSprite->SetImage(ProjectPictures::picSanta2());
        break;
    case InvulnerabilityBlink::Look::Keep:
        break;
    }
}

void TolvaneSS::PresentsStep()
{
    // Runs backwards because a removal shifts later entries down. With three presents, removing
    // index 1 moves the last one to 1, already handled, and the loop goes on to 0.
    for (std::size_t i = zPresents.size(); i-- > 0;) {
        const SpritePtr sprite = zPresents[i];
        const auto at = qsizetype(i);
        // Advance works on this copy; the sprite changes only where a case below writes a field
        // back.
        PresentFall::Present present{PresentFall::StageOf(sprite->Image()), sprite->X(), sprite->Y(), sprite->Group(),
                                     iSkipPresentCount.at(at)};
        switch (PresentFall::Advance(present, iPresentEndX.at(at), iPresentEndY.at(at))) {
        case PresentFall::Event::Stage:
        case PresentFall::Event::Landed:
            sprite->SetImage(PresentFall::StagePicture(present.stage));
            sprite->SetX(present.x);
            sprite->SetY(present.y);
            break;
        // Only the group is written back, so the present stays where it is and keeps its picture.
        case PresentFall::Event::Missed:
            LocalSounds::PlayEffect(LocalSounds::sndSmash());
            sprite->SetGroup(present.group);
            iTotalScore -= PresentFall::kMissPenalty;
            UpdateScoreInfo();
            break;
        case PresentFall::Event::None:
            break;
        }
        // Written back for every event, None included, or the count would start again from its old
        // value each frame.
        iSkipPresentCount[at] = present.skipCount;
        // Tested on the sprite's position after this frame's move. Leaving the view costs no
        // points in itself; the penalty belongs to the Missed case.
        if (PresentFall::BelowView(sprite->Y(), ScrollY(), SurfaceHeight())) {
            sprite->Close();
            zPresents.erase(zPresents.begin() + std::ptrdiff_t(i));
            iSkipPresentCount.removeAt(at);
            iPresentEndX.removeAt(at);
            iPresentEndY.removeAt(at);
        }
    }
}

void TolvaneSS::SteeringStep()
{
    LumoGLSprite& sleigh = *zSantaSprite;
    // The lower and right limits depend on this size, taken after InvulnerabilityStep may have
    // changed the picture.
    const Picture& look = Sized(sleigh.Image());
    // Each key on its own, so that two keys act in one frame.
    if (KeyTest(kUpArrow) || KeyTest(kW))
        sleigh.SetY(Steering::Up(sleigh.Y(), ScrollY()));
    if (KeyTest(kDownArrow) || KeyTest(kS))
        sleigh.SetY(Steering::Down(sleigh.Y(), ScrollY(), SurfaceHeight(), look.Height()));
    if (KeyTest(kLeftArrow) || KeyTest(kA))
        sleigh.SetX(Steering::Left(sleigh.X()));
    if (KeyTest(kRightArrow) || KeyTest(kD))
        sleigh.SetX(Steering::Right(sleigh.X(), SurfaceWidth(), look.Width()));
}

bool TolvaneSS::LevelEndStep()
{
    const auto houses = std::int32_t(zHouses.size());
    const double goal = Prefs::ScoreGoal.Read();
    const double percentage = LevelEnd::Percentage(iCurLevelDelivered, houses);
    switch (LevelEnd::Decide(ScrollY(), iCurLevelDelivered, houses, goal, currentLevel, std::int32_t(Levels().size()))) {
    case LevelEnd::Outcome::Continue:
        return true;
    case LevelEnd::Outcome::Failed:
        LocalSounds::PlayEffect(LocalSounds::sndDeath());
        EndGame(false, LevelEnd::LevelFailedMessage(goal, percentage, iTotalScore));
        return false;
    case LevelEnd::Outcome::Finished:
        LocalSounds::PlayEffect(LocalSounds::sndCompletedAllLevels());
        EndGame(false, LevelEnd::CongratulationsMessage(percentage, iTotalScore));
        return false;
    case LevelEnd::Outcome::Passed:
        LocalSounds::PlayEffect(LocalSounds::sndLevelUp());
        // Must precede SetupLevel, which is given the new number.
        ++currentLevel;
        iTotalScore += LevelEnd::kPassBonus;
        SetupLevel(currentLevel);
        return false;
    }
    return false;
}

void TolvaneSS::FollowViewStep()
{
    if (zScoreSprite)
        zScoreSprite->SetY(ScrollY() + 1);
    LumoGLSprite& sleigh = *zSantaSprite;
    const Picture& look = Sized(sleigh.Image());
    // Scrolling moves the view while the sleigh's own Y stays, so its lower limit is applied again
    // here, even with no key down.
    sleigh.SetY(Steering::KeepAboveBottom(sleigh.Y(), ScrollY(), SurfaceHeight(), look.Height()));
    // The ring stays centred on the sleigh, not made whole.
    LumoGLSprite& ring = *zSantaCircleSprite;
    const Picture& ringLook = Sized(ring.Image());
    // With the sleigh at Y 200 and 61 high and a ring 100 high, this gives 200 + 30.5 - 50 =
    // 180.5. Dividing by 2.0 keeps the half, and the sleigh's Y must be final by now.
    ring.SetY(float(sleigh.Y() + look.Height() / 2.0 - ringLook.Height() / 2.0));
    ring.SetX(float(sleigh.X() + look.Width() / 2.0 - ringLook.Width() / 2.0));
}

void TolvaneSS::DropStep()
{
    const bool button = MouseButtonDown();
    const QPoint pointer = MouseInWindow();
    if (QWidget* holder = HoldingWindow())
        holder->setWindowTitle((button ? QStringLiteral("True ") : QStringLiteral("False ")) +
                               QString::number(pointer.x()) + u' ' + QString::number(pointer.y()));
    // From window to surface coordinates: a pointer at 130 with the surface starting at 30 gives
    // 100. The scroll is not included, so the rules below receive ScrollY separately.
    const std::int32_t mx = pointer.x() - SurfaceLeft();
    const std::int32_t my = pointer.y() - SurfaceTop();
    const LumoGLSprite& ringSprite = *zSantaCircleSprite;
    const Picture& ringLook = Sized(ringSprite.Image());
    const DropRequest::Ring ring{ringSprite.X(), ringSprite.Y(), ringLook.Width(), ringLook.Height()};
    if (!DropRequest::Asked(IsMouseDown, KeyTest(kSpace), button, DropRequest::PointerOnRing(mx, my, ring, ScrollY()))) {
        // The flag is cleared only in a frame that asks for no drop and has the button up.
        if (!button)
            IsMouseDown = false;
        return;
    }
    const LumoGLSprite& sleigh = *zSantaSprite;
    if (sleigh.Priority() != kLiveSleighPriority)
        return;
    const Picture& look = Sized(sleigh.Image());
    const PicturePtr first = PresentFall::StagePicture(1);
    // Checked before the sprite is made, so a missing picture throws while the four lists still
    // agree in length.
    const Picture& presentLook = Sized(first);
    const QPoint start = DropRequest::Start(sleigh.X(), sleigh.Y(), look.Width(), look.Height());
    SpritePtr present = NewSprite(first, start.x(), start.y());
    zPresents.push_back(present);
    const QPoint landing =
        DropRequest::Landing(button, mx, my, ScrollY(), ring, presentLook.Width(), presentLook.Height());
    iPresentEndX.append(landing.x());
    iPresentEndY.append(landing.y());
    present->SetGroup(kPresentGroup);
    present->SetPriority(kPresentPriority);
    iSkipPresentCount.append(0);
    // Set after a drop by the space key too, not only by the mouse.
    IsMouseDown = true;
    PlayRandomDropSound();
}

void TolvaneSS::Event_Collision(const SpritePtr& first, const SpritePtr& second)
{
    if (!first || !second)
        return;
    // Play at a standstill does not return here; it reaches Decide as one flag.
    const bool ignored = !isRunning || !AllowFramesAndCollisions || zSantaDeadSprite || xLevelTitleSprite || xLevelPaused;
    const CollisionRule::Decision d = CollisionRule::Decide(FactsOf(*first), FactsOf(*second), bGodMode, ignored);
    switch (d.action) {
    case CollisionRule::Action::None:
        return;
    case CollisionRule::Action::Deliver: {
        // The two sprites can arrive in either order, so the decision says which one is the
        // present.
        const SpritePtr& present = d.presentIsFirst ? first : second;
        const SpritePtr& house = d.presentIsFirst ? second : first;
        // A present already delivered through another house is no longer listed.
        for (std::size_t i = zPresents.size(); i-- > 0;)
            if (zPresents[i] == present) {
                // Returning straight after the call means the index is not used again on a list
                // that may have changed.
                SwapHappyHouseImage(std::int32_t(i), house);
                return;
            }
        return;
    }
    case CollisionRule::Action::Crash:
        Crash();
        return;
    }
}

void TolvaneSS::Crash()
{
    // The changed priority blocks drops until the respawn restores it.
    zSantaSprite->SetPriority(kCrashedPriority);
    zSantaCircleSprite->SetPriority(kCrashedPriority);
    LocalSounds::PlayEffect(LocalSounds::sndDeath());
    CreateSantaDeathSprite();
}
