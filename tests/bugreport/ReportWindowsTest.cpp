// The two report windows and the report form in them, shown for real on the test display.
#include "ReportFormFixture.h"
#include "net/LocalHttpServer.h"

#include "bugreport/BugReporter.h"
#include "bugreport/BugReporterWindows.h"
#include "bugreport/ProgressWheel.h"
#include "bugreport/ThreadSystemReport.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/ccBugReporterSocket.h"
#include "bugreport/ccBugReporterTimer.h"
#include "bugreport/wndBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "common/GlobalMethods.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "controls/CanvasZRQ.h"
#include "controls/TextAreaUndo.h"
#include "controls/TextFieldUndo.h"
#include "support/CloseRequests.h"
#include "bugreport/ReportServices.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"
#include "app/Wiring.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <cstdio>

namespace {

// Windows delete themselves when they close; one a test leaves open goes with it.
template <class Window>
class OpenWindow {
public:
    // The window is created without a parent and held only through a QPointer, which does not own
    // it. Nothing here deletes it: closing is what frees it.
    OpenWindow() : window_(new Window) {}
    ~OpenWindow()
    {
        // The pointer is already null when the test itself closed the window, so close is called
        // only on a window that is still there.
        if (window_)
            window_->close();
        // Lets the events queued by the close run now, before the next test or the next round of a
        // loop builds its own windows.
        QCoreApplication::processEvents();
    }
    Window* operator->() const { return window_; }
    Window* get() const { return window_; }
    // Follows the window pointer without a check, so it may be called only while the window lives.
    // The reference it returns does not notice the deletion: a test that closes the window must be
    // done with it before the events run.
    ccBugReporter& Form() const { return *window_->myBugReporter(); }
    bool Gone() const { return window_.isNull(); }

    void ShowAndWait()
    {
        // A failed ASSERT leaves only this function, not the test that called it. The failure is
        // recorded and the caller goes on with its next line.
        window_->Show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }

private:
    // QPointer becomes null by itself when the window is destroyed. That is what Gone reports and
    // what keeps the destructor from closing a deleted window.
    QPointer<Window> window_;
};

// The crash handling and every service as the test program started with them, before and after.
class ResetBugReporter {
public:
    ResetBugReporter() { Reset(); }
    // Runs also when an ASSERT ends the test early, so changed services and crash handling do not
    // leak into the next test.
    ~ResetBugReporter() { Reset(); }

private:
    static void Reset()
    {
        BugReporter::Reset();
        Wiring::ResetForTests();
    }
};

}  // namespace

