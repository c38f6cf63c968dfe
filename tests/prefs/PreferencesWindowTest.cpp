// The preferences window as Edit > Preferences... opens it: one window, its toolbar pages and
// the height of each, the animated change between pages, the page it opens on, and the record
// it stores when it closes.
#include "PreferencesFixture.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "dialogs/ToolButton.h"
#include "dialogs/WindowOpeners.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "prefs/TimerChangePaneCheck.h"
#include "prefs/ccDebugSettings.h"
#include "prefs/ccSoftwareUpdate.h"
#include "prefs/toolPreferences.h"
#include "prefs/wndPreferences.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "windows/GameWindowsFixture.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using PreferencesWindow = PreferencesFixture;

// The toolbar's button widget of an item, to be clicked as the user does.
QToolButton* ButtonOf(wndPreferences& window, const QString& name)
{
    // Items are matched by object name, the same name that ItemNames and PushedItem report, so a
    // string such as btnDebug serves all three helpers.
    for (int i = 0; i < window.xToolbar()->Count(); ++i) {
        QAction* item = window.xToolbar()->Item(i);
        if (item->objectName() == name)
            return qobject_cast<QToolButton*>(window.xToolbar()->widgetForAction(item));
    }
    // A name the toolbar does not hold ends here, and an item whose widget is no QToolButton gives
    // nullptr as well through the cast. Where a button may be missing, assert on the result before
    // clicking it.
    return nullptr;
}

QStringList ItemNames(wndPreferences& window)
{
    QStringList names;
    for (int i = 0; i < window.xToolbar()->Count(); ++i)
        names.append(window.xToolbar()->Item(i)->objectName());
    return names;
}

// The names of all checked items are run together without a separator. A test that compares the
// result with one name therefore also fails when two buttons are pushed at once: btnGeneral and
// btnDebug would give "btnGeneralbtnDebug". An empty string means that no button is pushed.
QString PushedItem(wndPreferences& window)
{
    QString pushed;
    for (int i = 0; i < window.xToolbar()->Count(); ++i)
        if (window.xToolbar()->Item(i)->isChecked())
            pushed += window.xToolbar()->Item(i)->objectName();
    return pushed;
}

// The record is written as a raw dictionary with LastPanel alone, not through a window, so that a
// test can store page numbers no window would leave behind, such as 5 or -1.
void SaveLastPanel(int lastPanel)
{
    CorePreferences::SetPrefsDictionaryValue(Prefs::WindowPreferences.Key(),
                                             QVariantMap{{QStringLiteral("LastPanel"), lastPanel}});
}

// Notes the page the panel shows whenever the window changes size.
class PageDuringResize : public QObject {
public:
    // A QObject takes its event filters with it when it is destroyed, so a watcher on the stack
    // stops noting at the end of its scope. The window has to live as long as the watcher, which
    // keeps only a reference.
    explicit PageDuringResize(wndPreferences& window) : window_(window) { window.installEventFilter(this); }
    QList<int> pages;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            pages.append(window_.panMain()->currentIndex());
        // False passes the event on to the window, which still has to lay itself out at the new
        // size; true would swallow the resize and change what is being tested.
        return false;
    }

private:
    wndPreferences& window_;
};

TEST_F(PreferencesWindow, EachPageHasItsTitleButtonAndHeight)
{
    SetDebugging(true);
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ItemNames(*window), QStringList({"btnGeneral", "btnSoftwareUpdate", "btnDebug"}));
    // One page more than there are buttons: the blank page, which is shown only while the height
    // changes, has no toolbar item.
    EXPECT_EQ(window->panMain()->count(), 4);

    struct Case {
        const char* button;
        int page;
        const char* title;
        int contentHeight;
    };
    // The debug page first: the change to it and back are the largest.
    const Case cases[] = {
        {"btnDebug", 2, "Debug", 441},
        {"btnSoftwareUpdate", 1, "Software Update", 215},
        {"btnGeneral", 0, "General", 173},
        {"btnDebug", 2, "Debug", 441},
    };
    EXPECT_EQ(window->windowTitle(), "General");
    EXPECT_EQ(window->ContentHeight(), 173) << "first shown at its page's height, never 431";
    // From the 173 of the General page the rounds change the height by +268, -226, -42 and +268,
    // so both growing and shrinking are covered, and the Debug page is reached from the same start
    // twice.
    for (const Case& c : cases) {
        QToolButton* button = ButtonOf(*window, c.button);
        ASSERT_NE(button, nullptr) << c.button;
        Click(button);
        // While the height changes the panel stands on the blank page, and the wanted page takes
        // its place at the end. Waiting for the page's index therefore also waits for the heights
        // that are compared below.
        EXPECT_TRUE(GameWindowsFixture::WaitFor([&] { return window->panMain()->currentIndex() == c.page; })) << c.button;
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(PushedItem(*window), c.button);
        EXPECT_EQ(window->ContentHeight(), c.contentHeight) << c.title;
        EXPECT_EQ(window->panMain()->height(), c.contentHeight) << c.title;
        EXPECT_EQ(window->Width(), 481);
    }
    EXPECT_EQ(window->ccSoftwareUpdate1().height(), 215);
    EXPECT_EQ(window->ccDebugSettings1().height(), 441) << "its own height, not the 431 it was placed with";
}

