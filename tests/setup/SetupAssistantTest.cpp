/*
 * Checks the setup window from its bare layout, through the switching of its four steps, to the
 * options and the link it acts on. Each test builds its own window with Build(), which by default
 * also configures it; passing false leaves the layout's placeholder texts and unmarked steps in
 * view. Tests that send key or mouse events call ShowWindow() first, while the others read the
 * state of a window that stays hidden. What the window stores is read back from the preference
 * file through Stored(), and the addresses it opens are found in the fixture's openedAddresses.
 */
#include "SetupFixture.h"

#include "common/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "common/Prefs.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/CanvasZRQ.h"
#include "platform/BuildSettings.h"
#include "platform/FolderItemExtension.h"
#include "setup/MouseLabel.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Initialised before any test runs, so ShortVersion() is called without anything the fixture sets
// up.
const QString kVersion = QStringLiteral("Version ") + BuildSettings::ShortVersion();

// The name is the object name given to findChild, and the place is measured from the window's
// corner, not from the control's parent. This lets controls inside the page panel share one table
// with the rest: chkDebugEnabled at (193, 49) lies 12 points right of and below the panel's corner
// at (181, 37).
struct ControlPlace {
    const char* name;
    QRect place;
};

// Every control of the layout, by name, at its place in the window.
const ControlPlace kPlaces[] = {
    {"btnForward", {506, 380, 93, 20}},         {"btnBack", {406, 380, 88, 20}},
    // The step names take the column up to a gap before the page panel.
    {"lblIntroduction", {41, 60, 136, 17}},     {"lblReleaseNotes", {41, 85, 136, 17}},
    {"lblLicenseAgreement", {41, 110, 136, 17}}, {"lblAdditional", {41, 135, 136, 17}},
    {"cvsIntroduction", {23, 63, 11, 11}},      {"cvsReleaseNotes", {23, 88, 11, 11}},
    {"cvsLicenseAgreement", {23, 113, 11, 11}}, {"cvsAdditional", {23, 138, 11, 11}},
    {"panMain", {181, 37, 418, 336}},           {"chkSUCheckAtStartup", {193, 112, 394, 20}},
    {"lblSUDescrition", {213, 137, 374, 28}},   {"lblSmallInfo", {213, 74, 374, 28}},
    {"chkDebugEnabled", {193, 49, 394, 20}},    {"cvsAppIcon", {354, 49, 64, 64}},
    {"lblApplicationName", {193, 122, 394, 16}}, {"lblHelpURL", {193, 274, 394, 16}},
    {"lblAppVersion", {193, 144, 394, 13}},
};

// The icon's pictures are the project pictures of a state.
bool ShowsPictures(const CanvasZRQ* icon, const PicturePtr& pic, const PicturePtr& pic2x)
{
    // An icon without a backdrop counts as a mismatch and is never dereferenced. Both the plain
    // picture and its double-size twin have to match, so a mixed pair of two states fails.
    const auto backdrop = icon->BackdropZRQ();
    return backdrop && backdrop->Pic == pic && backdrop->Pic2x == pic2x;
}

enum State { A, F, N };  // active, finished, not finished

bool ShowsState(const CanvasZRQ* icon, State state)
{
    using namespace ProjectPictures;
    switch (state) {
    case A:
        return ShowsPictures(icon, picSetupActive(), picSetupActive2x());
    case F:
        return ShowsPictures(icon, picSetupFinished(), picSetupFinished2x());
    // The last state leaves the switch and shares the return below it, which also gives the
    // function a result on every path.
    case N:
        break;
    }
    return ShowsPictures(icon, picSetupFinishedNot(), picSetupFinishedNot2x());
}

using SetupAssistant = SetupFixture;

}  // namespace

