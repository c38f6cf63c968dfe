// The software-update page: what it shows of the last check, its start-up box, "Check Now",
// and the looks an update check gives it, driven by a checker that reports to the update
// check's status as the program's own does.
#include "FakeUpdateChecker.h"
#include "PreferencesFixture.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "files/XMLExtension.h"
#include "platform/DateSeconds.h"
#include "prefs/ccSoftwareUpdate.h"
#include "prefs/wndPreferences.h"
#include "support/LogCapture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

namespace {

using SoftwareUpdatePage = PreferencesFixture;

// The picture is taken from the screen, not rendered from the widget, so it holds what was really
// drawn. It covers the whole top-level window even when a child is passed, and positions in it
// count from the window's corner.
QImage ScreenOf(QWidget& widget)
{
    return widget.screen()->grabWindow(widget.window()->winId()).toImage();
}

// The window's pixels once it has drawn itself: two grabs in a row show the same (or as they
// are when they have not come to rest within the time).
QImage SettledScreenOf(QWidget& widget)
{
    QImage last = ScreenOf(widget);
    QImage now;
    (void)QTest::qWaitFor([&] {
        // Each turn compares a new grab with the one before and then keeps the new one, so a slow
        // change only prolongs the wait. If 5 seconds pass without two equal grabs, the latest is
        // returned all the same.
        now = ScreenOf(widget);
        const bool same = now == last;
        last = now;
        return same;
    }, 5000);
    return now;
}

// The share of pixels in the area of the window that differ between the two pictures.
double Changed(const QImage& a, const QImage& b, const QRect& area)
{
    // The area has to lie within both pictures and must not be empty, since its size is the
    // divisor below. QRect's bottom and right are the last row and column inside it, hence the
    // comparisons with <=.
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return double(changed) / (area.width() * area.height());
}

// If no window opens, the null pointer is passed on, so callers assert on the result before they
// touch the pane.
wndPreferences* OpenOnUpdatePage()
{
    wndPreferences* window = PreferencesFixture::OpenPreferences();
    if (window)
        window->ChangeTitle(wndPreferences::SoftwareUpdatePage, true);
    return window;
}

TEST_F(SoftwareUpdatePage, WhatTheLastCheckLeftIsShown)
{
    const QDateTime moment(QDate(2026, 12, 3), QTime(14, 5));
    struct Case {
        std::optional<QString> message;
        std::optional<double> lastCheck;
        QString shownMessage;
        QString shownDate;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "Not checked.", "Never"},
        // A first check that failed stored its message and no time.
        {QStringLiteral("Error: Connection refused"), std::nullopt, "Error: Connection refused", "Never"},
        {QStringLiteral("No updates are available."), double(DateSeconds::TotalSeconds(moment)),
         "No updates are available.", XMLExtension::NiceDateZRQ(moment, true)},
        {QStringLiteral("x"), 0.0, "x", "Never"},
    };
    // Both settings are written in every round because the store is shared. A missing message is
    // written as a null string and shows as "Not checked."; a time of 0 counts as no check and
    // shows as "Never", not as the date that zero seconds would stand for.
    for (const Case& c : cases) {
        Prefs::SoftwareUpdateLastMsg.Write(c.message.value_or(QString()));
        if (c.lastCheck)
            Prefs::SoftwareUpdateLastCheck.Write(*c.lastCheck);
        else
            CorePreferences::SetPrefsValue(Prefs::SoftwareUpdateLastCheck.Key(), 0.0, true);
        wndPreferences* window = OpenOnUpdatePage();
        ASSERT_NE(window, nullptr);
        ccSoftwareUpdate& pane = window->ccSoftwareUpdate1();
        EXPECT_EQ(pane.lblLastThisCheck()->text(), c.shownMessage);
        EXPECT_EQ(pane.lblLastChecked()->text(), c.shownDate);
        EXPECT_TRUE(pane.lblLastChecked()->isVisible());
        EXPECT_FALSE(pane.progUpdates()->isVisible());
        EXPECT_TRUE(pane.btnUpdateCheck()->isEnabled());
        // The pane is filled when its window is made, so the next round needs a new window to show
        // its own values.
        DeletePreferencesWindows();
    }
}

