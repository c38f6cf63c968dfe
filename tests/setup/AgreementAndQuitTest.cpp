/*
 * Drives the setup assistant inside the test process through its consent sheet and its quit
 * question, then checks the window's state and the stored CompletedInitialSetup. A WindowWatcher
 * is set up before the click or close that raises a window; its callback inspects and answers that
 * window, and its count tells how often one was shown. The checks after a click or close expect
 * the answer to have taken effect by the time the call returns. Consent is remembered in
 * HasAgreed, a final close in bClosedForSure, and wMsg points at the quit question while it is
 * open.
 */
#include "SetupFixture.h"
#include "WindowWatcher.h"

#include "app/App.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/WindowList.h"
#include "setup/wndAgreementConfirm.h"
#include "support/CloseRequests.h"
#include "support/EventLoops.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Compares the whole caption and gives null when no button has it, so callers check the result or
// must be sure of the caption.
QAbstractButton* ButtonCaptioned(QMessageBox& box, const QString& caption)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// The quit question answered with the button of that caption.
std::function<void(QMessageBox&)> Answer(const QString& caption)
{
    // The caption is captured by value because the returned function runs long after Answer has
    // ended.
    return [caption](QMessageBox& box) {
        if (QAbstractButton* button = ButtonCaptioned(box, caption))
            button->click();
    };
}

class AgreementAndQuit : public SetupFixture {
protected:
    // The assistant on the screen at the License Agreement step.
    wndInitialSetup& AtTheAgreement()
    {
        wndInitialSetup& w = Build();
        ShowWindow();
        // Steps count from 0: 2 is the License Agreement and 3 the last step, where the forward
        // button finishes the setup.
        w.ChangePane(2);
        return w;
    }
};

}  // namespace

// The sheet is built but not shown here, so the test covers its layout and texts without the
// assistant.
TEST_F(AgreementAndQuit, TheSheetAsksForConsentWithThreeButtons)
{
    wndAgreementConfirm sheet;
    sheet.Constructor();
    EXPECT_EQ(sheet.size(), QSize(505, 178));
    EXPECT_EQ(sheet.Frame, WindowZRQ::SheetFrame);
    EXPECT_FALSE(sheet.CloseBox);
    EXPECT_TRUE(sheet.windowTitle().isEmpty());
    EXPECT_FALSE(sheet.isVisible());
    // Each place is x, y, width, height. Agree ends at 390 + 95 = 485, level with the labels'
    // right edge at 20 + 465, which leaves a margin of 20 in the width of 505. Disagree ends at
    // 283 + 95 = 378, 12 before Agree.
    const struct {
        QWidget* control;
        QRect place;
        const char* text;
    } controls[] = {
        {sheet.btnReadLicense(), {20, 138, 119, 20}, "Read License"},
        {sheet.btnAgree(), {390, 138, 95, 20}, "Agree"},
        {sheet.btnDisagree(), {283, 138, 95, 20}, "Disagree"},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.place) << c.text;
        auto* button = qobject_cast<QPushButton*>(c.control);
        EXPECT_EQ(button->text(), QLatin1String(c.text));
        // Return in a Qt dialog can press a default or auto-default button; with both flags off,
        // none of the three is offered for that.
        EXPECT_FALSE(button->isDefault()) << c.text;
        EXPECT_FALSE(button->autoDefault()) << c.text;
    }
    EXPECT_EQ(sheet.lblBigInfo(0)->geometry(), QRect(20, 22, 465, 34));
    EXPECT_EQ(sheet.lblBigInfo(1)->geometry(), QRect(20, 76, 465, 34));
    EXPECT_TRUE(sheet.lblBigInfo(0)->font().bold());
    EXPECT_FALSE(sheet.lblBigInfo(1)->font().bold());
    EXPECT_EQ(sheet.lblBigInfo(0)->text(), QStringLiteral("To continue the initial setup for this software you must "
                                                          "agree to the terms of the software license agreement."));
    EXPECT_EQ(sheet.lblBigInfo(1)->text(),
              QStringLiteral("Click agree to continue or click Disagree to cancel setup and quit the software."));
    // The tab order runs Read License, Agree, Disagree.
    EXPECT_EQ(sheet.btnReadLicense()->nextInFocusChain(), sheet.btnAgree());
    EXPECT_EQ(sheet.btnAgree()->nextInFocusChain(), sheet.btnDisagree());
}

