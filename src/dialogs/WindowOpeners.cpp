/*
 * Opens the about box, the preferences window and addresses for the menu. Both windows follow one
 * pattern: an open one is reused as it is, otherwise a new one is made, prepared and then shown.
 * Having no way to make a preferences window ends in a log line, while missing release notes or a
 * missing opener end in a message box.
 */
#include "dialogs/WindowOpeners.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "dialogs/WindowMenu.h"
#include "dialogs/WindowServices.h"
#include "dialogs/wndAbout.h"
#include "platform/FolderItemExtension.h"
#include "platform/SystemLog.h"
#include "platform/UrlOpener.h"
#include "platform/WindowList.h"
#include "common/WindowPrefs.h"
#include "windowing/WindowZRQ.h"

#include <QStackedWidget>
#include <QUrl>
#include <algorithm>

namespace GlobalMethods {
namespace {

void ShowInFront(WindowZRQ& window, bool bringAllToFront)
{
    window.Show(true);
    if (bringAllToFront)
        BringAllWindowsToFront();
}

}  // namespace

void ShowAboutWindow(bool bringAllToFront)
{
    if (wndAbout* open = WindowList::FirstOpenOf<wndAbout>()) {
        ShowInFront(*open, bringAllToFront);
        return;
    }
    auto* about = new wndAbout;  // deletes itself when it closes
    about->Constructor();
    ShowInFront(*about, bringAllToFront);
}

int PreferencesPaneToShow(int lastPanel, int pageCount)
{
    // With 5 pages the last pane is 3: a saved 7 gives 3, and -1 gives 0. The outer max also
    // covers a missing panel, where 0 pages would give -2.
    return std::max(std::min(lastPanel, pageCount - 2), 0);
}

void ShowPreferencesWindow(bool bringAllToFront)
{
    if (auto* open = WindowList::FirstOpenOf<PreferencesWindow>()) {
        ShowInFront(open->Window(), bringAllToFront);
        return;
    }
    const PreferencesWindowMaker make = WindowServices::Installed().MakePreferencesWindow;
    if (!make) {
        SystemLog::Write(QStringLiteral("No preferences window can be made."));
        return;
    }
    // The saved values are copied before the window exists, so nothing that making or filling it
    // does to the preferences can change the pane chosen.
    const WindowPrefs saved = Prefs::WindowPreferences.Read();
    PreferencesWindow* prefs = make();
    if (!prefs) {
        SystemLog::Write(QStringLiteral("No preferences window can be made."));
        return;
    }
    prefs->ToolbarInitialize();
    prefs->LoadSoftwareUpdateSettings();
    prefs->LoadDebugSettings();
    prefs->ConfigureControls();
    QStackedWidget* pages = prefs->panMain();
    prefs->ChangeTitle(PreferencesPaneToShow(saved.LastPanel, pages ? pages->count() : 0), false, true);
    WindowZRQ& window = prefs->Window();
    // This is set before Show, so the window is already unlisted when a menu pass can first see it
    // as visible.
    window.IncludeInWindowMenu = false;
    // Title bars here have no toolbar button to hide.
    window.Show(true);
    if (pages)
        pages->update();
    if (bringAllToFront)
        BringAllWindowsToFront();
}

QString MissingReleaseNotesMessage()
{
    return QStringLiteral("Failed to locate the release notes for this product.\n\n"
                          "Please redownload and install this application. If the problem persists, please "
                          "contact Pelmar Software.");
}

void ShowReleaseNotes()
{
    const FolderItemRef notes =
        FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("HTML"), QStringLiteral("releasenotes.html")});
    // The lookup may give nothing or an item that does not exist; both count as missing.
    if (!notes || !notes->Exists()) {
        MsgBoxZRQ(MissingReleaseNotesMessage(), false, true);
        return;
    }
    // The result can be ignored, because OpenAddress has already told the user when it fails.
    OpenAddress(QUrl::fromLocalFile(notes->NativePath()).toString());
}

QString NoOpenerMessage(const QString& url)
{
    const QUrl address(url);
    // A file URL is shown as a plain path; a web address stays exactly as given.
    const QString shown = address.isLocalFile() ? address.toLocalFile() : url;
    return QStringLiteral("The page could not be opened.\n\n"
                          "No web browser or file opener could be started on this computer. To see the page, "
                          "open this address yourself:\n\n") +
           shown;
}

bool OpenAddress(const QString& url)
{
    if (UrlOpener::ShowURL(url))
        return true;
    MsgBoxZRQ(NoOpenerMessage(url), false, false);
    return false;
}

void ShowSpecialCharacters()
{
    // Nothing to bring up: see the header.
}

}  // namespace GlobalMethods
