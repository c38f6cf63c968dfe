/*
 * Checks the toolbar helpers on real widgets: adding buttons, choosing pictures by scale, pushing
 * by name, visibility and the customization sheet. Tests build a ToolbarWindow, add items through
 * AddButtonZRQ and read them back by position with ButtonAt; some then show the window and inspect
 * the widgets Qt made for the items. The system version comes from services shared by the whole
 * program, so tests that depend on it hold a SystemVersion object while they work. One test starts
 * this program again to repeat itself at double scale.
 */
#include "dialogs/ToolbarExtension.h"

#include "common/CommonServices.h"
#include "common/GlobalMethods.h"
#include "dialogs/Toolbar.h"
#include "dialogs/ToolbarCustomizationSheet.h"
#include "dialogs/ToolButton.h"
#include "support/ChangeServices.h"
#include "support/LogCapture.h"
#include "windowing/WindowZRQ.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ToolbarExtension;

namespace {

// The two sides of the version boundary in the style cases: a button asked for as style 1 stays 1
// at 0x1068 and becomes 5 at 0x1070.
constexpr std::int32_t kSnowLeopard = 0x1068;
constexpr std::int32_t kLion = 0x1070;

PicturePtr Solid(int size, const QColor& colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return std::make_shared<Picture>(image);
}

// Red for the small picture and blue for the large one, so a colour alone tells which of them was
// drawn.
PictureZRQPtr Pair()
{
    return std::make_shared<PictureZRQ>(Solid(16, QColor(255, 0, 0)), Solid(32, QColor(0, 0, 255)));
}

// A window of the program holding one toolbar at its top.
class ToolbarWindow final : public WindowZRQ {
public:
    // Null until CreateControls has run, so use it only after Constructor().
    Toolbar* toolbar = nullptr;

protected:
    void Layout() override { SetSize(400, 200); }
    void CreateControls() override
    {
        toolbar = new Toolbar(this);
        // The size of the small picture in Pair(), so at a scale of 1 its pixels need no resizing
        // and keep their exact colour.
        toolbar->setIconSize(QSize(16, 16));
        toolbar->setGeometry(0, 0, 400, 40);
    }
};

std::unique_ptr<ToolbarWindow> MakeWindow()
{
    auto window = std::make_unique<ToolbarWindow>();
    // A separate step, since a base class constructor could not reach the Layout and
    // CreateControls overrides above.
    window->Constructor();
    return window;
}

// Fixes the system version for a scope. The destructor puts back an empty function and not the
// previous one, so two of these must not be nested: the end of the inner one would also end the
// outer one's version.
class SystemVersion {
public:
    explicit SystemVersion(std::int32_t version)
    {
        ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = [version] { return version; }; });
    }
    ~SystemVersion() { ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = {}; }); }
};

// Gives null for a position outside the toolbar and for an item that is not a ToolButton. Several
// callers use the result unchecked, so their positions must match the order in which items were
// added.
ToolButton* ButtonAt(const Toolbar& toolbar, int position)
{
    return qobject_cast<ToolButton*>(toolbar.Item(position));
}

// One pixel of exactly this colour is enough; blended or resampled shades do not count.
bool Holds(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

}  // namespace

TEST(ToolbarExtension, AButtonTakesItsStyleAndPushedStateFromTheSystem)
{
    // Style 1 turns into 5 on the newer systems. Style 2 keeps its pushed state there, but on the
    // older one becomes style 0 and is not pushed. For the other styles a pushed request is
    // ignored, as in {0, true, kLion, 0, false}.
    const struct {
        int style;
        bool pushed;
        std::int32_t system;
        int givenStyle;
        bool givenPushed;
    } cases[] = {
        {0, false, kLion, 0, false},       {0, true, kLion, 0, false},         {1, false, kSnowLeopard, 1, false},
        {1, false, kLion, 5, false},       {1, false, 0x1095, 5, false},       {2, true, kLion, 2, true},
        {2, false, kLion, 2, false},       {2, true, kSnowLeopard, 0, false},  {6, false, kLion, 6, false},
        {6, true, kSnowLeopard, 6, false}, {5, false, kSnowLeopard, 5, false},
    };
    for (const auto& c : cases) {
        // Declared before the window, so it is destroyed after it and the version holds for the
        // buttons' whole life.
        SystemVersion version(c.system);
        auto window = MakeWindow();
        AddButtonZRQ(*window->toolbar, QStringLiteral("btnCase"), QStringLiteral("Case"), 7, nullptr, c.style, true,
                     c.pushed);
        ToolButton* button = ButtonAt(*window->toolbar, 0);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Style(), c.givenStyle) << c.style << " " << std::hex << c.system;
        EXPECT_EQ(button->Pushed(), c.givenPushed) << c.style << " " << std::hex << c.system;
        // Follows the style the button ended up with, not the one asked for: style 2 on the older
        // system must not be checkable.
        EXPECT_EQ(button->isCheckable(), c.givenStyle == ToolButton::ToggleStyle);
    }
}