TEST_F(SoftwareUpdatePage, TheDescriptionNamesTheProductAndFillingTwiceChangesNothing)
{
    wndPreferences* window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    ccSoftwareUpdate& pane = window->ccSoftwareUpdate1();
    const QString text = pane.lblDescription()->text();
    EXPECT_TRUE(text.contains("new and updated versions of Tolvane by requesting")) << text.toStdString();
    EXPECT_FALSE(text.contains("[PRODUCT_NAME]"));
    // The flag is set before the call to tell apart two ways of ending it: LoadSettings has to put
    // back the value it found, here true, and not simply clear the flag.
    pane.assigningValues = true;
    pane.LoadSettings();
    EXPECT_EQ(pane.lblDescription()->text(), text);
    EXPECT_TRUE(pane.assigningValues) << "left as it was found";
    pane.assigningValues = false;
    EXPECT_EQ(pane.height(), 215);
    EXPECT_EQ(pane.lblBigInfo(1)->text(), "Last check:");
    EXPECT_EQ(pane.lblBigInfo(0), nullptr);
}

TEST_F(SoftwareUpdatePage, TheStartUpBoxWritesItsKeyAtOnce)
{
    // A known start: the first click then has to turn the setting on and the second to turn it off
    // again. Both are read while the window is still open, so nothing may wait for its closing.
    Prefs::CheckUpdatesAtStartup.Write(false);
    wndPreferences* window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    QCheckBox* box = window->ccSoftwareUpdate1().chkSUCheckAtStartup();
    EXPECT_FALSE(box->isChecked());
    Click(box);
    EXPECT_TRUE(Prefs::CheckUpdatesAtStartup.Read());
    Click(box);
    EXPECT_FALSE(Prefs::CheckUpdatesAtStartup.Read());
    // The update-available window's box sets this one: the key follows as well.
    box->setChecked(true);
    EXPECT_TRUE(Prefs::CheckUpdatesAtStartup.Read());
}

TEST_F(SoftwareUpdatePage, TheButtonStaysCentredWhateverTheWidth)
{
    // The pane stands alone here, without the preferences window, whose size is fixed and would
    // not allow these widths.
    ccSoftwareUpdate pane;
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    EXPECT_EQ(pane.btnUpdateCheck()->x(), 185);
    for (int width : {481, 300, 700, 111}) {
        pane.resize(width, 215);
        // Work that the resize has put off to the event loop is done before the button's place is
        // read.
        QCoreApplication::sendPostedEvents();
        // Halves are cut off, not rounded: a width of 481 gives 185.5 and so 185, and 111 gives
        // 0.5 and so 0. The even widths 300 and 700 give 95 and 295 exactly.
        const int expected = static_cast<int>((width - 110) / 2.0);
        EXPECT_EQ(pane.btnUpdateCheck()->geometry(), QRect(expected, 104, 110, 20)) << width;
    }
}

