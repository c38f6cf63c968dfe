#include "game/TolvaneSS.h"

#include "common/GlobalMethods.h"
#include "files/FolderItemExtension.h"
#include "game/GameMusic.h"
#include "game/GameTexts.h"
#include "game/HighScoreEntry.h"
#include "game/HighScoreOffer.h"
#include "game/LevelSetFile.h"
#include "game/MenuBarVisibility.h"
#include "app/LocalPreferences.h"
#include "gl/LumoGLGraphics.h"
#include "platform/MessagePresenter.h"
#include "platform/RuntimeException.h"
#include "sprites/LumoGLSprite.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace {

constexpr std::int32_t kCellSize = 50;
constexpr std::int32_t kStartingLives = 3;
constexpr std::int32_t kInvulnerableFrames = 120;

// Closes every sprite from the last to the first, then empties the array.
void CloseAll(TolvaneSS::SpriteArray& sprites)
{
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (*it)
            (*it)->Close();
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
    return window();
}

const DravelLevel& TolvaneSS::LevelAt(std::int32_t index) const
{
    if (index < 0 || index >= xLevels.size())
        throw OutOfBoundsException(QStringLiteral("There is no level %1 in a set of %2").arg(index).arg(xLevels.size()));
    return xLevels.at(index);
}

void TolvaneSS::SystemBeep()
{
    QApplication::beep();
}

void TolvaneSS::StartGame()
{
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
    iTotalScore = 0;
    iLivesRemaining = kStartingLives;
    SetupLevel(0);
    isRunning = true;
    AllowFramesAndCollisions = true;
    Run(true, 5);
    Q_EMIT GameStateChanged();
}

void TolvaneSS::EndGame(bool silent, const QString& message)
{
    AllowFramesAndCollisions = false;
    Stop();
    ResetLevelSpritesAndValues();
    isRunning = false;
    MenuBarVisibility::SetVisible(HoldingWindow(), true);
    // The game window closes itself on this signal and may go away with the surface: what the
    // rest needs is taken first.
    const std::int32_t finalScore = iTotalScore;
    Q_EMIT GameStateChanged();
    if (silent)
        return;
    if (!message.isEmpty())
        GlobalMethods::MsgBoxZRQ(message, false, true);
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
    const bool allowed = AllowFramesAndCollisions;
    AllowFramesAndCollisions = false;
    for (SpriteArray* sprites : {&zHouses, &zRoads, &zSnowField, &zPresents, &zTrees, &zEnemies})
        CloseAll(*sprites);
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
    LumoGLGraphics::ClearCache();
    AllowFramesAndCollisions = allowed;
}

void TolvaneSS::SetupLevel(std::int32_t index)
{
    const bool allowed = AllowFramesAndCollisions;
    AllowFramesAndCollisions = false;
    ResetLevelSpritesAndValues();
    const DravelLevel level = LevelAt(index).duplicateMe();
    // The first view shows the bottom of the map.
    SetScrollY(float(double(level.Lines.size()) * kCellSize - SurfaceHeight()));
    currentLevel = index;
    ++iLivesRemaining;
    bGodMode = kInvulnerableFrames;
    UpdateScoreInfo();
    GameMusic::LoadMusic(false);
    CreateLevelTitleSprite();
    AllowFramesAndCollisions = allowed;
}

void TolvaneSS::LoadLevelSetFromFile(const FolderItemRef& file, bool announce)
{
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
        if (file && file->Exists())
            LoadLevelSetFromFile(file, false);
        else
            MessagePresenter::Alert(GameTexts::CouldNotLoadDefaultLevelSet(), {});
    }
    GameMusic::LoadMusic(false);
}