TEST_F(PreferencesWindow, AChangeOfHeightGlidesBehindTheBlankPage)
{
    SetDebugging(true);
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    // Installed only after the window is open, so that the changes of size made while opening,
    // with the General page shown, are not among the noted ones.
    PageDuringResize watch(*window);
    window->ChangeTitle(wndPreferences::DebugPage, true);
    // The call returns with the window at its new size and the page shown.
    EXPECT_EQ(window->ContentHeight(), 441);
    EXPECT_EQ(window->panMain()->currentIndex(), wndPreferences::DebugPage);
    // A plain jump from 173 to 441 could pass with a single resize event; at least three show that
    // there were steps in between. The count also keeps the next check from passing on an empty
    // list.
    ASSERT_GE(watch.pages.size(), 3) << "several frames of the animation";
    EXPECT_EQ(watch.pages.count(wndPreferences::BlankPage), watch.pages.size()) << "the blank page all the while";
    // The window keeps its fixed size afterwards.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

// Notes, whenever the window changes size, its new size and whether it was fixed at that moment.
class SizeChanges : public QObject {
public:
    explicit SizeChanges(QWidget& window) : window_(window) { window.installEventFilter(this); }
    struct Change {
        QSize size;
        bool fixed;
    };
    QList<Change> changes;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Both values are copied while the event is being delivered, because the window's limits
        // change again later. Equal minimum and maximum sizes are how a widget is held at a fixed
        // size, so the flag tells a step of the glide from the change that comes after it.
        if (event->type() == QEvent::Resize)
            changes.append({window_.size(), window_.minimumSize() == window_.maximumSize()});
        return false;
    }

private:
    QWidget& window_;
};

TEST_F(PreferencesWindow, TheGlidesLastChangeOfSizeComesOnceTheSizeIsFixedAgain)
{
    // A window manager drops the resize handle it gave the gliding window only at a change of
    // size that it sees after the window is fixed again.
    SetDebugging(true);
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    // The first round grows the window from 173 to 441, the second starts where that one ended and
    // shrinks it back, so the order of events is checked in both directions.
    for (const int page : {int(wndPreferences::DebugPage), int(wndPreferences::GeneralPage)}) {
        // Each round has a watcher of its own, gone at the end of the round. The last entry is
        // then the last change of this glide, and the checks do not see those of the round before.
        SizeChanges watch(*window);
        const int before = window->height();
        window->ChangeTitle(page, true);
        // Without a change of height there would be no glide, and the checks on its steps would
        // have nothing to look at.
        ASSERT_NE(window->height(), before) << page;
        ASSERT_GE(watch.changes.size(), 3) << page;
        EXPECT_EQ(watch.changes.last().size, window->size()) << page;
        EXPECT_TRUE(watch.changes.last().fixed) << page;
        // Every change but the last has to come while the window is free to be resized. With three
        // changes these are the entries 0 and 1; entry 2 is the fixed one checked above.
        for (qsizetype i = 0; i + 1 < watch.changes.size(); ++i)
            EXPECT_FALSE(watch.changes[i].fixed) << page << " change " << i << " glides";
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
    }
}

