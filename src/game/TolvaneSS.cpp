/*
 * Carries a game from start to end and builds its levels. StartGame sets score and lives and calls
 * SetupLevel, which clears the old sprites, places tiles, sleigh, ring and planes, and then draws
 * the texts; EndGame clears again and may offer a high-score entry. Houses, planes and presents
 * sit in arrays that match their data by index, so adding or removing one must touch its partners
 * too. AllowFramesAndCollisions is closed while sprites are built or dropped, then put back to its
 * former value.
 */
#include "game/TolvaneSS.h"

#include "common/GlobalMethods.h"
#include "platform/FolderItemExtension.h"
#include "common/Prefs.h"
#include "game/LocalSounds.h"
#include "common/ProjectPictures.h"
#include "common/TitleMusic.h"
#include "game/CellPictures.h"
#include "game/GameTexts.h"
#include "game/HighScoreEntry.h"
#include "game/HighScoreOffer.h"
#include "game/LevelGrid.h"
#include "game/LevelPlacement.h"
#include "game/LevelSetFile.h"
#include "game/MenuBarVisibility.h"
#include "game/LocalPreferences.h"
#include "gl/LumoGLGraphics.h"
#include "gl/ModuleAdditions.h"
#include "platform/MessagePresenter.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSprite.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include <array>

namespace {

constexpr std::int32_t kStartingLives = 3;
constexpr std::int32_t kInvulnerableFrames = 120;
constexpr std::int32_t kDeliveryScore = 10;
constexpr std::int32_t kSleighGroup = 1;
constexpr std::int32_t kSleighPriority = 4;
constexpr std::int32_t kPlaneGroup = 3;
constexpr std::int32_t kPlanePriority = 3;

// The shared generator is made at start-up; every random look of a game comes from it.
Random& SharedRandom()
{
    // Asked for at each use instead of being kept, so a missing generator is reported as an
    // exception at the first draw.
    Random* random = GlobalMethods::MasterRandom();
    if (!random)
        throw NilObjectException(QStringLiteral("The shared random generator has not been made."));
    return *random;
}

// Closes every sprite from the last to the first and lets it go in the same step, then empties
// the array: a town's sprites are each touched once on the way out.
void CloseAll(TolvaneSS::SpriteArray& sprites)
{
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (*it) {
            (*it)->Close();
            it->reset();
        }
    sprites.clear();
}

void CloseOne(TolvaneSS::SpritePtr& sprite)
{
    if (sprite)
        sprite->Close();
    sprite.reset();
}

}  // namespace

TolvaneSS::TolvaneSS(QWidget* parent) : LumoGLSpriteSurface(parent) {}

TolvaneSS::~TolvaneSS() = default;

QWidget* TolvaneSS::HoldingWindow()
{
    // Qt answers the surface itself when it has no parent, so the result is a valid widget even
    // then.
    return window();
}

const DravelLevel& TolvaneSS::LevelAt(std::int32_t index) const
{
    // Turns a bad index into an exception that callers can catch, where QList::at would only
    // assert.
    if (index < 0 || index >= xLevels.size())
        throw OutOfBoundsException(QStringLiteral("There is no level %1 in a set of %2").arg(index).arg(xLevels.size()));
    return xLevels.at(index);
}

void TolvaneSS::SystemBeep()
{
    QApplication::beep();
}

bool TolvaneSS::MouseButtonDown()
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

QPoint TolvaneSS::MouseInWindow()
{
    return {ModuleAdditions::MouseXfix(this), ModuleAdditions::MouseYfix(this)};
}

PicturePtr TolvaneSS::PickRandomTree()
{
    return CellPictures::PickRandomTree(SharedRandom());
}

PicturePtr TolvaneSS::PickRandomHouse()
{
    return CellPictures::PickRandomHouse(SharedRandom());
}

PicturePtr TolvaneSS::PickRandomEnemy()
{
    return CellPictures::PickRandomEnemy(SharedRandom());
}

