#pragma once

#include "dialogs/PreferencesWindow.h"

#include <QString>

// The openers behind the application's menu items: the about box, the preferences window,
// the release notes and the special characters.
namespace GlobalMethods {

// Brings forward the open about box, or makes and shows a new one; with bringAllToFront every
// window of the program comes in front of other programs' windows too.
void ShowAboutWindow(bool bringAllToFront);

// Brings forward the open preferences window (nothing is reloaded), or makes, fills and shows
// a new one on the pane shown last (made by WindowServices::MakePreferencesWindow). Does nothing
// until a maker is installed.
void ShowPreferencesWindow(bool bringAllToFront);
// The pane a new preferences window opens on: the one shown last, limited to the panes of a
// page panel of pageCount pages (the last page is not a pane).
int PreferencesPaneToShow(int lastPanel, int pageCount);

// Opens an address (a web page or a local file's URL) in the user's browser or file opener.
// When none can be started the user is told the address, to open it by hand; false then.
bool OpenAddress(const QString& url);
// The text shown when no browser or opener starts: it names the address (a local file by its
// path).
QString NoOpenerMessage(const QString& url);

// Opens the shipped release notes in the user's browser, or says that they are missing.
void ShowReleaseNotes();
// The text shown when the release notes are missing.
QString MissingReleaseNotesMessage();

// The system's character palette. The desktops this program runs on have none that a program
// can bring up, and start-up hides the menu item that asks for it, so this does nothing.
void ShowSpecialCharacters();

}  // namespace GlobalMethods