TEST_F(PreferencesWindow, TheShownPageOrOneOfTheSameHeightChangesAtOnce)
{
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    PageDuringResize watch(*window);
    // A title that belongs to no page is put in first. General is already the shown page, so only
    // a call that sets the title even without a change of page can bring it back.
    window->setWindowTitle("something else");
    window->ChangeTitle(wndPreferences::GeneralPage, true);
    EXPECT_EQ(window->windowTitle(), "General") << "the title and the button are set again";
    EXPECT_EQ(PushedItem(*window), "btnGeneral");
    EXPECT_TRUE(watch.pages.isEmpty()) << "no change of size";

    // The update pane made as high as the General page: the change shows no blank page.
    window->ccSoftwareUpdate1().resize(481, 173);
    window->ChangeTitle(wndPreferences::SoftwareUpdatePage, true);
    EXPECT_EQ(window->panMain()->currentIndex(), wndPreferences::SoftwareUpdatePage);
    EXPECT_TRUE(watch.pages.isEmpty());
    // The height is read from the pane at the moment of the change, not from a fixed number per
    // page: the update page is 173 high here, though it has 215 when its pane is left alone.
    EXPECT_EQ(window->ContentHeight(), 173);
}

TEST_F(PreferencesWindow, TheStoredPageIsLimitedToThePagesThereAre)
{
    struct Case {
        bool debugging;
        std::optional<int> lastPanel;
        int page;
        const char* title;
    };
    const Case cases[] = {
        {true, 5, 2, "Debug"},
        {true, -1, 0, "General"},
        {true, std::nullopt, 0, "General"},
        {true, 1, 1, "Software Update"},
        // The Debug page is not offered while debugging is off: General instead.
        {false, 2, 0, "General"},
        {false, 5, 0, "General"},
    };
    // With debugging on, 5 is cut down to 2, the last page with a button, and -1 is raised to 0.
    // With debugging off a number that is too high is not cut to the nearest page: 2 and 5 both
    // lead to General, not to Software Update.
    for (const Case& c : cases) {
        SetDebugging(c.debugging);
        // The store outlives the window of each round, so the key is set anew every time;
        // otherwise the round without a stored page would open on the one left by the round
        // before.
        if (c.lastPanel)
            SaveLastPanel(*c.lastPanel);
        else
            CorePreferences::SetPrefsDictionaryValue(Prefs::WindowPreferences.Key(), std::nullopt);
        // The capture has to be in place before the window opens, as the button of the first page
        // is pushed during opening.
        LogCapture log;
        wndPreferences* window = OpenPreferences();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->panMain()->currentIndex(), c.page) << c.lastPanel.value_or(-99);
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_FALSE(PushedItem(*window).isEmpty()) << "its button is pushed";
        EXPECT_FALSE(log.Contains("Failed to push toolbar button"));
        // The stored page matters only to a new window. Left open, this one would be handed back
        // by the next OpenPreferences, still on its old page.
        DeletePreferencesWindows();
    }
}

TEST_F(PreferencesWindow, OnlyOneWindowOpensAndItKeepsItsPage)
{
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    window->ChangeTitle(wndPreferences::SoftwareUpdatePage, true);
    // This text comes from no setting, so it serves as a marker: if opening again filled the pane
    // a second time, the stored message would replace it.
    window->ccSoftwareUpdate1().lblLastThisCheck()->setText("kept");
    EXPECT_EQ(OpenPreferences(), window);
    EXPECT_EQ(OpenPreferencesWindows().size(), 1);
    EXPECT_EQ(window->panMain()->currentIndex(), wndPreferences::SoftwareUpdatePage);
    EXPECT_EQ(window->ContentHeight(), 215);
    EXPECT_EQ(window->ccSoftwareUpdate1().lblLastThisCheck()->text(), "kept") << "nothing is filled again";
    EXPECT_FALSE(window->IncludeInWindowMenu) << "never listed in the Window menu";
}

TEST_F(PreferencesWindow, ThePanesOfPagesNotShownFollowTheWindowsActivation)
{
    SetDebugging(true);
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    window->ChangeTitle(wndPreferences::SoftwareUpdatePage, false);
    ASSERT_EQ(window->panMain()->currentIndex(), wndPreferences::SoftwareUpdatePage);
    ASSERT_FALSE(window->ccDebugSettings1().isVisible()) << "the Debug page is not shown";
    // The events are sent by hand, so the outcome does not depend on whether the desktop really
    // gives the window the focus. The three values include a change in each direction, whatever
    // state the panes began in.
    for (const bool active : {false, true, false}) {
        QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &event);
        EXPECT_EQ(window->ccSoftwareUpdate1().isActive, active);
        EXPECT_EQ(window->ccDebugSettings1().isActive, active) << "the pane of the page not shown";
    }
    DeletePreferencesWindows();
}

