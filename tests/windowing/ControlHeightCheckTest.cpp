/*
 * Tests the rules for control heights, first on plain descriptions and then on a real window.
 * CheckLines takes the facts of one control and returns the lines to be logged, or an empty list
 * when nothing is wrong, so the tables need no widgets. The last test opens a window and reads the
 * log, which shows that the facts are gathered from Qt widgets and that the check depends on the
 * debug menu preference.
 */
#include "windowing/ControlHeightCheck.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "app/PreferenceTestSupport.h"
#include "support/LogCapture.h"
#include "windowing/CanvasControl.h"
#include "windowing/WindowZRQ.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using ControlHeightCheck::ControlFacts;
using ControlHeightCheck::ControlKind;

namespace {

// Height comes before width. Caption, contents, best height, text size and the help button mark
// keep their defaults, and cases that depend on them set them afterwards. Name and path are fixed
// to match the text that HeightLine builds.
ControlFacts Facts(ControlKind kind, const char* font, int height, int width = 80)
{
    ControlFacts facts;
    facts.Kind = kind;
    facts.TextFont = QString::fromLatin1(font);
    facts.Height = height;
    facts.Width = width;
    facts.Name = QStringLiteral("ctl");
    facts.Path = QStringLiteral("Settings");
    return facts;
}

QString HeightLine(int is, int shouldBe, const QString& tail = QString())
{
    // The tail is joined on after the numbers are filled in, so a percent sign in it would not be
    // taken for a placeholder.
    return QStringLiteral("Invalid Control Height (is: %1; should be: %2) on Settings.ctl").arg(is).arg(shouldBe) + tail;
}

}  // namespace

