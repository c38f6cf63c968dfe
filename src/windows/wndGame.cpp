/*
 * Builds the game surface, keeps it centred and ties the window's life to the surface's isRunning.
 * A change to not running, a failed start and CloseWindow all lead to CloseLater, which hides the
 * window and closes it through the surface's AfterFrame. Event_Close ends a game that still runs
 * at that point. CreateControls must come first: the other methods use ssGame_ unchecked.
 */
#include "windows/wndGame.h"

#include "game/TolvaneSS.h"
#include "windows/FullScreenWindow.h"
#include "windows/StageGeometry.h"


wndGame::wndGame()
{
    setObjectName(QStringLiteral("wndGame"));
    // Closing deletes the object, so it has to be created with new, and plain pointers to it
    // dangle afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

wndGame::~wndGame() = default;

void wndGame::Layout()
{
    FullScreenWindow::Layout(*this, false);
}

void wndGame::CreateControls()
{
    _CreateControls0();
}

void wndGame::_CreateControls0()
{
    ssGame_ = new TolvaneSS(this);
    ssGame_->setObjectName(QStringLiteral("ssGame"));
    ssGame_->SetFrameSpeed(2.0f);
    ssGame_->AllowFramesAndCollisions = false;
    ssGame_->IsEnterKeyDown = false;
    ssGame_->IsMouseDown = false;
    ssGame_->IsRKeyDown = false;
    ssGame_->isRunning = false;
    ssGame_->PKeyIsDown = false;
    ssGame_->setGeometry(QRect(QPoint(0, 0), StageGeometry::kStageSize));
    ssGame_->SetDepth(32);
    ssGame_->SetClickToStop(false);
    ssGame_->EraseBackgroundGL = false;
    ssGame_->EraseBackground = false;
    ssGame_->setFocusPolicy(Qt::StrongFocus);
    connect(ssGame_, &TolvaneSS::GameStateChanged, this, [this] { ssGame_GameStateChanged(ssGame_); });
}

void wndGame::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndGame::Event_Open()
{
    FullScreenWindow::Apply(*this);
    ssGame_->setFocus();
}

void wndGame::ssGame_GameStateChanged(TolvaneSS* surface)
{
    if (!surface->isRunning)
        CloseLater();
}

void wndGame::CloseLater()
{
    // One ending can ask twice, as when StartGame finds the game stopped after GameStateChanged
    // has already reported it; only the first request goes on.
    if (bClosedForSure || closeRequested_)
        return;
    closeRequested_ = true;
    // Out of sight at once, so that the game's closing message stands alone.
    hide();
    // Closing deletes the window with its surface: it waits until no frame of the surface is
    // under way, also while a frame shows the game's closing message in a modal loop.
    ssGame_->AfterFrame([this] {
        // Tested again because the window may have been closed another way during the wait.
        if (!bClosedForSure)
            close();
    });
}

void wndGame::Event_Close()
{
    if (ssGame_->isRunning)
        ssGame_->EndGame(true, QString());
}

void wndGame::Event_Deactivate()
{
    // A level already paused gets no second title when the focus goes.
    if (ssGame_->isRunning && !ssGame_->xLevelPaused)
        ssGame_->CreatePausedTitle();
}

void wndGame::Event_Resized()
{
    RepositionGameContent();
}

void wndGame::Event_Resizing()
{
    RepositionGameContent();
}

void wndGame::RepositionGameContent()
{
    // An 800 by 600 surface in a 1920 by 1080 window lands at (560, 240).
    ssGame_->move(StageGeometry::CentredOrigin(size(), ssGame_->size()));
}

// --- opening a level-set document ------------------------------------------------------------

bool wndGame::IsGameRunning() const
{
    return ssGame_->isRunning;
}

void wndGame::EndGameSilently()
{
    ssGame_->EndGame(true, QString());
}

void wndGame::LoadSettingsWithoutLevels()
{
    ssGame_->LoadSettings(false);
}

void wndGame::LoadLevelSetFromFile(const FolderItem& document)
{
    ssGame_->LoadLevelSetFromFile(document, true);
}

bool wndGame::HasLevels() const
{
    return !ssGame_->Levels().isEmpty();
}

void wndGame::ShowWindow()
{
    Show(true);
}

void wndGame::StartGame()
{
    ssGame_->StartGame();
    if (!ssGame_->isRunning)
        CloseLater();
}

void wndGame::CloseWindow()
{
    CloseLater();
}