TEST_F(SoftwareUpdatePage, CheckNowFollowsACheckToItsAnswer)
{
    FakeUpdateChecker checker;
    wndPreferences* window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    ccSoftwareUpdate& pane = window->ccSoftwareUpdate1();
    // The picture to compare with is taken once the window has come to rest; drawing still going
    // on would otherwise count as a change made by the check.
    const QImage idle = SettledScreenOf(*window);
    // The bar's place is known even while it is hidden. It is turned from the pane's coordinates
    // into the window's, because the grabbed pictures start at the window's corner.
    const QRect dateRow(pane.mapTo(window, pane.progUpdates()->geometry().topLeft()), pane.progUpdates()->size());

    Click(pane.btnUpdateCheck());
    ASSERT_EQ(checker.requests, QList<bool>({true})) << "an interactive check";
    EXPECT_EQ(pane.lblLastThisCheck()->text(), "Checking...");
    EXPECT_FALSE(pane.lblLastChecked()->isVisible());
    EXPECT_TRUE(pane.progUpdates()->isVisible());
    EXPECT_FALSE(pane.btnUpdateCheck()->isEnabled());
    // A click on the disabled button asks for nothing.
    Click(pane.btnUpdateCheck());
    EXPECT_EQ(checker.requests.size(), 1);

    // 512 of 1024 is half, shown as 50 on the bar.
    checker.Progress(512, 1024);
    EXPECT_EQ(pane.progUpdates()->value(), 50);
    QImage half;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        half = ScreenOf(*window);
        return Changed(idle, half, dateRow) > 0.2;
    }, 5000)) << "a bar stands where the date was";

    // An answer of no given size: a bar without an end, moving by itself.
    checker.Progress(100, 0);
    // A range whose maximum equals its minimum of 0 makes a QProgressBar show itself as busy, with
    // no share done.
    EXPECT_EQ(pane.progUpdates()->maximum(), 0);
    EXPECT_EQ(pane.progUpdates()->value(), 0);
    QImage busy1;
    // The wait ends at the first picture that differs from the half-full bar. That picture is then
    // the start for the next wait, where any further change can only come from the bar moving.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        busy1 = ScreenOf(*window);
        return Changed(half, busy1, dateRow) > 0.0;
    }, 5000)) << "the bar without an end replaces the half-full one";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Changed(busy1, ScreenOf(*window), dateRow) > 0.0; }, 5000))
        << "the indeterminate bar moves";

    // Error 102 changes nothing.
    checker.Fail(102, "closed");
    EXPECT_EQ(pane.lblLastThisCheck()->text(), "Checking...");
    EXPECT_FALSE(pane.btnUpdateCheck()->isEnabled());

    // The moment is kept in a variable, so that the shown date is compared with exactly the one
    // the checker reported, in this window and in the next.
    const QDateTime moment = QDateTime::currentDateTime();
    checker.Complete(QStringLiteral("No updates are available."), moment);
    EXPECT_EQ(pane.lblLastThisCheck()->text(), "No updates are available.");
    EXPECT_EQ(pane.lblLastChecked()->text(), XMLExtension::NiceDateZRQ(moment, true));
    EXPECT_TRUE(pane.lblLastChecked()->isVisible());
    EXPECT_FALSE(pane.progUpdates()->isVisible());
    EXPECT_TRUE(pane.btnUpdateCheck()->isEnabled());

    // The next window shows what the check stored.
    DeletePreferencesWindows();
    window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ccSoftwareUpdate1().lblLastThisCheck()->text(), "No updates are available.");
    EXPECT_EQ(window->ccSoftwareUpdate1().lblLastChecked()->text(), XMLExtension::NiceDateZRQ(moment, true));
}

TEST_F(SoftwareUpdatePage, AFailedCheckKeepsTheDateOfTheLastOneThatWorked)
{
    const QDateTime earlier(QDate(2026, 11, 1), QTime(9, 30));
    Prefs::SoftwareUpdateLastCheck.Write(double(DateSeconds::TotalSeconds(earlier)));
    FakeUpdateChecker checker;
    wndPreferences* window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    ccSoftwareUpdate& pane = window->ccSoftwareUpdate1();
    Click(pane.btnUpdateCheck());
    // Of a message with several lines only the first is shown, after "Error: ". The failure leaves
    // the stored time alone, so the date row goes back to the earlier check.
    checker.Fail(100, "Connection refused\nmore detail");
    EXPECT_EQ(pane.lblLastThisCheck()->text(), "Error: Connection refused");
    EXPECT_EQ(pane.lblLastChecked()->text(), XMLExtension::NiceDateZRQ(earlier, true));
    EXPECT_TRUE(pane.lblLastChecked()->isVisible());
    EXPECT_FALSE(pane.progUpdates()->isVisible());
    EXPECT_TRUE(pane.btnUpdateCheck()->isEnabled());
}