// Read License takes the sheet away without an answer: HasAgreed stays false and the step stays 2,
// so the next Continue raises the sheet again and the count goes from 1 to 2.
TEST_F(AgreementAndQuit, ReadLicenseLeavesTheStepAndTheNextContinueAsksAgain)
{
    wndInitialSetup& w = AtTheAgreement();
    WindowWatcher<wndAgreementConfirm> sheets([&w](wndAgreementConfirm& sheet) {
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.parentWidget(), &w);
        EXPECT_EQ(sheet.wParent, &w);
        sheet.btnReadLicense()->click();
    });
    w.btnForward()->click();
    EXPECT_EQ(sheets.shown, 1);
    EXPECT_EQ(w.CurrentIndex(), 2);
    EXPECT_FALSE(w.HasAgreed);
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QString());
    w.btnForward()->click();
    EXPECT_EQ(sheets.shown, 2);
    EXPECT_EQ(w.CurrentIndex(), 2);
}

// Going back from step 3 to 2 does not clear HasAgreed, so the second Continue passes straight to
// 3 and the count stays 1.
TEST_F(AgreementAndQuit, AgreeGoesOnAndIsNotAskedAgain)
{
    wndInitialSetup& w = AtTheAgreement();
    WindowWatcher<wndAgreementConfirm> sheets([](wndAgreementConfirm& sheet) { sheet.btnAgree()->click(); });
    w.btnForward()->click();
    EXPECT_TRUE(w.HasAgreed);
    EXPECT_EQ(w.CurrentIndex(), 3);
    w.btnBack()->click();
    w.btnForward()->click();
    EXPECT_EQ(w.CurrentIndex(), 3);
    EXPECT_EQ(sheets.shown, 1);
}

TEST_F(AgreementAndQuit, DoneStoresTheCompletedSetupAndCloses)
{
    wndInitialSetup& w = AtTheAgreement();
    // Consent given by hand keeps the sheet away: the first click goes from step 2 to 3, the
    // second is Done.
    w.HasAgreed = true;
    w.btnForward()->click();
    // The empty callback is there for the count alone: a finished setup must close without the
    // quit question.
    WindowWatcher<QMessageBox> questions([](QMessageBox&) {});
    w.btnForward()->click();
    EXPECT_TRUE(w.bClosedForSure);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QStringLiteral("true"));
    EXPECT_EQ(questions.shown, 0);
}

TEST_F(AgreementAndQuit, TheQuestionAsksWithItsTextsAndButtons)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    WindowWatcher<QMessageBox> questions([&w](QMessageBox& box) {
        EXPECT_EQ(w.wMsg(), &box);
        EXPECT_EQ(box.parentWidget(), &w);
        EXPECT_EQ(box.windowModality(), Qt::WindowModal);
        EXPECT_EQ(box.text(), QStringLiteral("If you cancel setup this software will exit."));
        EXPECT_EQ(box.informativeText(), QStringLiteral("Setup will resume next time this software is launched."));
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        // ASSERT_NE leaves the callback on a missing button, before the click at its end could go
        // through a null pointer.
        ASSERT_NE(ButtonCaptioned(box, QStringLiteral("Quit")), nullptr);
        ASSERT_NE(ButtonCaptioned(box, QStringLiteral("Resume Setup")), nullptr);
        EXPECT_EQ(box.buttons().size(), 2);
        // Escape means Quit while Return means Resume Setup, so the two keys give opposite
        // answers.
        EXPECT_EQ(box.escapeButton(), ButtonCaptioned(box, QStringLiteral("Quit")));
        EXPECT_EQ(box.defaultButton(), ButtonCaptioned(box, QStringLiteral("Resume Setup")));
        // The answer comes last, since the checks above need the question still open.
        ButtonCaptioned(box, QStringLiteral("Resume Setup"))->click();
    });
    w.close();
    EXPECT_EQ(questions.shown, 1);
}

TEST_F(AgreementAndQuit, ResumeSetupKeepsEveryStepAsItWas)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    WindowWatcher<QMessageBox> questions(Answer(QStringLiteral("Resume Setup")));
    for (int step = 0; step < 4; ++step) {
        w.ChangePane(step);
        w.close();
        // One watcher serves the whole loop, so its count grows by one with each step: 1 after
        // step 0, 4 after step 3.
        EXPECT_EQ(questions.shown, step + 1);
        EXPECT_TRUE(w.isVisible()) << step;
        EXPECT_FALSE(w.bClosedForSure) << step;
        EXPECT_EQ(w.CurrentIndex(), step);
        EXPECT_EQ(w.wMsg(), nullptr);
        // The rows up to the current step are enabled: at step 1, rows 0 and 1 are and rows 2 and
        // 3 are not.
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(w.StepLabel(row)->isEnabled(), row <= step) << step << " row " << row;
    }
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QString());
}

