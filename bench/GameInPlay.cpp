/*
 * Brings up the real game window and steps it into a running level, stopping at the first step
 * that fails. A failed step leaves its reason in failure_ and the later ones undone, so no level
 * is set up then. The surface is obtained from the window, which the destructor deletes.
 */
#include "GameInPlay.h"

#include "game/TolvaneSS.h"
#include "windows/wndGame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

GameInPlay::GameInPlay(const LevelPick& pick, int settleMs) : window_(new wndGame)
{
    window_->Constructor();
    window_->Show(true);
    if (!QTest::qWaitForWindowExposed(window_)) {
        failure_ = QStringLiteral("the game window did not appear");
        return;
    }
    surface_ = window_->ssGame();
    surface_->LoadSettings(true);
    surface_->StartGame();
    if (!surface_->isRunning) {
        failure_ = QStringLiteral("the game did not start");
        return;
    }
    surface_->SetupLevel(pick(*surface_));
    // Invulnerable, so that the planes cannot end the game in the middle of a measurement.
    surface_->bGodMode = 1000000;
    Key(surface_, Qt::Key_Return, true);
    // The wait runs the event loop, so the game's timers can fire while Return is still down.
    QTest::qWait(100);
    Key(surface_, Qt::Key_Return, false);
    QTest::qWait(settleMs);
}

GameInPlay::~GameInPlay()
{
    delete window_;
}

void GameInPlay::Key(QWidget* target, int key, bool down)
{
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