TEST_F(SetupAssistant, IsBuiltHiddenWithEveryControlAtItsPlace)
{
    // The window is left unconfigured here, because configuring replaces the application name and
    // version placeholders checked further down.
    wndInitialSetup& w = Build(false);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("First Time Setup"));
    EXPECT_EQ(w.size(), QSize(621, 418));
    EXPECT_TRUE(w.CloseBox);
    EXPECT_FALSE(w.Resizeable);
    EXPECT_FALSE(w.MinimizeButton);
    EXPECT_FALSE(w.MaximizeButton);
    EXPECT_EQ(w.Frame, WindowZRQ::DocumentFrame);
    for (const ControlPlace& c : kPlaces) {
        // findChild searches all levels below the window, so controls on any page of the panel are
        // found, also on pages that are not current.
        const auto* control = w.findChild<QWidget*>(QLatin1String(c.name));
        // Stops the test at a missing control, since the next line would use the null pointer.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(PlaceInWindow(control), c.place) << c.name;
    }
    // These two labels are reached by index, so they are checked apart from the table. They are
    // spaced 12 points apart: the first ends at 170 + 48 = 218 and the second starts at 230.
    EXPECT_EQ(PlaceInWindow(w.lblBigInfo(0)), QRect(193, 170, 394, 48));
    EXPECT_EQ(PlaceInWindow(w.lblBigInfo(1)), QRect(193, 230, 394, 32));
    EXPECT_EQ(w.panMain()->count(), 3);
    EXPECT_EQ(w.panMain()->currentIndex(), 0);
    // isVisibleTo asks whether the button would show if the window did. Plain isVisible would be
    // false for every control here, as the window itself is hidden.
    EXPECT_FALSE(w.btnBack()->isVisibleTo(&w));
    EXPECT_EQ(w.btnForward()->text(), QStringLiteral("Continue"));
    EXPECT_EQ(w.btnBack()->text(), QStringLiteral("Go Back"));
    for (QPushButton* button : {w.btnForward(), w.btnBack()})
        EXPECT_FALSE(button->isDefault());
    for (QCheckBox* box : {w.chkSUCheckAtStartup(), w.chkDebugEnabled()})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(w.lblApplicationName()->text(), QStringLiteral("APPLICATION NAME"));
    EXPECT_EQ(w.lblAppVersion()->text(), QStringLiteral("Version ^0"));
    // Before configuration no step is marked: no label is greyed and no icon has a backdrop. Both
    // marks therefore have to come from configuring the window or changing steps.
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(w.StepLabel(step)->isEnabled()) << step;
        EXPECT_EQ(w.StepIcon(step)->BackdropZRQ(), nullptr) << step;
    }
}