TEST(ToolbarExtension, ButtonsKeepTheirSettingsAndStandInTheOrderAdded)
{
    SystemVersion version(kLion);
    auto window = MakeWindow();
    Toolbar& toolbar = *window->toolbar;
    AddButtonZRQ(toolbar, QStringLiteral("btnLoad"), QStringLiteral("Load"), QStringLiteral("load"), Pair(), 0, true,
                 false);
    // Style 1 under kLion, so this ends up as the SpaceStyle checked below and not as a separator
    // line.
    AddButtonZRQ(toolbar, QString(), QString(), QVariant(), nullptr, 1, true, false);
    AddButtonZRQ(toolbar, QStringLiteral("btnSave"), QStringLiteral("Save"), 2, nullptr, 0, false, false);
    AddButtonZRQ(toolbar, QString(), QString(), QVariant(), nullptr, 6, true, false);
    ASSERT_EQ(toolbar.Count(), 4);
    // Valid positions run from 0 to Count() - 1, here 0 to 3; both neighbours of that range give
    // null.
    EXPECT_EQ(toolbar.Item(4), nullptr);
    EXPECT_EQ(toolbar.Item(-1), nullptr);

    ToolButton* load = ButtonAt(toolbar, 0);
    EXPECT_EQ(load->Name(), QStringLiteral("btnLoad"));
    EXPECT_EQ(load->Caption(), QStringLiteral("Load"));
    EXPECT_EQ(load->Tag(), QVariant(QStringLiteral("load")));
    EXPECT_TRUE(load->Enabled());
    EXPECT_NE(load->Icon(), nullptr);
    ToolButton* save = ButtonAt(toolbar, 2);
    EXPECT_EQ(save->Name(), QStringLiteral("btnSave"));
    EXPECT_FALSE(save->Enabled());
    EXPECT_EQ(save->Icon(), nullptr);
    EXPECT_TRUE(save->icon().isNull());
    EXPECT_EQ(ButtonAt(toolbar, 1)->Style(), ToolButton::SpaceStyle);
    EXPECT_EQ(ButtonAt(toolbar, 3)->Style(), ToolButton::FlexibleSpaceStyle);

    // On screen: buttons are tool buttons, the spaces are gaps, the icon is drawn.
    window->Show(true);
    // The positions, widths and the grab below need a window that has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* loadWidget = qobject_cast<QToolButton*>(toolbar.widgetForAction(load));
    ASSERT_NE(loadWidget, nullptr);
    auto* saveWidget = qobject_cast<QToolButton*>(toolbar.widgetForAction(save));
    ASSERT_NE(saveWidget, nullptr);
    EXPECT_FALSE(saveWidget->isEnabled());
    QWidget* space = toolbar.widgetForAction(ButtonAt(toolbar, 1));
    ASSERT_NE(space, nullptr);
    // A gap must not be a button that could be clicked.
    EXPECT_EQ(qobject_cast<QToolButton*>(space), nullptr);
    EXPECT_EQ(space->width(), ToolButton::kSpaceWidth);
    QWidget* flexible = toolbar.widgetForAction(ButtonAt(toolbar, 3));
    ASSERT_NE(flexible, nullptr);
    // It takes the room left over in the 400 wide toolbar, so it must be wider than a fixed space.
    EXPECT_GT(flexible->width(), ToolButton::kSpaceWidth);
    EXPECT_LT(loadWidget->x(), saveWidget->x());
    // Red without blue means the small picture was drawn, which is the choice for a scale of 1.
    const QImage shot = loadWidget->grab().toImage();
    EXPECT_TRUE(Holds(shot, QColor(255, 0, 0)));
    EXPECT_FALSE(Holds(shot, QColor(0, 0, 255)));
}

TEST(ToolbarExtension, SeparatorsOfOlderSystemsAreDrawnAsLines)
{
    SystemVersion version(kSnowLeopard);
    auto window = MakeWindow();
    AddButtonZRQ(*window->toolbar, QStringLiteral("btnA"), QStringLiteral("A"), 0, nullptr, 0, true, false);
    AddButtonZRQ(*window->toolbar, QString(), QString(), QVariant(), nullptr, 1, true, false);
    window->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The same style 1 that gives a gap under kLion must give a frame with a vertical line here.
    auto* line = qobject_cast<QFrame*>(window->toolbar->widgetForAction(ButtonAt(*window->toolbar, 1)));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frameShape(), QFrame::VLine);
}