TEST(ControlHeightCheck, EachKindIsJudgedByTheFirstRuleThatMatches)
{
    struct Case {
        const char* what;
        ControlFacts control;
        QStringList lines;
    };
    // A caption brings a bevel button under the rule for 20; the same button at 22 without one
    // passes.
    ControlFacts bevelCaptioned = Facts(ControlKind::BevelButton, "SmallSystem", 22);
    bevelCaptioned.Caption = QStringLiteral("Go");
    // A label in System may be a whole multiple of 17 high, as with lines of text: 34 is twice 17
    // and passes, while 30 is reported against the best height of 17. An explicit text size takes
    // that exemption away, so the same 34 is then reported.
    ControlFacts labelFits = Facts(ControlKind::Label, "System", 34);
    labelFits.BestHeight = 17;
    labelFits.Text = QStringLiteral("Hello");
    ControlFacts labelOff = labelFits;
    labelOff.Height = 30;
    ControlFacts labelSized = labelFits;
    labelSized.TextSize = 12;
    // In SmallSystem the step is 14: 28 is twice 14 and passes although the best height is 15.
    ControlFacts smallLabel = Facts(ControlKind::Label, "SmallSystem", 28);
    smallLabel.BestHeight = 15;
    // 24 high and 25 wide. The kind is Other, which has no height rule of its own, so only the
    // help button mark brings the 24 into force.
    ControlFacts help = Facts(ControlKind::Other, "System", 24, 25);
    help.IsHelpButton = true;
    ControlFacts helpTall = help;
    helpTall.Height = 30;
    // The font can decide the rule: a push button in System passes at any height, in SmallSystem
    // only 19 is right. A combo box in System may be 19 or 20, but in SmallSystem 20 is reported.
    // Text fields, canvases and image wells pass at whatever height they have.
    const Case cases[] = {
        {"push button in System, any height", Facts(ControlKind::PushButton, "System", 40), {}},
        {"push button in SmallSystem at 20", Facts(ControlKind::PushButton, "SmallSystem", 20), {HeightLine(20, 19)}},
        {"push button in SmallSystem at 19", Facts(ControlKind::PushButton, "SmallSystem", 19), {}},
        {"bevel button with caption", bevelCaptioned, {HeightLine(22, 20)}},
        {"bevel button without caption", Facts(ControlKind::BevelButton, "SmallSystem", 22), {}},
        {"combo box System 19", Facts(ControlKind::ComboBox, "System", 19), {}},
        {"combo box System 20", Facts(ControlKind::ComboBox, "System", 20), {}},
        {"combo box System 22", Facts(ControlKind::ComboBox, "System", 22), {HeightLine(22, 19)}},
        {"combo box SmallSystem 19", Facts(ControlKind::ComboBox, "SmallSystem", 19), {}},
        {"combo box SmallSystem 20", Facts(ControlKind::ComboBox, "SmallSystem", 20), {HeightLine(20, 19)}},
        {"slider", Facts(ControlKind::Slider, "System", 30), {HeightLine(30, 23)}},
        {"label a whole multiple of 17", labelFits, {}},
        {"label off its best height", labelOff, {HeightLine(30, 17, QStringLiteral("; Contents: Hello"))}},
        {"label at an explicit size", labelSized, {HeightLine(34, 17, QStringLiteral("; Contents: Hello"))}},
        {"small label a whole multiple of 14", smallLabel, {}},
        {"check box", Facts(ControlKind::CheckBox, "System", 18), {HeightLine(18, 20)}},
        {"pop-up menu SmallSystem 20", Facts(ControlKind::PopupMenu, "SmallSystem", 20), {HeightLine(20, 19)}},
        {"pop-up menu System 20", Facts(ControlKind::PopupMenu, "System", 20), {}},
        {"radio button", Facts(ControlKind::RadioButton, "System", 22), {HeightLine(22, 20)}},
        {"help button exactly 24 by 25", help, {}},
        {"help button too tall", helpTall, {HeightLine(30, 24)}},
        {"text field", Facts(ControlKind::Other, "System", 57), {}},
        {"canvas", Facts(ControlKind::Canvas, "SmallSystem", 3), {}},
        {"image well", Facts(ControlKind::ImageWell, "SmallSystem", 3), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlHeightCheck::CheckLines(c.control, false), c.lines) << c.what;
}

TEST(ControlHeightCheck, TheOptionKeyAddsWidthLinesForHelpButtonsOnly)
{
    // The height of 24 is right and the width is one too many, so any line that appears comes from
    // the width check.
    ControlFacts help = Facts(ControlKind::Other, "System", 24, 26);
    help.IsHelpButton = true;
    EXPECT_EQ(ControlHeightCheck::CheckLines(help, false), QStringList());
    EXPECT_EQ(ControlHeightCheck::CheckLines(help, true),
              QStringList{QStringLiteral("Invalid Control Width (is: 26; should be: 25) on Settings.ctl")});
    // The label exemption covers heights only; a label's width is never expected otherwise.
    ControlFacts label = Facts(ControlKind::Label, "System", 34, 120);
    label.BestHeight = 17;
    EXPECT_EQ(ControlHeightCheck::CheckLines(label, true), QStringList());
}

TEST(ControlHeightCheck, AControlInAnUntitledWindowHasAnEmptyPath)
{
    // The dot between path and name stays even when the path is empty, which is why the expected
    // text has ".btnGo".
    ControlFacts button = Facts(ControlKind::PushButton, "SmallSystem", 22);
    button.Path.clear();
    button.Name = QStringLiteral("btnGo");
    EXPECT_EQ(ControlHeightCheck::CheckLines(button, false),
              QStringList{QStringLiteral("Invalid Control Height (is: 22; should be: 19) on .btnGo")});
}

namespace {

// All three controls are 22 high but only two break a rule: the push button marked SmallSystem and
// the combo box. btnFine has no TextFont set and is not reported.
class CheckedWindow final : public WindowZRQ {
protected:
    void Layout() override { setWindowTitle(QStringLiteral("Settings")); }
    void CreateControls() override
    {
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("tabMain"));
        // Created without a parent because addTab takes it over. It has no object name and does
        // not appear in the path, which reads Settings.tabMain.btnGo.
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("One"));
        auto* go = new QPushButton(QStringLiteral("Go"), page);
        go->setObjectName(QStringLiteral("btnGo"));
        // The font name travels as a dynamic property on the widget. The 19 expected for this
        // button comes from the SmallSystem rule, so the check must have read it.
        go->setProperty("TextFont", QStringLiteral("SmallSystem"));
        go->setFixedSize(80, 22);
        auto* fine = new QPushButton(QStringLiteral("Fine"), this);
        fine->setObjectName(QStringLiteral("btnFine"));
        fine->setFixedSize(80, 22);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cboKind"));
        combo->setEditable(true);
        combo->setFixedSize(120, 22);
    }
};

}  // namespace

TEST(ControlHeightCheck, OpeningAWindowChecksEveryControlWhenDebuggingIsOn)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    {
        // The inner scope ends this capture and closes the window before the preference changes,
        // so the second half sees only its own lines.
        LogCapture log;
        CheckedWindow quiet;
        quiet.Constructor();
        EXPECT_TRUE(log.Lines().filter(QStringLiteral("Invalid Control")).isEmpty());
    }
    // Has to be written before Constructor runs, since the check takes place while the window
    // opens.
    Prefs::ShowDebugMenu.Write(true);
    LogCapture log;
    CheckedWindow window;
    window.Constructor();
    // Opening a window with debugging on may log other things too, so only the lines of this check
    // are kept.
    const QStringList lines = log.Lines().filter(QStringLiteral("Invalid Control"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Invalid Control Height (is: 22; should be: 19) on Settings.tabMain.btnGo"),
                                  QStringLiteral("Invalid Control Height (is: 22; should be: 19) on Settings.cboKind")}));
}