TEST_F(PreferencesWindow, OpeningWritesNothing)
{
    // Values of every page stored first, so that filling has something to write back.
    Prefs::ScoreGoal.Write(100.0);
    Prefs::MusicEnabled.Write(false);
    Prefs::CheckUpdatesAtStartup.Write(false);
    Prefs::ProxyEnabled.Write(true);
    Prefs::ProxyPort.Write(QStringLiteral("8080"));
    SetDebugging(true);
    // The file's bytes are compared as a whole, so even a write of unchanged values in another
    // order would be noticed. An empty file here would mean that the settings above never reached
    // the disk, and the comparison would prove little.
    const QByteArray before = UserFileBytes();
    ASSERT_FALSE(before.isEmpty());
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    // This wait is meant to run out. For 50 ms the event loop keeps turning, which gives a delayed
    // write the chance to happen; false means the bytes stayed the same throughout.
    EXPECT_FALSE(QTest::qWaitFor([&] { return UserFileBytes() != before; }, 50));

    // With an empty store, no file comes to be at all.
    DeletePreferencesWindows();
    // The order matters: the store is unloaded while its old folders still exist, and it is loaded
    // again only once the new, empty ones stand.
    CorePreferences::Unload();
    folders.reset();
    folders = std::make_unique<PreferenceFolders>();
    CorePreferences::Load();
    ASSERT_NE(OpenPreferences(), nullptr);
    EXPECT_FALSE(QTest::qWaitFor([&] { return !UserFileBytes().isEmpty(); }, 50));
}

TEST_F(PreferencesWindow, ClosingStoresTheRecordForTheNextWindow)
{
    SetDebugging(true);
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    window->ChangeTitle(wndPreferences::DebugPage, true);
    window->SetToolbarViewModeZRQ(2);
    window->close();
    // Closing leaves the deletion of the window to the event loop, so it is carried out here at
    // once. From this line on the old pointer must not be used; it is given a new window further
    // down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OpenPreferencesWindows().isEmpty());
    WindowPrefs record = Prefs::WindowPreferences.Read();
    EXPECT_EQ(record.LastPanel, 2);
    EXPECT_EQ(record.ToolbarViewMode, 2);
    EXPECT_TRUE(record.ToolbarVisible);

    window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->panMain()->currentIndex(), wndPreferences::DebugPage);
    EXPECT_EQ(window->ToolbarViewModeZRQ(), 2);
    // Page 0 is not stored, and a hidden toolbar is stored as hidden.
    window->ChangeTitle(wndPreferences::GeneralPage, true);
    // Taken while the toolbar still shows. Hiding it has to shorten the whole window and leave the
    // content at 173, so both heights are compared.
    const int withToolbar = window->Height();
    EXPECT_FALSE(window->_ViewHideShowToolbar_Action());
    EXPECT_EQ(window->ContentHeight(), 173) << "the page keeps its height";
    EXPECT_LT(window->Height(), withToolbar);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    record = Prefs::WindowPreferences.Read();
    EXPECT_EQ(record.LastPanel, 0);
    // Read answers 0 for a record that has no LastPanel as well, so only the raw dictionary can
    // tell that the entry was left out.
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue(Prefs::WindowPreferences.Key())->contains("LastPanel"));
    EXPECT_FALSE(record.ToolbarVisible);

    window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    // The record still says that the toolbar is hidden, as checked just above, yet opening does
    // not apply that entry.
    EXPECT_TRUE(window->xToolbar()->isVisible()) << "a new window always shows its toolbar";
    EXPECT_EQ(window->panMain()->currentIndex(), wndPreferences::GeneralPage);
}