TEST(ToolbarExtension, OnlyADoubleScaleShowsTheTwin)
{
    const PictureZRQPtr pair = Pair();
    // Only exactly 2.0 selects the twin. Nothing is rounded, so 1.99 and 2.01 stay with Pic, and
    // so does 3.0.
    for (float scale : {1.0f, 1.5f, 1.99f, 2.01f, 2.5f, 3.0f})
        EXPECT_EQ(IconForScale(*pair, scale), pair->Pic) << scale;
    EXPECT_EQ(IconForScale(*pair, 2.0f), pair->Pic2x);
}

TEST(ToolbarExtension, TheButtonShowsThePictureOfTheWindowsScale)
{
    auto window = MakeWindow();
    const PictureZRQPtr pair = Pair();
    AddButtonZRQ(*window->toolbar, QStringLiteral("btnIcon"), QStringLiteral("Icon"), 0, pair, 0, true, false);
    // Read from the window, because the scale of the screen the tests run on is not fixed.
    const float scale = static_cast<float>(window->devicePixelRatioF());
    EXPECT_EQ(ButtonAt(*window->toolbar, 0)->Icon(), scale == 2.0f ? pair->Pic2x : pair->Pic);
    // This return ends the child run started below. Without it each child would start another one.
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        EXPECT_EQ(scale, 2.0f);
        return;
    }
    // The same test once more on a screen of double scale.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt reads this variable when the application starts, so the scale cannot be changed inside
    // the running program.
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    // The filter repeats this test's suite and name as text, so renaming the test means changing
    // it here too.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ToolbarExtension.TheButtonShowsThePictureOfTheWindowsScale")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: a filter that matches nothing can also end with 0, but
    // then no test is reported as passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

TEST(ToolbarExtension, PushingByNameReleasesTheOtherToggleButtons)
{
    // Names match without regard to case, as "BTNgeneral" shows, and every toggle button of that
    // name is pushed, as with the twins. The other toggle buttons are released even when the call
    // itself pushes nothing: "btnUpdates" with false also releases btnDebug. A name that no toggle
    // button has still releases them all and logs one line.
    const struct {
        const char* name;
        bool pushed;
        std::vector<bool> expected;  // btnGeneral, btnUpdates, btnDebug, btnTwin, btnTwin
        bool logged;
    } cases[] = {
        {"btnGeneral", true, {true, false, false, false, false}, false},
        {"BTNgeneral", true, {true, false, false, false, false}, false},
        {"btnUpdates", false, {false, false, false, false, false}, false},
        {"btnTwin", true, {false, false, false, true, true}, false},
        {"btnMissing", true, {false, false, false, false, false}, true},
        {"", true, {false, false, false, false, false}, true},
    };
    for (const auto& c : cases) {
        SystemVersion version(kLion);
        auto window = MakeWindow();
        Toolbar& toolbar = *window->toolbar;
        for (const char* name : {"btnGeneral", "btnUpdates", "btnDebug"})
            AddButtonZRQ(toolbar, QLatin1String(name), QLatin1String(name), 0, nullptr, 2, true, false);
        // Shares its name with the first toggle button but has style 0, so the call must neither
        // push it nor change its style. It takes position 3 and the flexible space position 4,
        // which puts the twins at 5 and 6.
        AddButtonZRQ(toolbar, QStringLiteral("btnGeneral"), QStringLiteral("Plain"), 0, nullptr, 0, true, false);
        AddButtonZRQ(toolbar, QString(), QString(), QVariant(), nullptr, 6, true, false);
        for (int i = 0; i < 2; ++i)
            AddButtonZRQ(toolbar, QStringLiteral("btnTwin"), QStringLiteral("Twin"), 0, nullptr, 2, true, false);
        // An item of another kind is passed over.
        QAction* other = toolbar.addAction(QStringLiteral("btnGeneral"));
        other->setCheckable(true);
        // Checked beforehand, so the test would notice if the release loop also touched actions
        // that are not ToolButtons.
        other->setChecked(true);
        // btnDebug starts pushed, so each case has something to release; its expected value is
        // false in all of them.
        ButtonAt(toolbar, 2)->SetPushed(true);

        // Created after the toolbar is filled, so the line count below covers only the call under
        // test.
        LogCapture log;
        SetPushedByNameZRQ(toolbar, QLatin1String(c.name), c.pushed);
        const std::vector<bool> pushed{ButtonAt(toolbar, 0)->Pushed(), ButtonAt(toolbar, 1)->Pushed(),
                                       ButtonAt(toolbar, 2)->Pushed(), ButtonAt(toolbar, 5)->Pushed(),
                                       ButtonAt(toolbar, 6)->Pushed()};
        EXPECT_EQ(pushed, c.expected) << c.name;
        EXPECT_EQ(ButtonAt(toolbar, 3)->Style(), ToolButton::PlainStyle);
        EXPECT_FALSE(ButtonAt(toolbar, 3)->Pushed());
        EXPECT_TRUE(other->isChecked()) << c.name;
        EXPECT_EQ(log.Contains(QStringLiteral("Failed to push toolbar button with name: ") + QLatin1String(c.name)),
                  c.logged)
            << c.name;
        EXPECT_EQ(log.Lines().size(), c.logged ? 1 : 0) << c.name;
    }
}