TEST_F(SetupAssistant, LabelsCarryTheirTextsFontsAndColours)
{
    wndInitialSetup& w = Build(false);
    const QLabel* stepLabels[] = {w.lblIntroduction(), w.lblReleaseNotes(), w.lblLicenseAgreement(), w.lblAdditional()};
    const char* stepTexts[] = {"Introduction", "Release Notes", "License Agreement", "Additional"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stepLabels[i]->text(), QLatin1String(stepTexts[i]));
        EXPECT_TRUE(stepLabels[i]->font().bold()) << stepTexts[i];
        // All four in one size, the layout's, with this system's fonts.
        EXPECT_EQ(stepLabels[i]->font().pixelSize(), 12) << stepTexts[i];
        // QFontInfo names the font really in use, so a family that the system replaces with
        // another is replaced on both sides of the comparison.
        EXPECT_EQ(QFontInfo(stepLabels[i]->font()).family(), QFontInfo(GlobalMethods::SystemFont()).family()) << stepTexts[i];
        // The whole name fits, left of the page panel, and a step not yet reached is greyed.
        EXPECT_LE(QFontMetrics(stepLabels[i]->font()).horizontalAdvance(stepLabels[i]->text()), stepLabels[i]->width())
            << stepTexts[i];
        // geometry() is relative to the parent, so this comparison needs the labels and the panel
        // to be siblings. By the layout's numbers a label's last column is 41 + 136 - 1 = 176,
        // left of the panel at 181.
        EXPECT_LT(stepLabels[i]->geometry().right(), w.panMain()->geometry().left()) << stepTexts[i];
        // The grey is read from the Disabled colour group because the labels are still enabled at
        // this point; their current colour would be the black one.
        EXPECT_NE(stepLabels[i]->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(stepLabels[i]->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(w.lblAppVersion()->font().pixelSize(), 10);
    EXPECT_TRUE(w.lblAppVersion()->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(w.lblApplicationName()->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(w.lblApplicationName()->font().bold());
    EXPECT_TRUE(w.lblHelpURL()->font().underline());
    EXPECT_EQ(w.lblHelpURL()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w.lblHelpURL()->text(), BuildSettings::SupportPageUrl());
    EXPECT_EQ(w.lblBigInfo(1)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(w.lblBigInfo(0)->text().startsWith(QStringLiteral("This appears to be the first time")));
    EXPECT_TRUE(w.lblBigInfo(1)->text().contains(QStringLiteral("Help menu")));
    EXPECT_TRUE(w.lblSmallInfo(0)->text().startsWith(QStringLiteral("May expose alpha/beta features")));
    EXPECT_TRUE(w.lblSUDescrition()->text().startsWith(QStringLiteral("Uses the active internet connection")));
    EXPECT_EQ(w.chkSUCheckAtStartup()->text(), QStringLiteral("Automatically check for product updates"));
    EXPECT_EQ(w.chkDebugEnabled()->text(), QStringLiteral("Enable extra debugging options"));
    EXPECT_EQ(w.cvsAppIcon()->size(), QSize(64, 64));
}

TEST_F(SetupAssistant, ConfigureControlsPreparesTheIntroductionAndStoresNothing)
{
    wndInitialSetup& w = Build();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tolvane Setup"));
    EXPECT_EQ(w.lblApplicationName()->text(), QStringLiteral("Tolvane"));
    EXPECT_EQ(w.lblAppVersion()->text(), kVersion);
    // The defaults: updates checked at start-up, no debugging.
    EXPECT_TRUE(w.chkSUCheckAtStartup()->isChecked());
    EXPECT_FALSE(w.chkDebugEnabled()->isChecked());
    // Configuring ticks the box from the default without writing it back. An empty result means
    // that the key is absent, which differs from a stored "false", so a user who never touched an
    // option keeps following its default.
    EXPECT_EQ(Stored(Prefs::CheckUpdatesAtStartup.Key()), QString());
    EXPECT_EQ(Stored(Prefs::ShowDebugMenu.Key()), QString());
    EXPECT_FALSE(w.AssigningValues());
    EXPECT_EQ(w.CurrentIndex(), 0);
    EXPECT_EQ(w.GetWindowFileZRQ(), FolderItemExtension::BundleFolder());
    // Every icon holds a picture pair of its own.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(w.StepIcon(a)->BackdropZRQ(), w.StepIcon(b)->BackdropZRQ()) << a << b;
}

TEST_F(SetupAssistant, ConfigureControlsShowsTheStoredOptions)
{
    // Both values are the opposite of the defaults, so a box that ignored the file would show the
    // wrong state.
    prefs.WriteUserFile(PreferenceFolders::PlistWith(
        "<key>CheckUpdatesAtStartup</key><false/><key>ShowDebugMenu</key><true/>"));
    // The fixture's constructor has already loaded the preferences, so they must be dropped and
    // loaded again for the file written above to count, and this has to happen before the window
    // is configured.
    CorePreferences::Unload();
    CorePreferences::Load();
    wndInitialSetup& w = Build();
    EXPECT_FALSE(w.chkSUCheckAtStartup()->isChecked());
    EXPECT_TRUE(w.chkDebugEnabled()->isChecked());
}

TEST_F(SetupAssistant, EachStepSetsItsPageButtonsIconsAndLabels)
{
    // Page numbers fall behind step numbers after step 0, because step 1 hides the panel instead
    // of having a page in it: step 2 shows page 1 and step 3 shows page 2.
    const struct {
        int step;
        int page;  // -1: the page panel is hidden
        bool back;
        const char* caption;
        bool isDefault;
        State icons[4];
    } steps[] = {
        {0, 0, false, "Continue", false, {A, N, N, N}},
        {1, -1, true, "Continue", false, {F, A, N, N}},
        {2, 1, true, "Continue", false, {F, F, A, N}},
        {3, 2, true, "Done", true, {F, F, F, A}},
    };
    wndInitialSetup& w = Build();
    // In every order: each step sets everything of its own.
    for (int from : {3, 0, 2, 1}) {
        // Four starting steps times four targets give 16 moves, among them the move from a step to
        // itself and the jumps that the buttons cannot make, such as 3 to 0.
        for (const auto& s : steps) {
            w.ChangePane(from);
            w.ChangePane(s.step);
            SCOPED_TRACE(::testing::Message() << "from " << from << " to " << s.step);
            EXPECT_EQ(w.CurrentIndex(), s.step);
            EXPECT_EQ(w.panMain()->isVisibleTo(&w), s.page >= 0);
            // With the panel hidden, its current page cannot be seen and is left unchecked.
            if (s.page >= 0) {
                EXPECT_EQ(w.panMain()->currentIndex(), s.page);
            }
            EXPECT_EQ(w.btnBack()->isVisibleTo(&w), s.back);
            EXPECT_EQ(w.btnForward()->text(), QLatin1String(s.caption));
            EXPECT_EQ(w.btnForward()->isDefault(), s.isDefault);
            for (int row = 0; row < 4; ++row) {
                EXPECT_TRUE(ShowsState(w.StepIcon(row), s.icons[row])) << "row " << row;
                // Labels are enabled up to and including the current step: at step 2, rows 0 to 2
                // are enabled and row 3 is greyed. Moving back has to grey the later rows again.
                EXPECT_EQ(w.StepLabel(row)->isEnabled(), row <= s.step) << "row " << row;
            }
        }
    }
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tolvane Setup"));
    EXPECT_EQ(w.btnBack()->text(), QStringLiteral("Go Back"));
}

TEST_F(SetupAssistant, AStepOutsideTheFourIsOnlyRemembered)
{
    wndInitialSetup& w = Build();
    w.ChangePane(2);
    // These are the nearest values beyond either end of the valid steps 0 to 3.
    for (int outside : {4, -1}) {
        w.ChangePane(outside);
        // The index takes the value although no step belongs to it, while page and icons stay as
        // step 2 left them. Code that uses CurrentIndex() to pick a row must therefore check its
        // range first.
        EXPECT_EQ(w.CurrentIndex(), outside);
        EXPECT_EQ(w.panMain()->currentIndex(), 1);
        EXPECT_TRUE(ShowsState(w.cvsLicenseAgreement(), A));
        // Continue and Go Back do nothing there.
        w.btnForward()->click();
        w.btnBack()->click();
        EXPECT_EQ(w.CurrentIndex(), outside);
        EXPECT_FALSE(w.bClosedForSure);
    }
}

TEST_F(SetupAssistant, ContinueAndGoBackWalkBetweenTheSteps)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    w.btnForward()->click();
    EXPECT_EQ(w.CurrentIndex(), 1);
    w.btnForward()->click();
    EXPECT_EQ(w.CurrentIndex(), 2);
    // The walk turns back at the agreement, because going on from there depends on HasAgreed,
    // which is set further down.
    w.btnBack()->click();
    EXPECT_EQ(w.CurrentIndex(), 1);
    w.btnBack()->click();
    EXPECT_EQ(w.CurrentIndex(), 0);
    EXPECT_FALSE(w.btnBack()->isVisible());
    // Once agreed, Continue on the agreement goes straight on, and back again.
    w.HasAgreed = true;
    w.ChangePane(2);
    w.btnForward()->click();
    EXPECT_EQ(w.CurrentIndex(), 3);
    w.btnBack()->click();
    EXPECT_EQ(w.CurrentIndex(), 2);
    w.btnForward()->click();
    EXPECT_EQ(w.CurrentIndex(), 3);
}

TEST_F(SetupAssistant, ReturnPressesDoneOnlyOnTheLastStep)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    // On these steps Continue is not the default button, so Return must leave the step as it is.
    // Only the last step makes its button the default.
    for (int step : {0, 1}) {
        w.ChangePane(step);
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_EQ(w.CurrentIndex(), step);
    }
    w.ChangePane(3);
    // Key_Enter is the key on the numeric pad and Key_Return the main one; the default button has
    // to answer to either.
    QTest::keyClick(&w, Qt::Key_Enter);
    EXPECT_TRUE(w.bClosedForSure);
    EXPECT_EQ(Stored(Prefs::CompletedInitialSetup.Key()), QStringLiteral("true"));
}

TEST_F(SetupAssistant, TheOptionsStoreEveryChangeAtOnce)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    // The step with the options is shown first, so that the boxes are on the visible page when the
    // mouse clicks arrive.
    w.ChangePane(3);
    const struct {
        QCheckBox* box;
        const Preference<bool>* option;
    } options[] = {{w.chkSUCheckAtStartup(), &Prefs::CheckUpdatesAtStartup},
                   {w.chkDebugEnabled(), &Prefs::ShowDebugMenu}};
    for (const auto& o : options) {
        const QString key = o.option->Key();
        const bool before = o.box->isChecked();
        // The click is aimed at the indicator near the left end. The centre of a box 394 points
        // wide may lie past its text, where a check box takes no press.
        QTest::mouseClick(o.box, Qt::LeftButton, {}, QPoint(8, o.box->height() / 2));
        EXPECT_EQ(o.box->isChecked(), !before) << o.option->Name();
        EXPECT_EQ(Stored(key), before ? QStringLiteral("false") : QStringLiteral("true")) << o.option->Name();
        // A change made by code is stored just as a click is. For the update option, ticked by
        // default, the click stores "false" and this line stores "true"; for the debugging option
        // it is the other way round.
        o.box->setChecked(before);
        EXPECT_EQ(Stored(key), before ? QStringLiteral("true") : QStringLiteral("false")) << o.option->Name();
        EXPECT_EQ(o.option->Read(), before) << o.option->Name();
    }
}

TEST_F(SetupAssistant, TheVersionLabelSwitchesToItsHiddenTextAndBack)
{
    wndInitialSetup& w = Build(false);
    ShowWindow();
    // Before ConfigureControls it shows neither text, and stays so.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(w.lblAppVersion(), Qt::LeftButton);
    EXPECT_EQ(w.lblAppVersion()->text(), QStringLiteral("Version ^0"));
    // The two early clicks must leave no trace: the first click after configuring still leads to
    // the hidden text.
    w.ConfigureControls();
    // Configuring leaves the version in the label, so three clicks give hidden text, version,
    // hidden text. A switch that worked only once would fail at the second click.
    const QString texts[] = {QStringLiteral("Kerfunkle! Easter-Egg Alert!"), kVersion,
                             QStringLiteral("Kerfunkle! Easter-Egg Alert!")};
    for (const QString& expected : texts) {
        QTest::mouseClick(w.lblAppVersion(), Qt::LeftButton);
        EXPECT_EQ(w.lblAppVersion()->text(), expected);
    }
}

TEST_F(SetupAssistant, TheHelpLinkTurnsRedWhilePressedAndOpensWhereverReleased)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    MouseLabel* link = w.lblHelpURL();
    // Pressing only changes the colour; the address must not open before the button is released.
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(openedAddresses.isEmpty());
    // Released far outside the label: the address opens all the same.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-150, 300));
    // The list holds exactly one entry, so an address opened twice would fail as well.
    EXPECT_EQ(openedAddresses, QStringList{BuildSettings::SupportPageUrl()});
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}