TEST_F(PreferencesWindow, OnAFullDiskTheFileStaysAsItWasAndTheWindowGoesOn)
{
    FullDisk disk;
    CorePreferences::Unload();
    // The old folders go first: going, they give the store its default folders back.
    folders.reset();
    folders = std::make_unique<PreferenceFolders>(disk.Path());
    CorePreferences::Load();
    // Written while there is still room, so that a file with known content exists before the disk
    // fills up.
    Prefs::ScoreGoal.Write(70.0);
    const QByteArray before = UserFileBytes();
    ASSERT_FALSE(before.isEmpty());
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);

    LogCapture log;
    disk.Fill();
    Click(window->chkMilitary());
    window->ChangeTitle(wndPreferences::SoftwareUpdatePage, true);
    Click(window->ccSoftwareUpdate1().chkSUCheckAtStartup());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The writes fail on the store's writing thread; the event loop brings the news.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return log.Contains("Failed to synchronize preferences between RAM and disk."); }));
    EXPECT_EQ(UserFileBytes(), before) << "never half written";

    // With room again the next change is written, the ones before it with it.
    disk.MakeRoom();
    window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->chkMilitary()->isChecked()) << "the store kept the change meanwhile";
    Click(window->chkSoundEffects());
    // Unloading and loading drops the values held in memory. The reads that follow then show what
    // reached the disk, not what the store merely remembered.
    CorePreferences::Unload();
    CorePreferences::Load();
    EXPECT_TRUE(Prefs::MilitaryDropZone.Read());
    EXPECT_FALSE(Prefs::SoundEffectsEnabled.Read());
    // Page 1 was recorded when the window closed on the full disk; the later click on the sound
    // box carried it to the file together with the military setting.
    EXPECT_EQ(Prefs::WindowPreferences.Read().LastPanel, 1);
}

TEST_F(PreferencesWindow, TheViewMenuShowsAndHidesTheToolbar)
{
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    MenuItem* item = ViewHideShowToolbar();
    ASSERT_NE(item, nullptr);
    window->EnableMenuItems();
    // The item is named after what choosing it would do, not after the present state: "Hide
    // Toolbar" while the toolbar shows, "Show Toolbar" once it is gone.
    EXPECT_EQ(item->Text(), "Hide Toolbar");
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(window->MenuCommand(*item) == false) << "the handler answers False";
    EXPECT_FALSE(window->xToolbar()->isVisible());
    window->EnableMenuItems();
    EXPECT_EQ(item->Text(), "Show Toolbar");
    window->MenuCommand(*item);
    EXPECT_TRUE(window->xToolbar()->isVisible());
    EXPECT_EQ(window->ContentHeight(), 173);
}

TEST_F(PreferencesWindow, WithoutDebuggingThereIsNoDebugButton)
{
    // Debugging is not set here: the test relies on the fixture starting with it off.
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ItemNames(*window), QStringList({"btnGeneral", "btnSoftwareUpdate"}));
    Click(ButtonOf(*window, "btnSoftwareUpdate"));
    EXPECT_EQ(window->windowTitle(), "Software Update");
    Click(ButtonOf(*window, "btnGeneral"));
    EXPECT_EQ(window->windowTitle(), "General");
    EXPECT_EQ(window->ContentHeight(), 173);
}

TEST_F(PreferencesWindow, ThePageTimerShowsItsPageOnceTheWindowHasTheSize)
{
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    TimerChangePaneCheck* timer = window->tmrChangePaneCheck();
    EXPECT_EQ(timer->Mode(), 0) << "nothing starts it";
    EXPECT_EQ(timer->Period(), 50);
    timer->FinalWidth = window->Width();
    // One more than the window has, so the first call of the action finds the width right and the
    // height wrong. It has to leave the page and the timer's mode as they are, to try again later.
    timer->FinalHeight = window->Height() + 1;
    timer->DestinationPanel = 1;
    timer->SetMode(2);
    // The action is called directly and no event loop runs between the calls, so the outcome does
    // not hang on when the timer would fire by itself.
    window->tmrChangePaneCheck_Action(timer);
    EXPECT_EQ(window->panMain()->currentIndex(), 0) << "not at the size yet";
    EXPECT_EQ(timer->Mode(), 2);
    timer->FinalHeight = window->Height();
    window->tmrChangePaneCheck_Action(timer);
    EXPECT_EQ(window->panMain()->currentIndex(), 1);
    EXPECT_EQ(timer->Mode(), 0);
}

}  // namespace