TEST(ToolbarExtension, VisibilityAndCustomisationAreTheWindowsToolbars)
{
    const struct {
        bool shown;
        bool allows;
        bool inPane;
    } cases[] = {{true, false, false}, {false, false, false}, {true, true, false}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        ToolbarWindow window;
        window.Constructor();
        Toolbar* toolbar = window.toolbar;
        if (c.inPane) {
            // A toolbar that sits in an embedded pane belongs to the pane's window all the same.
            auto* pane = new QWidget(&window);
            // Changing the parent hides a widget in Qt, so the setVisible call has to come after
            // this.
            toolbar->setParent(pane);
        }
        toolbar->AllowsUserCustomization = c.allows;
        toolbar->setVisible(c.shown);
        window.Show(true);
        EXPECT_EQ(VisibleZRQ(*toolbar), c.shown) << c.shown << c.allows << c.inPane;
        EXPECT_EQ(IsCustomizableZRQ(*toolbar), c.allows) << c.shown << c.allows << c.inPane;
    }
    // A toolbar outside any window has no window toolbar to ask about.
    Toolbar loose;
    // Switched on, so the false below can only come from the missing window and not from the flag.
    loose.AllowsUserCustomization = true;
    EXPECT_FALSE(IsCustomizableZRQ(loose));
    EXPECT_FALSE(VisibleZRQ(loose));
    // Without a window this must do nothing, and no sheet may be left under the toolbar either.
    ShowCustomizationSheetZRQ(loose);
    EXPECT_TRUE(loose.findChildren<ToolbarCustomizationSheet*>().isEmpty());
}

TEST(ToolbarExtension, TheSheetOpensOnlyForACustomisableToolbarAndSetsHowButtonsShow)
{
    auto window = MakeWindow();
    Toolbar& toolbar = *window->toolbar;
    AddButtonZRQ(toolbar, QStringLiteral("btnLoad"), QStringLiteral("Load"), 0, Pair(), 0, true, false);
    // Mode 1 is the "Icon and Text" entry that the sheet has to show as current when it opens.
    window->SetToolbarViewModeZRQ(1);
    window->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    ShowCustomizationSheetZRQ(toolbar);
    // Customization has not been allowed yet, so the call must open nothing.
    EXPECT_TRUE(window->findChildren<ToolbarCustomizationSheet*>().isEmpty());

    toolbar.AllowsUserCustomization = true;
    ShowCustomizationSheetZRQ(toolbar);
    // The second call comes while the sheet is still open and must not add another, hence the
    // count of one below.
    ShowCustomizationSheetZRQ(toolbar);
    const QList<ToolbarCustomizationSheet*> sheets = window->findChildren<ToolbarCustomizationSheet*>();
    ASSERT_EQ(sheets.size(), 1);
    ToolbarCustomizationSheet* sheet = sheets[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), window.get());
    EXPECT_EQ(sheet->popShow()->currentText(), QStringLiteral("Icon and Text"));

    // The mode is the entry's index plus one. The popup stands at index 0 when the loop begins, so
    // the order 2, 1, 0 makes each step a real change.
    const struct {
        int index;
        int mode;
        Qt::ToolButtonStyle style;
    } choices[] = {{2, 3, Qt::ToolButtonTextOnly}, {1, 2, Qt::ToolButtonIconOnly}, {0, 1, Qt::ToolButtonTextUnderIcon}};
    for (const auto& choice : choices) {
        sheet->popShow()->setCurrentIndex(choice.index);
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so the test emits it itself.
        Q_EMIT sheet->popShow()->activated(choice.index);
        EXPECT_EQ(window->ToolbarViewModeZRQ(), choice.mode);
        EXPECT_EQ(toolbar.toolButtonStyle(), choice.style);
    }
    // A QPointer turns null when its object is destroyed, so this shows that Done deletes the
    // sheet and does not merely hide it. The wait runs the event loop, which a deferred deletion
    // needs.
    QPointer<ToolbarCustomizationSheet> watched(sheet);
    QTest::mouseClick(sheet->btnDone(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000));
}
