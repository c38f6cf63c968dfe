#pragma once

#include "windowing/WindowZRQ.h"

#include <functional>

class ButtonCanvasZRQ;
class MoviePlayer;
class QKeyEvent;
class QMenuBar;

// The title window: full screen on black, the title picture centred, and the 800 x 600 stage
// with the High Scores, Start Game and Exit picture buttons along its bottom edge. It owns the
// hidden, looping player of the title music. Closing it, or Exit, quits the program.
class wndMain : public WindowZRQ {
    Q_OBJECT
public:
    wndMain();
    ~wndMain() override;

    MoviePlayer* movMusic() const { return movMusic_; }
    QWidget* cvsMain() const { return cvsMain_; }
    ButtonCanvasZRQ* cvsExit() const { return cvsExit_; }
    ButtonCanvasZRQ* cvsStartGame() const { return cvsStartGame_; }
    ButtonCanvasZRQ* cvsHighScores() const { return cvsHighScores_; }

    // Centres the stage (and the buttons on it) in the window.
    void RepositionGameContent();

    // Runs the step once the window's first frame has been drawn and handed to the screen (the
    // event loop's next turn after it), so that work the title does not show waits until the
    // title is there. A window that is not drawn within kFirstFrameLatestMs (none on a screen)
    // runs it then. The step runs once; a later call replaces a step that has not run.
    void AfterFirstFrame(std::function<void()> step);
    static constexpr int kFirstFrameLatestMs = 1000;

    bool _FileNewGame_Action();
    bool _FileLoadAlternativeLevels_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void Event_Resized() override;
    void Event_Resizing() override;
    void Event_Moved() override;
    void Event_Paint(QPainter& g) override;
    // Shows the menu bar once the window itself is on its way to the screen (RevealMenuBar).
    void setVisible(bool visible) override;
    // Every key that reaches the window is consumed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The menu bar is laid out only after the window has been handed to the window manager:
    // its font is still being loaded when the window is shown at start, and the window manager
    // maps the window meanwhile. It is there before the window's first frame.
    void RevealMenuBar();
    void _CreateControls0();
    ButtonCanvasZRQ* CreateButton(const char* name, int tabIndex);
    // Hands a change of the title music to CoreEngine::LoadMusic when this window plays it.
    void FollowTitleMusic(bool stopOnly);
    void RunAfterFirstFrame();

    void cvsExit_MouseEnter(ButtonCanvasZRQ* button);
    void cvsExit_AskForIcons(ButtonCanvasZRQ* button);
    void cvsExit_Action(ButtonCanvasZRQ* button, int x, int y);
    void cvsStartGame_AskForIcons(ButtonCanvasZRQ* button);
    void cvsStartGame_MouseEnter(ButtonCanvasZRQ* button);
    void cvsStartGame_Action(ButtonCanvasZRQ* button, int x, int y);
    void cvsHighScores_AskForIcons(ButtonCanvasZRQ* button);
    void cvsHighScores_Action(ButtonCanvasZRQ* button, int x, int y);
    void cvsHighScores_MouseEnter(ButtonCanvasZRQ* button);

    MoviePlayer* movMusic_ = nullptr;
    QWidget* cvsMain_ = nullptr;
    ButtonCanvasZRQ* cvsExit_ = nullptr;
    ButtonCanvasZRQ* cvsStartGame_ = nullptr;
    ButtonCanvasZRQ* cvsHighScores_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::function<void()> afterFirstFrame_;
};
