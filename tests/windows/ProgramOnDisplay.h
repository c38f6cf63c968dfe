#pragma once

// The real program from the build tree, on an X display of the test's own with a window
// manager, driven from outside as a player would (XTest keys and clicks through xdotool) and
// photographed (ImageMagick's import; the pictures are kept in the build tree's "screenshots"
// folder): what the screen shows of the game, and the player's steps.

#include "support/PrivateDisplay.h"
#include "ProgramOnDisplayTest.h"
#include "ProgramRun.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// --- what the screen shows -------------------------------------------------------------------

// The top-left corner of the 800 by 600 stage, centred on the screen.
QPoint StageOrigin();
// Whether the title window's picture fills the stage.
bool TitleWindowShown(const QImage& screen);
// The game's banners across the middle of the stage: white text on a plain colour.
inline const QColor kLevelTitleFill{0, 150, 0};
inline const QColor kCrashFill{200, 0, 0};
// Whether a banner of that colour shows (a level's title when none is named).
bool BannerShown(const QImage& screen, QPoint stage, const QColor& fill = kLevelTitleFill);
// The share of the pixels inside the area that differ between the two pictures.
double ChangedShare(const QImage& a, const QImage& b, const QRect& area);
// Pixels dark (text) in the picture that were light in the earlier one.
int NewInk(const QImage& now, const QImage& before);

// --- playing ---------------------------------------------------------------------------------

// A level-set file among the test fixtures.
QString LevelFixture(const char* name);
// Starts the program with the arguments and waits until it shows a window.
bool StartProgram(ProgramRun& program, const PrivateDisplay& display, const QStringList& arguments = {});
// Waits until the title window's picture fills the stage, and gives the window the focus.
bool WaitForTitleWindow(const PrivateDisplay& display);

// The program's visible windows (menus that are open among them), found by its window class.
QStringList ProgramWindows(const PrivateDisplay& display);
// The program's windows on the screen that fill it: the title window and a game window. (A
// game window cannot be found by its title, which shows the mouse while a game runs.)
QStringList FullScreenWindows(const PrivateDisplay& display);
// Where a window's content area stands on the screen (the X server's own answer: the window
// manager's frame around it does not count).
QPoint ContentOrigin(const PrivateDisplay& display, const QString& window);
// The window's own picture, as the window system has it (wherever the window stands), kept in
// the screenshots folder under the name.
QImage WindowPicture(const PrivateDisplay& display, const QString& window, const QString& name);
// The program's message boxes on the screen: its windows without a title of their own that
// are smaller than the stage (the title and game windows never are, even before they fill the
// screen). WindowsNamed does not find them.
QStringList MessageBoxes(const PrivateDisplay& display);
// Waits for a message box, photographs the screen under the name and answers the box with its
// default button. False when none came or it stayed.
bool AnswerMessage(const PrivateDisplay& display, const QString& screenshotName, int milliseconds = 20000);
// Presses the key, for a few frames each time, until the level title banner is shown (or
// gone); false when it never came to that.
bool HoldUntilBanner(const PrivateDisplay& display, const QString& key, bool bannerWanted);
// Waits until the game shows a level's title on the stage.
bool WaitForBanner(const PrivateDisplay& display, int milliseconds = 20000);
// Waits for the name dialog of a new high score, photographs it, types the name and adds it;
// then waits for the high-score list and photographs it.
bool EnterHighScoreName(const PrivateDisplay& display, const QString& name, const QString& screenshotPrefix);
// Presses the title window's Exit button.
void ClickExit(const PrivateDisplay& display);