TEST_F(SoftwareUpdatePage, EveryOpenPaneFollowsTheCheck)
{
    FakeUpdateChecker checker;
    wndPreferences* window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    // A second window, as the update checker may meet one (the opener itself never makes it).
    wndPreferences* second = wndPreferences::Make();
    // Make alone does not go through the opener, so the update page of this window is filled by
    // hand before the check begins.
    second->LoadSoftwareUpdateSettings();
    Click(window->ccSoftwareUpdate1().btnUpdateCheck());
    for (wndPreferences* each : {window, second}) {
        EXPECT_EQ(each->ccSoftwareUpdate1().lblLastThisCheck()->text(), "Checking...");
        EXPECT_FALSE(each->ccSoftwareUpdate1().btnUpdateCheck()->isEnabled());
    }
    // This window was made by the test and is deleted by it; the first one is left to the fixture.
    delete second;
}

TEST_F(SoftwareUpdatePage, AWindowOpenedWhileACheckRunsShowsItAndItsEnd)
{
    FakeUpdateChecker checker;
    wndPreferences* window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    Click(window->ccSoftwareUpdate1().btnUpdateCheck());
    checker.Progress(256, 1024);
    // Only the window goes; the checker lives on and its check is still running.
    DeletePreferencesWindows();

    window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    ccSoftwareUpdate& pane = window->ccSoftwareUpdate1();
    EXPECT_EQ(pane.lblLastThisCheck()->text(), "Checking...");
    EXPECT_TRUE(pane.progUpdates()->isVisible());
    // 256 of 1024 is 25 in a hundred. The progress was reported to the earlier window, so the new
    // one must have taken it from the state of the check and not from a fresh report.
    EXPECT_EQ(pane.progUpdates()->value(), 25);
    EXPECT_FALSE(pane.lblLastChecked()->isVisible());
    EXPECT_FALSE(pane.btnUpdateCheck()->isEnabled());
    Click(pane.btnUpdateCheck());
    EXPECT_EQ(checker.requests.size(), 1) << "the running check is not asked for again";

    const QDateTime moment = QDateTime::currentDateTime();
    // The answer has to reach the pane made during the check, although the click that began it was
    // on a pane that no longer exists.
    checker.Complete(QStringLiteral("No updates are available."), moment);
    EXPECT_EQ(pane.lblLastThisCheck()->text(), "No updates are available.");
    EXPECT_EQ(pane.lblLastChecked()->text(), XMLExtension::NiceDateZRQ(moment, true));
    EXPECT_TRUE(pane.lblLastChecked()->isVisible());
    EXPECT_FALSE(pane.progUpdates()->isVisible());
    EXPECT_TRUE(pane.btnUpdateCheck()->isEnabled());
}

TEST_F(SoftwareUpdatePage, WithoutACheckerCheckNowOnlyLogs)
{
    wndPreferences* window = OpenOnUpdatePage();
    ASSERT_NE(window, nullptr);
    ccSoftwareUpdate& pane = window->ccSoftwareUpdate1();
    // No FakeUpdateChecker is made in this test, so the click finds nobody to ask. The pane must
    // not change to its checking look, since no answer would ever come to end it.
    LogCapture log;
    Click(pane.btnUpdateCheck());
    EXPECT_TRUE(log.Contains("No update check can be started."));
    EXPECT_TRUE(pane.btnUpdateCheck()->isEnabled());
    EXPECT_EQ(pane.lblLastThisCheck()->text(), "Not checked.");
    EXPECT_FALSE(IsStored(Prefs::SoftwareUpdateLastCheck.Key()));
}

}  // namespace