TEST(ReportWindows, BothAreBuiltHiddenWithTheFormInPlaceAndDifferOnlyInFrameAndCloseBox)
{
    OpenWindow<wndBugReporter> crash;
    OpenWindow<wndBugReporterInteractive> interactive;
    // Only the last two columns differ between the rows. Whatever the loop compares with a literal
    // has to hold for both windows.
    const struct {
        const char* name;
        WindowZRQ* window;
        ccBugReporter* form;
        int frame;
        bool closeBox;
    } cases[] = {
        {"crash window", crash.get(), &crash.Form(), WindowZRQ::MovableModalFrame, false},
        {"interactive window", interactive.get(), &interactive.Form(), WindowZRQ::DocumentFrame, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_EQ(c.window->windowTitle(), QStringLiteral("Report a Bug"));
        EXPECT_EQ(c.window->size(), QSize(523, 499));
        // Equal minimum and maximum sizes fix the window at 523 by 499. MinWidth and MinHeight are
        // fields of their own with smaller values, 454 and 444, so they are checked apart from
        // Qt's limits.
        EXPECT_EQ(c.window->minimumSize(), c.window->maximumSize()) << "not resizable";
        EXPECT_EQ(c.window->MinWidth, 454);
        EXPECT_EQ(c.window->MinHeight, 444);
        EXPECT_EQ(c.window->Frame, c.frame);
        EXPECT_EQ(c.window->windowFlags().testFlag(Qt::WindowCloseButtonHint), c.closeBox);
        EXPECT_FALSE(c.window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(c.window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(c.form->objectName(), QStringLiteral("myBugReporter"));
        // The form starts at the window's corner and has the window's full size, so no part of the
        // window is left uncovered.
        EXPECT_EQ(c.form->geometry(), QRect(0, 0, 523, 499));
        EXPECT_EQ(c.form->Window(), c.window);
        EXPECT_FALSE(c.form->FromCrash);
        EXPECT_TRUE(c.form->TheCrashLog.isEmpty());
        EXPECT_EQ(c.form->panMain()->currentIndex(), ccBugReporter::FormPage);
        EXPECT_EQ(c.form->panMain()->count(), 3);
    }
    // Two calls must give the same form. The tests call the accessor again and again and count on
    // reaching the same state.
    EXPECT_EQ(crash->myBugReporter(), crash->myBugReporter());
}

// The window manager's close button or Alt+F4: the crash window, which has no close box, goes
// only by its form's buttons.
TEST(ReportWindows, TheDesktopsCloseRequestClosesOnlyTheWindowWithACloseBox)
{
    OpenWindow<wndBugReporter> crash;
    // The flag has to be set before ConfigureControls, which chooses between the crash and the
    // interactive appearance by it.
    crash.Form().FromCrash = true;
    crash.Form().ConfigureControls();
    OpenWindow<wndBugReporterInteractive> interactive;
    const struct {
        const char* name;
        WindowZRQ* window;
        // Asked through the OpenWindow and not through the raw window pointer in the same row,
        // because that pointer dangles once the window has deleted itself.
        std::function<bool()> gone;
        bool closes;
    } cases[] = {
        {"crash window", crash.get(), [&crash] { return crash.Gone(); }, false},
        {"interactive window", interactive.get(), [&interactive] { return interactive.Gone(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->Show(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        // Asserts only that the request reached the window. Whether the window obeys it is checked
        // afterwards.
        ASSERT_TRUE(CloseRequests::DeliverDeleteWindow(*c.window));
        if (c.closes) {
            EXPECT_TRUE(QTest::qWaitFor(c.gone, 5000));
            // The window is deleted by now, so the checks below, which go through c.window, must
            // be skipped for this row.
            continue;
        }
        // Gives a close that was wrongly accepted the chance to take effect. Without it the window
        // could still look open only because nothing had been processed yet.
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_FALSE(c.window->bClosedForSure);
    }
    // click() triggers the button even though it is not on the screen: the form page is still
    // current and this button stands on the thank-you page. A simulated mouse click would need
    // that page to be shown first.
    crash.Form().btnCloseDone()->click();
    EXPECT_TRUE(QTest::qWaitFor([&crash] { return crash.Gone(); }, 5000)) << "its own button closes it";
}

TEST(ReportWindows, TheModesSetTheTextsButtonsAndTitle)
{
    ::setenv("EMAIL", "elf@example.org", 1);
    // EMAIL is set while this form and the next are built and configured, and is removed before
    // the third one. That is why only the third row expects an empty address.
    OpenWindow<wndBugReporter> crash;
    crash.Form().FromCrash = true;
    crash.Form().ConfigureControls();
    OpenWindow<wndBugReporterInteractive> interactive;
    // A caption set beforehand shows which mode touches it: the interactive mode must leave "Back"
    // alone, while the crash mode writes "Quit". The third form, which is given no caption here,
    // shows "Done".
    interactive.Form().btnCloseDone()->setText(QStringLiteral("Back"));
    interactive.Form().ConfigureControls();
    ::unsetenv("EMAIL");
    OpenWindow<wndBugReporterInteractive> withoutAddress;
    withoutAddress.Form().ConfigureControls();

    // The expected name is read from the machine the test runs on, so no fixed name is assumed.
    // value(0) gives an empty string if the list has no entries.
    const QStringList user = GlobalMethods::GetUserInfoFrom(GlobalMethods::ReadOwnerCard());
    const struct {
        const char* name;
        WindowZRQ* window;
        ccBugReporter& form;
        const char* title;
        const char* headline;
        const char* left;
        int leftWidth;
        const char* done;
        bool save;
        const char* email;
    } cases[] = {
        {"crash", crash.get(), crash.Form(), "Tolvane has crashed!",
         "This program has become unstable and must be closed.", "Quit Now", 95, "Quit", true, "elf@example.org"},
        {"interactive", interactive.get(), interactive.Form(), "Report a Bug", "Please let us know what went wrong!",
         "Close", 80, "Back", false, "elf@example.org"},
        {"no address", withoutAddress.get(), withoutAddress.Form(), "Report a Bug",
         "Please let us know what went wrong!", "Close", 80, "Done", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(c.form.lblBigBoldInfo()->text(), QString::fromUtf8(c.headline));
        EXPECT_EQ(c.form.btnCloseQuitLeft()->text(), QString::fromUtf8(c.left));
        // Only the width follows the caption: 80 for "Close" and 95 for the longer "Quit Now". The
        // left edge stays at 96 in every mode.
        EXPECT_EQ(c.form.btnCloseQuitLeft()->geometry(), QRect(96, 459, c.leftWidth, 20));
        EXPECT_EQ(c.form.btnCloseDone()->text(), QString::fromUtf8(c.done));
        // These windows are never shown, so isVisible would be false for every button. isVisibleTo
        // tells whether the button would appear if the form did.
        EXPECT_EQ(c.form.btnSaveReport()->isVisibleTo(&c.form), c.save);
        EXPECT_EQ(c.form.txtEMail()->text(), QString::fromUtf8(c.email));
        EXPECT_EQ(c.form.txtName()->text(), user.value(0));
        // The hints stay in every mode.
        EXPECT_EQ(c.form.Label6(4)->text(), QStringLiteral("Optional"));
        EXPECT_EQ(c.form.Label7(3)->text(), QStringLiteral("Optional"));
    }
}

TEST(ReportWindows, TheOpenersOfTheCrashWindowHideTheIDAndWidenTheSummary)
{
    ResetBugReporter reset;
    const struct {
        const char* name;
        // Each opener blocks until its window has closed, so whatever looks at the window has to
        // be queued before the call.
        std::function<void()> open;
        const char* title;
        const char* headline;
        const char* done;
    } cases[] = {
        {"crash", [] { BugReporter::ShowCrashWindow(QStringLiteral("the log")); }, "Tolvane has crashed!",
         "This program has become unstable and must be closed.", "Quit"},
        {"earlier crash", [] { BugReporter::ShowEarlierCrashReport(QStringLiteral("the log")); }, "Report a Bug",
         "Tolvane crashed last time it was used.", "Ignore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        // A zero timer fires only when an event loop runs, which here is the loop the opener
        // starts for its modal window. Capturing by reference works because c.open() does not
        // return until that window is closed.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<wndBugReporter*>(QApplication::activeModalWidget());
            // Inside the lambda a failed ASSERT ends only the lambda. The variable seen then stays
            // false, and the check after the opener reports it as well.
            ASSERT_NE(window, nullptr);
            ccBugReporter& form = *window->myBugReporter();
            seen = true;
            EXPECT_TRUE(window->isModal());
            EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(form.lblBigBoldInfo()->text(), QString::fromUtf8(c.headline));
            EXPECT_EQ(form.btnCloseDone()->text(), QString::fromUtf8(c.done));
            EXPECT_EQ(form.TheCrashLog, QStringLiteral("the log"));
            EXPECT_FALSE(form.txtFeatureID()->isVisibleTo(&form));
            EXPECT_FALSE(form.lblID()->isVisibleTo(&form));
            // With the ID hidden, the summary field takes the room beside it and becomes as wide
            // as the address field.
            EXPECT_EQ(form.txtNameOfFeature()->width(), form.txtEMail()->width());
            // The caption above the summary keeps its 341 pixels; only the field below it is
            // widened.
            EXPECT_EQ(form.Label5(1)->width(), 341);
            // The user leaves through the form's left button.
            QTest::mouseClick(form.btnCloseQuitLeft(), Qt::LeftButton);
        });
        c.open();  // returns once the window has closed
        // Without this check the test would pass if the timer had never found the window and none
        // of the checks inside it had run.
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(ReportForm, TheCaptionLabelsStandAtTheirIndexOnTheirPage)
{
    OpenWindow<wndBugReporterInteractive> window;
    ccBugReporter& form = window.Form();
    // The frames are relative to the page that holds the label, not to the window. A null field
    // means that no field stands below the label, so the spacing check is left out.
    const struct {
        QLabel* label;
        int page;
        QRect frame;
        const char* text;
        bool bold;
        Qt::Alignment align;
        bool enabled;
        QWidget* field;
    } cases[] = {
        {form.Label2(0), 0, {96, 90, 286, 14}, "Name", true, Qt::AlignLeft, true, form.txtName()},
        {form.Label3(1), 0, {96, 136, 286, 14}, "E-Mail Address", true, Qt::AlignLeft, true, form.txtEMail()},
        {form.Label4(2), 0, {96, 228, 407, 14}, "Describe the bug, how to reproduce it, and any suggestions for a fix.",
         true, Qt::AlignLeft, true, form.txtReproducing()},
        {form.Label5(1), 0, {96, 182, 341, 14}, "Summary (or name of broken feature)", true, Qt::AlignLeft, true,
         form.txtNameOfFeature()},
        {form.Label6(4), 0, {380, 90, 123, 14}, "Optional", false, Qt::AlignRight, false, nullptr},
        {form.Label7(3), 0, {380, 136, 123, 14}, "Optional", false, Qt::AlignRight, false, nullptr},
        {form.Label8(0), 1, {20, 254, 483, 34}, "Submitting report...", true, Qt::AlignHCenter, true, nullptr},
        {form.Label9(1), 2, {20, 254, 483, 34}, "Report submitted. Thank you!", true, Qt::AlignHCenter, true, nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.label, nullptr) << c.text;
        SCOPED_TRACE(c.label->objectName().toStdString());
        EXPECT_EQ(c.label->parentWidget(), form.panMain()->widget(c.page));
        EXPECT_EQ(c.label->geometry(), c.frame);
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.label->font().bold(), c.bold);
        // The alignment also carries vertical flags, so only the bits named in the row are
        // compared.
        EXPECT_EQ(c.label->alignment() & c.align, c.align);
        EXPECT_EQ(c.label->isEnabled(), c.enabled);
        if (c.field) {
            // For example, the "Name" caption stands at y 90, so its field must start at 108.
            EXPECT_EQ(c.field->y() - c.label->y(), 18) << "18 pixels above its field";
        }
    }
    // QRect::right() is left + width - 1, here 380 + 123 - 1 = 502, hence the + 1. The edge at 503
    // is the one the widest captions reach too: 96 + 407 and 20 + 483.
    EXPECT_EQ(form.Label6(4)->geometry().right() + 1, 503);
    EXPECT_EQ(form.Label8(0)->font().pixelSize(), 24);
    EXPECT_EQ(form.Label9(1)->font().pixelSize(), 24);
    EXPECT_LE(QFontMetrics(form.Label8(0)->font()).height(), 34) << "the line fits its row";
    // Compared in points, unlike the two large lines above, whose size is given in pixels.
    EXPECT_EQ(form.Label2(0)->font().pointSizeF(), GlobalMethods::SmallSystemFont().pointSizeF());
    // Each only at its own index.
    EXPECT_EQ(form.Label6(0), nullptr);
    // A wrong index gives null and not the label that exists at another index, so a caller that
    // mixes up the numbers gets nothing to work on.
    EXPECT_EQ(form.Label7(0), nullptr);
    EXPECT_EQ(form.Label5(0), nullptr);
}

TEST(ReportForm, WideningThePaneMovesTheLabelsAsTheirLocksSay)
{
    OpenWindow<wndBugReporterInteractive> window;
    window.ShowAndWait();
    ccBugReporter& form = window.Form();
    // The window's own size is fixed, so the form inside it is resized directly. Going from 523 to
    // 623 adds 100 pixels, and each width or position below is the old one with or without those
    // 100.
    form.resize(623, 499);
    // Locked on both sides, these three grow with the form: 286 becomes 386, 341 becomes 441 and
    // 483 becomes 583.
    EXPECT_EQ(form.Label2(0)->width(), 386);
    EXPECT_EQ(form.Label5(1)->width(), 441);
    EXPECT_EQ(form.Label8(0)->width(), 583);
    // The two hints are held by their right edge: they move from 380 to 480 and keep their width
    // of 123.
    EXPECT_EQ(form.Label6(4)->geometry(), QRect(480, 90, 123, 14));
    EXPECT_EQ(form.Label7(3)->geometry(), QRect(480, 136, 123, 14));
    // Unlike the line on the sending page, this one neither moves nor grows.
    EXPECT_EQ(form.Label9(1)->geometry(), QRect(20, 254, 483, 34));
}

TEST(ReportForm, TabGoesFromTheAddressToTheDescriptionThenTheSummaryAndTheID)
{
    OpenWindow<wndBugReporterInteractive> window;
    window.ShowAndWait();
    window->activateWindow();
    // A widget gets the keyboard focus only in the active window, so the focus checks below would
    // fail if this were not waited for.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ccBugReporter& form = window.Form();
    form.txtEMail()->setFocus();
    ASSERT_TRUE(EventsUntil([&] { return form.txtEMail()->hasFocus(); }, 2000));
    // The description comes before the summary although it stands lower on the page, so the order
    // does not follow from the layout.
    QWidget* const expected[] = {form.txtReproducing(), form.txtNameOfFeature(), form.txtFeatureID(),
                                 form.btnSubmitReport()};
    for (QWidget* next : expected) {
        // The key goes to whatever has the focus at that moment, so each step starts where the
        // last one ended. One wrong stop therefore upsets the steps after it too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The description takes plain text over several lines, and no tab.
    TextAreaUndo& description = *form.txtReproducing();
    EXPECT_TRUE(description.MultiLine());
    EXPECT_FALSE(description.Styled());
    description.setFocus();
    QTest::keyClicks(&description, "It froze");
    // Return must become a line break in the text, which the "\n" in the final comparison shows.
    QTest::keyClick(&description, Qt::Key_Return);
    QTest::keyClicks(&description, "at level 2");
    EXPECT_EQ(description.Text(), QStringLiteral("It froze\nat level 2"));
}

TEST(ReportForm, EachPageShowsItsOwnControlsOnTheScreen)
{
    OpenWindow<wndBugReporterInteractive> window;
    window.ShowAndWait();
    ccBugReporter& form = window.Form();
    // The report icon is drawn; the busy line is not on the form page.
    ASSERT_TRUE(EventsUntil([&] { return DarkPixels(ScreenPixels(*form.cvsAppIcon())) > 50; }, 3000));
    EXPECT_GT(DarkPixels(ScreenPixels(*form.Label2(0))), 10) << "the caption is drawn";
    KeepScreenshot(*window.get(), "report-form-page");
    EXPECT_FALSE(form.Label8(0)->isVisible());

    // Taken where the busy line will appear, while the form page still covers that spot. The form
    // page may have plenty of dark pixels there itself, so counting them is not enough: the wait
    // below also needs the picture to change.
    const QImage formPageLine = ScreenPixels(*form.Label8(0));
    form.panMain()->setCurrentIndex(ccBugReporter::SendingPage);
    ASSERT_TRUE(EventsUntil(
        [&] {
            const QImage line = ScreenPixels(*form.Label8(0));
            return line != formPageLine && DarkPixels(line) > 50;
        },
        3000));
    // The test never starts the wheel. Changing the page is enough to set it turning, and leaving
    // that page stops it again, as checked further down.
    EXPECT_TRUE(form.arwBusy()->Turning());
    // One moment of the wheel, kept so that a later picture can be compared with it.
    const QImage wheel = ScreenPixels(*form.arwBusy());
    EXPECT_GT(DarkPixels(wheel), 10);
    EXPECT_TRUE(EventsUntil([&] { return ScreenPixels(*form.arwBusy()) != wheel; }, 2000)) << "the wheel turns";
    KeepScreenshot(*window.get(), "report-sending-page");
    EXPECT_FALSE(form.Label9(1)->isVisible());

    form.panMain()->setCurrentIndex(ccBugReporter::ThankYouPage);
    // The Done button and the smile's upper part stand where the sending page is empty.
    ASSERT_TRUE(EventsUntil([&] { return DarkPixels(ScreenPixels(*form.btnCloseDone())) > 10; }, 3000));
    EXPECT_TRUE(EventsUntil([&] { return DarkPixels(ScreenPixels(*form.cvsSmile()).copy(0, 0, 128, 90)) > 50; }, 3000))
        << "the smile";
    EXPECT_GT(DarkPixels(ScreenPixels(*form.Label9(1))), 50);
    EXPECT_FALSE(form.arwBusy()->Turning());
    KeepScreenshot(*window.get(), "report-thank-you-page");
}

TEST(ReportForm, TheCloseButtonsAndFileCloseCloseTheWindowAndNothingElse)
{
    const struct {
        const char* name;
        std::function<void(wndBugReporterInteractive&)> close;
    } cases[] = {
        {"left button", [](wndBugReporterInteractive& w) { QTest::mouseClick(w.myBugReporter()->btnCloseQuitLeft(), Qt::LeftButton); }},
        {"done button",
         [](wndBugReporterInteractive& w) {
             // The Done button stands on the thank-you page, which must be current before a
             // simulated mouse click can reach it.
             w.myBugReporter()->panMain()->setCurrentIndex(ccBugReporter::ThankYouPage);
             QTest::mouseClick(w.myBugReporter()->btnCloseDone(), Qt::LeftButton);
         }},
        {"File > Close", [](wndBugReporterInteractive& w) { w.FileClose_Action(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow<wndBugReporterInteractive> window;
        window.ShowAndWait();
        // A QPointer and not a reference, since the test looks at it after the window has gone, to
        // see that the form was deleted along with it.
        QPointer<ccBugReporter> form = &window.Form();
        c.close(*window.get());
        EXPECT_TRUE(EventsUntil([&] { return window.Gone(); }, 2000));
        EXPECT_TRUE(form.isNull());
    }
}

TEST(ReportForm, TwoInteractiveReportsAreIndependent)
{
    OpenWindow<wndBugReporterInteractive> first;
    OpenWindow<wndBugReporterInteractive> second;
    first.Form().txtNameOfFeature()->setText(QStringLiteral("music"));
    EXPECT_NE(&first.Form(), &second.Form());
    // Each form needs a socket and a timer of its own. If they were shared, closing one window
    // would cut off the other's report.
    EXPECT_NE(first.Form().sktReport(), second.Form().sktReport());
    EXPECT_NE(first.Form().tmrThreadCheckFinished(), second.Form().tmrThreadCheckFinished());
    EXPECT_TRUE(second.Form().txtNameOfFeature()->text().isEmpty());
    first->close();
    EXPECT_TRUE(EventsUntil([&] { return first.Gone(); }, 2000));
    EXPECT_FALSE(second.Form().IsClosed());
}

TEST(ReportForm, ThePollTimerRunsOnlyWhileAReportIsGathered)
{
    // Declared before the window and so destroyed after it, because locals go in reverse order.
    // The counters are still there while the window closes.
    SendingActions actions;
    OpenWindow<wndBugReporterInteractive> window;
    ccBugReporter& form = window.Form();
    EXPECT_EQ(form.tmrThreadCheckFinished()->Period(), 25);
    EXPECT_EQ(form.tmrThreadCheckFinished()->Mode(), Timer::ModeOff);
    // Waits for something that must not happen, so a passing run uses the full 100 ms. With a
    // period of 25 ms that is long enough for about four polls.
    EXPECT_FALSE(QTest::qWaitFor([&] { return actions.polls != 0; }, 100)) << "a form that never submits never polls";
    form.tmrThreadCheckFinished()->SetMode(Timer::ModeMultiple);
    // Two polls are asked for because a single one would not show that the timer repeats.
    ASSERT_TRUE(EventsUntil([&] { return actions.polls >= 2; }, 2000));
    form.tmrThreadCheckFinished()->SetMode(Timer::ModeOff);
    const int polls = actions.polls;
    EXPECT_FALSE(QTest::qWaitFor([&] { return actions.polls != polls; }, 100)) << "no poll after the timer stopped";
}

TEST(ReportForm, ASubmittedReportIsGatheredPostedAndAnswered)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::Page("<p>Success!</p>", 200, true, "text/html"));
    ChangeServices<ReportServices>([&](auto& services) {
        // Returns text only when a detailed profile is asked for. The posted body checked below
        // thus also shows that the worker asked for the detailed one.
        services.MakeProfile = [](bool detailed) { return detailed ? QStringLiteral("profile") : QString(); };
    });
    SendingActions actions;
    // Points the report at the test's own server, with the same path and query that are later
    // expected in the request.
    actions.url = server.BaseUrl() + QStringLiteral("/support/autocrashreporter.php?method=post");
    OpenWindow<wndBugReporterInteractive> window;
    window.ShowAndWait();
    ccBugReporter& form = window.Form();
    QTest::mouseClick(form.btnSubmitReport(), Qt::LeftButton);
    // Checked before any further events run: the click itself has to change the page, without
    // waiting for the worker.
    EXPECT_EQ(form.panMain()->currentIndex(), ccBugReporter::SendingPage);
    ASSERT_TRUE(EventsUntil([&] { return actions.pages == 1; }, 10000));
    EXPECT_EQ(form.panMain()->currentIndex(), ccBugReporter::ThankYouPage);
    EXPECT_EQ(form.tmrThreadCheckFinished()->Mode(), Timer::ModeOff);
    // An ASSERT, because the next line takes the first request and needs at least one to be there.
    ASSERT_EQ(server.RequestCount(), 1);
    const LocalHttpServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(request.PathAndQuery(), QByteArray("/support/autocrashreporter.php?method=post"));
    EXPECT_EQ(request.body, QByteArray("systemprofile=profile"));
    EXPECT_EQ(request.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // The body has 21 bytes: 14 for "systemprofile=" and 7 for "profile".
    EXPECT_EQ(request.Header("Content-Length"), QByteArray("21"));
    ChangeServices<ReportServices>([&](auto& services) { services.MakeProfile = {}; });
}

TEST(ReportForm, ClosingWhileSendingStopsTheWorkerTheTimerAndTheSocket)
{
    const struct {
        const char* name;
        bool answerDisplayRequests;  // false: the worker still waits for the form
        bool gathering;              // the worker is inside a long profile when the window closes
    } cases[] = {
        {"waiting for the display", false, false},
        {"gathering the profile", true, true},
        {"waiting for the reply", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        // The reply comes a while after the request: after the window has closed.
        server.SetAnswer(LocalHttpServer::InPieces("success", 2, 300, true));
        // Written by the worker and read by the test's thread, so it has to be atomic.
        std::atomic<bool> inProfile{false};
        ChangeServices<ReportServices>([&](auto& services) {
            // The function holds references to inProfile and to the current row, which end with
            // this round of the loop. It is therefore taken out again at the bottom of the loop.
            services.MakeProfile = [&](bool) {
                inProfile = true;
                // As long as it is allowed to: the real profile runs tools that end when asked to.
                while (c.gathering && !ThreadZRQ::CurrentThreadCancelRequested())
                    QThread::msleep(5);
                return QStringLiteral("profile");
            };
        });
        SendingActions actions;
        actions.url = server.BaseUrl() + QStringLiteral("/support/autocrashreporter.php?method=post");
        actions.answerDisplayRequests = c.answerDisplayRequests;
        OpenWindow<wndBugReporterInteractive> window;
        window.ShowAndWait();
        ccBugReporter& form = window.Form();
        QTest::mouseClick(form.btnSubmitReport(), Qt::LeftButton);
        // A raw pointer, used only in the wait that follows. Closing the window makes the form let
        // go of its worker, so it must not be used after that.
        ThreadSystemReport* worker = form.xSystemProfilerThread().get();
        // Each branch waits until the worker has really reached the stage its row names. Closing
        // earlier would test some other moment.
        if (!c.answerDisplayRequests)
            ASSERT_TRUE(EventsUntil([&] { return worker->WaitsForGUIUpdate(); }, 3000));
        else if (c.gathering)
            ASSERT_TRUE(EventsUntil([&] { return inProfile.load(); }, 3000));
        else
            ASSERT_TRUE(EventsUntil([&] { return server.RequestCount() == 1; }, 3000));
        ccBugReporterTimer* timer = form.tmrThreadCheckFinished();
        // Remembered just before the close, since polls made up to here are legitimate and only
        // later ones count as a failure.
        const int polls = actions.polls;
        window->close();
        // Closed at once, the worker not waited for: the timer is off and the socket closed.
        EXPECT_TRUE(form.IsClosed());
        EXPECT_EQ(timer->Mode(), Timer::ModeOff);
        EXPECT_FALSE(form.sktReport()->IsConnected());
        EXPECT_EQ(form.xSystemProfilerThread(), nullptr);
        // Closing must not move the form on to the thank-you page, which would claim that a report
        // had arrived.
        EXPECT_EQ(form.panMain()->currentIndex(), ccBugReporter::SendingPage);
        // Whatever the server would still have said reaches nobody.
        EXPECT_FALSE(QTest::qWaitFor([&] { return actions.pages != 0 || actions.errors != 0 || actions.polls != polls; }, 700));
        EXPECT_TRUE(window.Gone());
        EXPECT_EQ(actions.pages, 0);
        EXPECT_EQ(actions.errors, 0);
        EXPECT_EQ(actions.polls, polls) << "the timer stopped with the window";
        // Only the last row expects a request, having got past both earlier stages. The first row
        // never gets its display answer and the second is still gathering, so both expect 0.
        EXPECT_EQ(server.RequestCount(), c.answerDisplayRequests && !c.gathering ? 1 : 0)
            << "a killed worker's report is never posted";
        ChangeServices<ReportServices>([&](auto& services) { services.MakeProfile = {}; });
    }
}

TEST(ReportForm, AFormThatNeverSubmittedClosesWithoutAWorker)
{
    SendingActions actions;
    OpenWindow<wndBugReporterInteractive> window;
    window.ShowAndWait();
    ccBugReporter& form = window.Form();
    EXPECT_EQ(form.xSystemProfilerThread(), nullptr);
    window->close();
    // Reading the form right after close() works because the deletion waits for later events. The
    // wait for Gone below runs those events, and the form is not touched after it.
    EXPECT_TRUE(form.IsClosed());
    EXPECT_EQ(form.tmrThreadCheckFinished()->Mode(), Timer::ModeOff);
    EXPECT_TRUE(EventsUntil([&] { return window.Gone(); }, 2000));
    EXPECT_EQ(actions.polls, 0);
}

namespace {

// In a child: once the crash window is up, tells what it shows and leaves it as the user says.
void CloseTheCrashWindowWith(QPushButton* (ccBugReporter::*button)() const, int page)
{
    // This function returns before the first tick, so the timer lives on the heap with the
    // application as its parent, and the lambda captures its values by copy.
    QTimer* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, button, page] {
        auto* window = qobject_cast<wndBugReporter*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        // Stopped before anything is printed or clicked, so that no later tick can find the window
        // again and write a second line.
        poll->stop();
        ccBugReporter& form = *window->myBugReporter();
        // This one line is what the parent process matches. section(..., 1, 1) counts from zero
        // and so picks the second line of the crash log, the one with the exception type.
        std::fprintf(stderr, "[%s] %dx%d \"%s\" \"%s\" \"%s\"\n", qPrintable(window->windowTitle()), window->width(),
                     window->height(), qPrintable(form.lblBigBoldInfo()->text()),
                     qPrintable(form.btnCloseQuitLeft()->text()), qPrintable(form.TheCrashLog.section(QLatin1Char('\n'), 1, 1)));
        // The page has to be changed before the click, because the two buttons stand on different
        // pages.
        form.panMain()->setCurrentIndex(page);
        QTest::mouseClick((form.*button)(), Qt::LeftButton);
    });
    poll->start(20);
}

}  // namespace

TEST(ReportWindowsDeathTest, WhicheverWayTheCrashWindowClosesTheProgramEndsWithCodeOne)
{
    // In this style the child starts the test program afresh and runs only this test, and does not
    // go on from a fork of a process that already has threads and a display connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        QPushButton* (ccBugReporter::*button)() const;
        int page;
    } cases[] = {
        {"Quit Now", &ccBugReporter::btnCloseQuitLeft, ccBugReporter::FormPage},
        {"Quit", &ccBugReporter::btnCloseDone, ccBugReporter::ThankYouPage},
    };
    for (const auto& c : cases) {
        // The zero timer throws from inside loop.exec(), as an event handler would. If the loop
        // ever returned, the child would print a line and exit with 0, failing both the code and
        // the pattern. The pattern is anchored at both ends, so the window's line must be all that
        // reaches standard error, which is why logging to it is switched off first.
        EXPECT_EXIT(
            {
                ChangeServices<PlatformServices>([](auto& services) { services.LogToStandardError = false; });
                BugReporter::Initialize();
                ChangeServices<ReportServices>([](auto& services) { services.ShowReport = &BugReporter::ShowReportWindow; });
                CloseTheCrashWindowWith(c.button, c.page);
                QTimer::singleShot(0, [] { throw TypeMismatchException(QStringLiteral("a number"), 2); });
                QEventLoop loop;
                loop.exec();
                std::fprintf(stderr, "the program went on\n");
                std::exit(0);
            },
            ::testing::ExitedWithCode(1),
            "^\\[Tolvane has crashed!\\] 523x499 \"This program has become unstable and must be closed.\" \"Quit "
            "Now\" \"Exception Type: TypeMismatchException\"\n$")
            << c.name;
    }
}