TEST_F(AgreementAndQuit, QuitStoresTheUnfinishedSetupAndCloses)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    w.ChangePane(1);
    WindowWatcher<QMessageBox> questions(Answer(QStringLiteral("Quit")));
    // The way in is the close action instead of close(); it returns true here because the window
    // really went.
    EXPECT_TRUE(w.FileClose_Action());
    EXPECT_EQ(questions.shown, 1);
    EXPECT_TRUE(w.bClosedForSure);
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QStringLiteral("false"));
}

// The inner close() runs while the outer one still waits for its answer. It must neither close the
// window nor raise a second question, so wMsg still names the same box and the count stays 1.
TEST_F(AgreementAndQuit, ACloseRequestWhileTheQuestionIsUpIsRefused)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    WindowWatcher<QMessageBox> questions([&w](QMessageBox& box) {
        w.close();
        EXPECT_FALSE(w.bClosedForSure);
        EXPECT_EQ(w.wMsg(), &box);
        ButtonCaptioned(box, QStringLiteral("Resume Setup"))->click();
    });
    w.close();
    EXPECT_EQ(questions.shown, 1);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(AgreementAndQuit, DisagreeStoresTheUnfinishedSetupFirstThenAsksToQuit)
{
    const struct {
        const char* answer;
        bool closed;
    } cases[] = {{"Resume Setup", false}, {"Quit", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Starting from true proves that the "false" found later was written by this case and not
        // left over from the one before.
        Prefs::CompletedInitialSetup.Write(true);
        wndInitialSetup& w = AtTheAgreement();
        QString storedWhenAsked;
        WindowWatcher<wndAgreementConfirm> sheets([](wndAgreementConfirm& sheet) { sheet.btnDisagree()->click(); });
        WindowWatcher<QMessageBox> questions([&](QMessageBox& box) {
            // Read while the question is still open, because Quit stores "false" as well and a
            // later look could not tell which of the two wrote it.
            storedWhenAsked = Stored(Prefs::CompletedInitialSetup.Key());
            // The sheet must be off the list of open windows before the question comes up, even if
            // its object can still be found as a child.
            EXPECT_TRUE(WindowList::OpenWindows().indexOf(w.findChild<wndAgreementConfirm*>()) < 0);
            ButtonCaptioned(box, QLatin1String(c.answer))->click();
        });
        w.btnForward()->click();
        EXPECT_EQ(sheets.shown, 1);
        EXPECT_EQ(questions.shown, 1);
        EXPECT_EQ(storedWhenAsked, QStringLiteral("false"));
        EXPECT_EQ(w.bClosedForSure, c.closed);
        // Neither answer moves the assistant: after Quit the window is closed but still at step 2.
        EXPECT_EQ(w.CurrentIndex(), 2);
        EXPECT_FALSE(w.HasAgreed);
        EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QStringLiteral("false"));
    }
}

// The stored value follows the last decision. Disagree writes "false" and Resume Setup returns to
// step 2; the second Continue brings the sheet again and Agree leads to step 3; the third click is
// Done and writes "true".
TEST_F(AgreementAndQuit, FinishingAfterDisagreeingStoresTheCompletedSetupAgain)
{
    wndInitialSetup& w = AtTheAgreement();
    int sheetsShown = 0;
    WindowWatcher<wndAgreementConfirm> sheets([&sheetsShown](wndAgreementConfirm& sheet) {
        // The first time the user disagrees, then thinks better of it.
        if (++sheetsShown == 1)
            sheet.btnDisagree()->click();
        else
            sheet.btnAgree()->click();
    });
    WindowWatcher<QMessageBox> questions(Answer(QStringLiteral("Resume Setup")));
    w.btnForward()->click();
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QStringLiteral("false"));
    w.btnForward()->click();
    EXPECT_EQ(w.CurrentIndex(), 3);
    w.btnForward()->click();
    EXPECT_TRUE(w.bClosedForSure);
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QStringLiteral("true"));
}