PicturePtr TolvaneSS::PickRandomSnow()
{
    return CellPictures::PickRandomSnow(SharedRandom());
}

void TolvaneSS::PlayRandomDropSound()
{
    // Leaves before the draw, so with effects off no number is taken from the shared generator.
    if (!Prefs::SoundEffectsEnabled.Read())
        return;
    using Effect = SoundPtr (*)();
    static constexpr std::array<Effect, 7> drops = {&LocalSounds::sndDrop1, &LocalSounds::sndDrop2,
                                                    &LocalSounds::sndDrop3, &LocalSounds::sndDrop4,
                                                    &LocalSounds::sndDrop5, &LocalSounds::sndDrop6,
                                                    &LocalSounds::sndDrop7};
    // The draw is 1-based and the array 0-based: a 3 picks drops[2], which is sndDrop3.
    const std::int32_t n = SharedRandom().InRange(1, 7);
    LocalSounds::PlayEffect(drops[std::size_t(n - 1)]());
}

void TolvaneSS::StartGame()
{
    // Must come before SetupLevel(0), which throws on an empty set through LevelAt.
    if (xLevels.isEmpty()) {
        SystemBeep();
        MessagePresenter::Alert(GameTexts::NoLevelsToPlay(), {});
        return;
    }
    QWidget* holder = HoldingWindow();
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        holder && screen &&
        MenuBarVisibility::ShouldHide(holder->isFullScreen(), QSize(SurfaceWidth(), SurfaceHeight()),
                                      screen->availableGeometry()))
        MenuBarVisibility::SetVisible(holder, false);
    // The score is cleared here and not in ResetLevelSpritesAndValues, because that also runs
    // between levels, where the score has to carry over.
    iTotalScore = 0;
    // SetupLevel grants one more life, so the first level begins with iLivesRemaining at 4.
    iLivesRemaining = kStartingLives;
    SetupLevel(0);
    isRunning = true;
    // SetupLevel only restores the gate to the value it found, so it is opened here, once the
    // level is complete.
    AllowFramesAndCollisions = true;
    Run(true, 5);
    Q_EMIT GameStateChanged();
}

void TolvaneSS::EndGame(bool silent, const QString& message)
{
    // Closed before anything is torn down; ResetLevelSpritesAndValues then finds it closed and
    // leaves it closed.
    AllowFramesAndCollisions = false;
    Stop();
    ResetLevelSpritesAndValues();
    isRunning = false;
    // Done without asking whether StartGame hid the bars, so it also covers a window that has left
    // full screen meanwhile.
    MenuBarVisibility::SetVisible(HoldingWindow(), true);
    // The game window closes itself on this signal and may go away with the surface: what the
    // rest needs is taken first.
    const std::int32_t finalScore = iTotalScore;
    Q_EMIT GameStateChanged();
    if (silent)
        return;
    // The player may still be at the keys (the drop key above all) as the game ends.
    if (!message.isEmpty())
        GlobalMethods::MsgBoxZRQ(message, false, true, GlobalMethods::MessageInput::SettleFirst);
    // Uses the score taken before the signal, since members of this object may no longer be there;
    // nothing from here on touches them.
    if (!HighScoreOffer::Qualifies(finalScore, LocalPreferences::HighScores()))
        return;
    if (HighScoreEntry* open = HighScoreEntry::FindOpen()) {
        // An entry still open from an earlier game takes the better of the two scores.
        open->SetTotalScore(HighScoreOffer::ScoreForOpenEntry(open->TotalScore(), finalScore));
        open->ShowEntry();
        return;
    }
    if (HighScoreEntry* entry = HighScoreEntry::Make()) {
        entry->SetTotalScore(finalScore);
        entry->ShowEntry();
    }
}

