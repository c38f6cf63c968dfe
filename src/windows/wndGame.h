#pragma once

#include "windows/GameDocumentWindow.h"
#include "windowing/WindowZRQ.h"

class TolvaneSS;

// The full-screen window of one game: it holds the game surface ssGame, centred on black. Its
// life follows its game: it closes when the game stops, ends a running game without a word
// when the player closes it, and pauses the game when it loses the focus.
class wndGame : public WindowZRQ, public GameDocumentWindow {
    Q_OBJECT
public:
    wndGame();
    ~wndGame() override;

    TolvaneSS* ssGame() const { return ssGame_; }

    // Centres the surface in the window.
    void RepositionGameContent();

    // Hides the window at once and closes it once the event loop is back and no frame of the
    // surface is under way: the request may come from inside a frame, which must not lose its
    // surface. A window already closing stays closing once.
    void CloseLater();

    // Opening a level-set document.
    bool IsGameRunning() const override;
    void EndGameSilently() override;
    void LoadSettingsWithoutLevels() override;
    void LoadLevelSetFromFile(const FolderItem& document) override;
    bool HasLevels() const override;
    void ShowWindow() override;
    // Starts the game; a game that cannot start leaves nothing to show, and the window goes
    // as it would at the end of a game.
    void StartGame() override;
    void CloseWindow() override;

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

    void Event_Open() override;
    void Event_Deactivate() override;
    void Event_Close() override;
    void Event_Resized() override;
    void Event_Resizing() override;

private:
    void _CreateControls0();
    void ssGame_GameStateChanged(TolvaneSS* surface);

    TolvaneSS* ssGame_ = nullptr;
    bool closeRequested_ = false;
};