TEST_F(AgreementAndQuit, ACloseRequestWhileTheSheetIsUpClosesTheSheetFirst)
{
    wndInitialSetup& w = AtTheAgreement();
    // Starts as true so that the check below fails if the question never comes.
    bool sheetOpenWhenAsked = true;
    WindowWatcher<wndAgreementConfirm> sheets([&w](wndAgreementConfirm&) { w.close(); });
    WindowWatcher<QMessageBox> questions([&](QMessageBox& box) {
        // A sheet already deleted and one merely hidden both count as closed.
        const auto* sheet = w.findChild<wndAgreementConfirm*>();
        sheetOpenWhenAsked = sheet && sheet->isVisible();
        ButtonCaptioned(box, QStringLiteral("Resume Setup"))->click();
    });
    w.btnForward()->click();
    EXPECT_EQ(questions.shown, 1);
    EXPECT_FALSE(sheetOpenWhenAsked);
    EXPECT_EQ(w.CurrentIndex(), 2);
    EXPECT_TRUE(w.isVisible());
}

// Each step is quit twice, eight questions in all: the second quit shows that a refused one leaves
// nothing behind that would swallow the next or ask it twice.
TEST_F(AgreementAndQuit, QuittingTheProgramAsksOnceAndResumeSetupStaysOnTheStepEveryTime)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    WindowWatcher<QMessageBox> questions(Answer(QStringLiteral("Resume Setup")));
    int asked = 0;
    for (int step = 0; step < 4; ++step) {
        w.ChangePane(step);
        for (int quit = 0; quit < 2; ++quit) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", quit " << quit);
            App()->Quit();
            const bool quitting = App()->Quitting();
            // Cleared before the checks, so that a failure here does not carry the quitting state
            // into the next round or the next test.
            if (quitting)
                App()->ForgetQuitting();
            EXPECT_FALSE(quitting);
            // The expected count goes up by exactly one for each quit, so both a missing and a
            // doubled question fail.
            EXPECT_EQ(questions.shown, ++asked) << "one question for one quit";
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(w.bClosedForSure);
            EXPECT_EQ(w.CurrentIndex(), step);
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(w.StepLabel(row)->isEnabled(), row <= step) << "row " << row;
            // A refused quit must not have told the application to exit, or later event loops
            // would end at once.
            EXPECT_TRUE(EventLoopsRun()) << "the program was told to end";
            // Takes over the real count, so one wrong round does not make all the following ones
            // fail too.
            asked = questions.shown;
        }
    }
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QString());
}

// Even on the last step, quitting stores "false": reaching step 3 is not enough, the setup counts
// as completed only through Done.
TEST_F(AgreementAndQuit, QuitAnsweredToTheProgramsQuitClosesTheAssistantUnfinished)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    w.ChangePane(3);
    WindowWatcher<QMessageBox> questions(Answer(QStringLiteral("Quit")));
    App()->Quit();
    // The flag is read first because ForgetQuitting clears it, which the later tests in this
    // process depend on.
    const bool quitting = App()->Quitting();
    App()->ForgetQuitting();
    EXPECT_TRUE(quitting);
    EXPECT_EQ(questions.shown, 1);
    EXPECT_TRUE(w.bClosedForSure);
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QStringLiteral("false"));
}

// The window manager's close button or Alt+F4: the assistant, which has a close box, asks; the
// sheet, which has none, goes only by its three buttons.
TEST_F(AgreementAndQuit, TheDesktopsCloseRequestAsksOnTheAssistantAndIsRefusedByTheSheet)
{
    wndInitialSetup& w = AtTheAgreement();
    WindowWatcher<QMessageBox> questions(Answer(QStringLiteral("Resume Setup")));
    ASSERT_TRUE(CloseRequests::DeliverDeleteWindow(w));
    EXPECT_EQ(questions.shown, 1);
    EXPECT_TRUE(w.isVisible());

    // Both flags start as false, so the checks at the end also fail if the sheet never appeared.
    bool sheetStayed = false;
    bool delivered = false;
    WindowWatcher<wndAgreementConfirm> sheets([&](wndAgreementConfirm& sheet) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        // The result is kept because a sheet that stayed open proves nothing unless the request
        // reached it.
        delivered = CloseRequests::DeliverDeleteWindow(sheet);
        // Anything the request set off has run by now.
        QCoreApplication::processEvents();
        sheetStayed = sheet.isVisible() && !sheet.bClosedForSure;
        // The sheet has to be answered for the Continue click to finish; Read License does that
        // without giving consent, hence step 2 and HasAgreed false below.
        sheet.btnReadLicense()->click();
    });
    w.btnForward()->click();
    EXPECT_EQ(sheets.shown, 1);
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(sheetStayed);
    // The one question counted is the assistant's from the first half of the test.
    EXPECT_EQ(questions.shown, 1) << "the sheet asked nothing";
    EXPECT_EQ(w.CurrentIndex(), 2);
    EXPECT_FALSE(w.HasAgreed);
}