void TolvaneSS::ResetLevelSpritesAndValues()
{
    // Saved and restored, not simply opened at the end: SetupLevel and EndGame call this with the
    // gate closed and rely on it staying closed.
    const bool allowed = AllowFramesAndCollisions;
    AllowFramesAndCollisions = false;
    for (SpriteArray* sprites : {&zHouses, &zRoads, &zSnowField, &zPresents, &zTrees, &zEnemies})
        CloseAll(*sprites);
    // These lists run parallel to the sprite arrays just emptied; a leftover entry would shift
    // every later pairing by one.
    iPresentEndX.clear();
    iPresentEndY.clear();
    iSkipPresentCount.clear();
    xHouseDeliveredTo.clear();
    xPlaneVelocity.clear();
    IsMouseDown = false;
    IsRKeyDown = false;
    iCurLevelDelivered = 0;
    for (SpritePtr* sprite :
         {&zSantaSprite, &zSantaCircleSprite, &zSantaDeadSprite, &zScoreSprite, &xLevelPaused, &xLevelTitleSprite})
        CloseOne(*sprite);
    // Comes after all sprites are closed, so that no texture is dropped while a sprite of the old
    // level still shows it.
    LumoGLGraphics::ClearCache();
    AllowFramesAndCollisions = allowed;
}

void TolvaneSS::SetupLevel(std::int32_t index)
{
    // Building happens behind a closed gate, so frame rules and collisions don't meet a half-built
    // level; the former value returns at the end.
    const bool allowed = AllowFramesAndCollisions;
    AllowFramesAndCollisions = false;
    ResetLevelSpritesAndValues();
    DravelLevel level = LevelAt(index).duplicateMe();
    // The rows are cut on the local copy, and the level in xLevels keeps all of its rows for the
    // next time it is played.
    level.Lines = LevelGrid::PlayedRows(level.Lines, SurfaceHeight());
    const auto rows = std::int32_t(level.Lines.size());
    const std::int32_t levelHeight = LevelGrid::LevelHeight(rows);
    // The first view shows the bottom of the map.
    SetScrollY(float(LevelGrid::StartScrollY(rows, SurfaceHeight())));
    // The level number, the life and the houses must be in place before UpdateScoreInfo, which
    // reads all three for the status line.
    currentLevel = index;
    ++iLivesRemaining;
    BuildGrid(level.Lines);
    PlaceSleighAndRing(levelHeight);
    PlacePlanes(level.Enemies, levelHeight);
    // Counted in frames, not seconds.
    bGodMode = kInvulnerableFrames;
    UpdateScoreInfo();
    TitleMusic::Shared().Restart();
    // Placed from ScrollY, so the view has to be set to the start of the level before this.
    CreateLevelTitleSprite();
    AllowFramesAndCollisions = allowed;
}

void TolvaneSS::BuildGrid(const QStringList& lines)
{
    for (const LevelGrid::Tile& tile : LevelGrid::Build(lines, SharedRandom())) {
        SpritePtr sprite = NewSprite(tile.picture, tile.x, tile.y, tile.group, tile.priority);
        switch (tile.kind) {
        case LevelGrid::CellKind::Tree:
            zTrees.push_back(sprite);
            break;
        case LevelGrid::CellKind::House:
            zHouses.push_back(sprite);
            // Appended together with the house, so that index i names the same house in both
            // lists.
            xHouseDeliveredTo.append(false);
            break;
        case LevelGrid::CellKind::Road:
            zRoads.push_back(sprite);
            break;
        case LevelGrid::CellKind::Snow:
            zSnowField.push_back(sprite);
            break;
        }
    }
}

void TolvaneSS::PlaceSleighAndRing(std::int32_t levelHeight)
{
    // Already empty when SetupLevel calls, but closing first means a repeated call would leave no
    // stray sleigh behind.
    CloseOne(zSantaSprite);
    // The preference is read as the level is built; the same picture then serves both to place the
    // sleigh and to draw the ring.
    const PicturePtr ring = LevelPlacement::RingPicture(Prefs::MilitaryDropZone.Read());
    const LevelPlacement::Place sleigh =
        LevelPlacement::Sleigh(SurfaceWidth(), levelHeight, ProjectPictures::picSanta(), ring);
    zSantaSprite = NewSprite(sleigh.picture, sleigh.x, sleigh.y);
    zSantaSprite->SetGroup(kSleighGroup);
    zSantaSprite->SetPriority(kSleighPriority);

    CloseOne(zSantaCircleSprite);
    // Derived from the sleigh's place, so the sleigh has to be worked out first.
    const LevelPlacement::Place circle = LevelPlacement::Ring(SurfaceWidth(), sleigh, ring);
    zSantaCircleSprite = NewSprite(circle.picture, circle.x, circle.y);
    zSantaCircleSprite->SetPriority(kSleighPriority);
}

void TolvaneSS::PlacePlanes(const QList<std::int32_t>& enemies, std::int32_t levelHeight)
{
    for (const LevelPlacement::Plane& plane :
         LevelPlacement::Planes(enemies, SurfaceWidth(), levelHeight, SharedRandom())) {
        SpritePtr sprite = NewSprite(plane.picture, plane.x, plane.y, kPlaneGroup, kPlanePriority);
        zEnemies.push_back(sprite);
        // Kept in step with zEnemies: one speed for each plane, in the same order.
        xPlaneVelocity.append(plane.speed);
    }
}

void TolvaneSS::SwapHappyHouseImage(std::int32_t presentIndex, const SpritePtr& house)
{
    // Checked before any change, so a bad index leaves all four present lists as they were.
    if (presentIndex < 0 || std::size_t(presentIndex) >= zPresents.size())
        throw OutOfBoundsException(
            QStringLiteral("There is no present %1 of %2").arg(presentIndex).arg(zPresents.size()));
    zPresents[std::size_t(presentIndex)]->Close();
    // Later presents move down by one in all four lists, so a caller that loops over them must not
    // go on with its old indexes.
    zPresents.erase(zPresents.begin() + presentIndex);
    iSkipPresentCount.removeAt(presentIndex);
    iPresentEndX.removeAt(presentIndex);
    iPresentEndY.removeAt(presentIndex);
    if (!house)
        throw NilObjectException(QStringLiteral("No house to deliver to"));
    // A house picture without a delivered twin keeps its look, and the delivery is still counted
    // below.
    if (const PicturePtr twin = CellPictures::DeliveredTwin(house->Image()))
        house->SetImage(twin);
    // Looks up the house's index, which is needed to reach its flag in xHouseDeliveredTo.
    for (std::size_t i = zHouses.size(); i-- > 0;) {
        if (zHouses[i] != house)
            continue;
        // A second present on the same house is used up but earns nothing: a score of 20 goes to
        // 30 on the first delivery and stays at 30 on the next.
        if (!xHouseDeliveredTo.at(qsizetype(i))) {
            ++iCurLevelDelivered;
            iTotalScore += kDeliveryScore;
            UpdateScoreInfo();
            xHouseDeliveredTo[qsizetype(i)] = true;
        }
        return;
    }
}

void TolvaneSS::LoadLevelSetFromFile(const FolderItemRef& file, bool announce)
{
    // A failed load ends here, without any message from this method, even when announce is set.
    if (!LevelSetFile::Load(file, xLevels))
        return;
    if (announce)
        GlobalMethods::MsgBoxZRQ(LevelSetFile::LoadedMessage(file ? file->Name() : QString(), xLevels.size()), false,
                                 true);
}

void TolvaneSS::LoadSettings(bool loadDefault)
{
    if (loadDefault) {
        const FolderItemRef file = FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("levels.dvx")});
        // Loaded unannounced, as the user did not pick this file; only its absence is reported.
        if (file && file->Exists())
            LoadLevelSetFromFile(file, false);
        else
            MessagePresenter::Alert(GameTexts::CouldNotLoadDefaultLevelSet(), {});
    }
    TitleMusic::Shared().Restart();
}
