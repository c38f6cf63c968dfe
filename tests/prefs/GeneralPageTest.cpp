// The General page: what it shows after filling, each control's key written the moment it
// changes (the goal also while the knob is dragged), and the music switch silencing or
// restarting the title window's music at once.
#include "PreferencesFixture.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "dialogs/WindowOpeners.h"
#include "dialogs/WindowServices.h"
#include "platform/MoviePlayer.h"
#include "prefs/wndPreferences.h"
#include "support/ChangeServices.h"
#include "windows/CoreEngine.h"
#include "windows/GameWindowsFixture.h"
#include "windows/wndMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

using GeneralPage = PreferencesFixture;

// Where the slider's knob is now, in the slider.
QPoint KnobCentre(const QSlider& slider)
{
    // QSlider's own way of filling a style option is protected, so the fields that decide the
    // knob's place are copied by hand. Leaving out the range or the position would make the style
    // compute another spot.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    // The style answers in the slider's own coordinates, the ones QTest's mouse calls expect. The
    // point is valid only until the knob moves.
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
}

TEST_F(GeneralPage, AnEmptyStoreShowsTheDefaults)
{
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->chkMusic()->isChecked());
    EXPECT_TRUE(window->chkSoundEffects()->isChecked());
    EXPECT_FALSE(window->chkMilitary()->isChecked());
    EXPECT_EQ(window->sldGoal()->value(), 60);
    EXPECT_EQ(window->lblPercent()->text(), "60%");
    // QRect's bottom() is the last row inside the rectangle, hence the + 1; with a margin of 20
    // below the label the sum is the page's height.
    EXPECT_EQ(window->lblInfo(3)->geometry().bottom() + 1 + 20, 173);
    EXPECT_FALSE(window->assigningValues);
}

TEST_F(GeneralPage, TheGoalLabelShowsTheStoredGoalEvenAtTheSlidersEnds)
{
    struct Case {
        // A double, since the store may hold goals that the slider cannot show, with fractions or
        // outside its range.
        double stored;
        int shown;
        const char* label;
    };
    // Fractions are cut and not rounded, so 75.9 shows 75; 150 and 5 are drawn to the ends, 100
    // and 20. The ends matter for the label: QSlider sends no valueChanged when set to the value
    // it already has, so a label filled by that signal alone could stay wrong.
    const Case cases[] = {{20, 20, "20%"}, {100, 100, "100%"}, {75.9, 75, "75%"}, {150, 100, "100%"}, {5, 20, "20%"}};
    for (const Case& c : cases) {
        Prefs::ScoreGoal.Write(c.stored);
        wndPreferences* window = OpenPreferences();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->sldGoal()->value(), c.shown) << c.stored;
        EXPECT_EQ(window->lblPercent()->text(), c.label) << c.stored;
        // Showing 150 as 100 must not write 100 back; the stored goal changes only when the user
        // moves the knob.
        EXPECT_EQ(Prefs::ScoreGoal.Read(), c.stored) << "kept as stored";
        // Each case needs a freshly filled window, and the next one must not find this one still
        // open.
        DeletePreferencesWindows();
    }
}

TEST_F(GeneralPage, EachCheckBoxWritesItsKeyAtOnce)
{
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    struct Case {
        QCheckBox* box;
        const Preference<bool>* option;
    };
    const Case cases[] = {
        {window->chkSoundEffects(), &Prefs::SoundEffectsEnabled},
        {window->chkMilitary(), &Prefs::MilitaryDropZone},
        {window->chkMusic(), &Prefs::MusicEnabled},
    };
    for (const Case& c : cases) {
        const bool before = c.box->isChecked();
        // The box shows a default at this point with nothing in the store, so finding the key
        // after the click proves that the click wrote it.
        EXPECT_FALSE(IsStored(c.option->Key())) << c.option->Name();
        Click(c.box);
        ASSERT_EQ(c.box->isChecked(), !before) << c.option->Name();
        EXPECT_TRUE(IsStored(c.option->Key())) << c.option->Name();
        EXPECT_EQ(c.option->Read(), !before) << c.option->Name();
        Click(c.box);
        EXPECT_EQ(c.option->Read(), before) << c.option->Name();
    }
}

TEST_F(GeneralPage, DraggingTheKnobStoresEveryGoalOnTheWay)
{
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    QSlider* slider = window->sldGoal();
    // Measured once before the drag; the moves below are offsets from this point, not from the
    // knob's moving place.
    const QPoint start = KnobCentre(*slider);
    // The press has to land on the knob: beside it, the slider would treat the click as a step or
    // a jump and no drag would begin.
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    QList<int> seen;
    for (int dx = 4; dx <= 60; dx += 4) {
        QTest::mouseMove(slider, start + QPoint(dx, 0));
        const int value = slider->value();
        // A move too small to change the value is skipped, so the list grows only with real
        // changes and its length can be checked afterwards.
        if (!seen.isEmpty() && seen.last() == value)
            continue;
        seen.append(value);
        // The button is still down here, so a goal stored only on release would fail.
        EXPECT_EQ(Prefs::ScoreGoal.Read(), value) << "while dragging";
        EXPECT_EQ(window->lblPercent()->text(), QString::number(value) + "%");
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 0));
    EXPECT_GE(seen.size(), 4) << "the value changed on the way, not only at the end";
    // The drag began at the default of 60 and went right.
    EXPECT_GT(slider->value(), 60);

    // The keyboard's steps too, down to the lowest goal.
    slider->setFocus();
    // Home jumps to the slider's minimum, which is 20.
    QTest::keyClick(slider, Qt::Key_Home);
    EXPECT_EQ(Prefs::ScoreGoal.Read(), 20);
    EXPECT_EQ(window->lblPercent()->text(), "20%");
}

// Built on the game windows' fixture, because these tests need a title window with music. The
// set-up and tear-down of PreferencesFixture therefore do not run: only its static helpers are
// used, and each test installs the window maker, deletes the windows and removes the maker itself.
class MusicSwitch : public GameWindowsFixture {};

TEST_F(MusicSwitch, SilencesAndRestartsTheTitleMusicAtOnce)
{
    wndMain* title = ShowTitleWindow();
    ASSERT_NE(title, nullptr);
    MoviePlayer* music = title->movMusic();
    CoreEngine::LoadMusic(false);
    // Without music playing first, the silence after the click would prove nothing.
    ASSERT_TRUE(music->IsPlaying()) << "the title music plays";
    ChangeServices<WindowServices>([](auto& services) { services.MakePreferencesWindow = &wndPreferences::Make; });
    wndPreferences* window = PreferencesFixture::OpenPreferences();
    ASSERT_NE(window, nullptr);

    PreferencesFixture::Click(window->chkMusic());
    EXPECT_FALSE(Prefs::MusicEnabled.Read());
    EXPECT_FALSE(music->IsPlaying());
    // The switch unloads the piece and does not just pause it, so switching back on has to load
    // one again.
    EXPECT_FALSE(music->Movie().has_value()) << "stopped, nothing loaded";

    PreferencesFixture::Click(window->chkMusic());
    EXPECT_TRUE(Prefs::MusicEnabled.Read());
    EXPECT_TRUE(music->IsPlaying()) << "a piece plays again";
    EXPECT_TRUE(music->Movie().has_value());
    PreferencesFixture::DeletePreferencesWindows();
    ChangeServices<WindowServices>([&](auto& services) { services.MakePreferencesWindow = {}; });
}

TEST_F(MusicSwitch, EveryPreferencesWindowAndTheTitleWindowFollowOneSwitch)
{
    wndMain* title = ShowTitleWindow();
    ASSERT_NE(title, nullptr);
    MoviePlayer* music = title->movMusic();
    CoreEngine::LoadMusic(false);
    ASSERT_TRUE(music->IsPlaying());
    ChangeServices<WindowServices>([](auto& services) { services.MakePreferencesWindow = &wndPreferences::Make; });
    wndPreferences* window = PreferencesFixture::OpenPreferences();
    ASSERT_NE(window, nullptr);
    // A second window, as the switch may meet one (the opener itself never makes it).
    wndPreferences* second = wndPreferences::Make();
    // This window does not come from the opener, so its controls are filled by hand before its
    // music box is compared.
    second->ConfigureControls();
    ASSERT_TRUE(second->chkMusic()->isChecked());

    PreferencesFixture::Click(window->chkMusic());
    // The second window was not clicked; it has to learn of the change from the first.
    EXPECT_FALSE(second->chkMusic()->isChecked()) << "the other window shows the switch";
    EXPECT_FALSE(music->IsPlaying());
    // This window was never shown, so the button's own click() is used and no mouse event.
    second->chkMusic()->click();
    EXPECT_TRUE(window->chkMusic()->isChecked());
    // Read by the literal name, which also holds the key's spelling fixed.
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(QStringLiteral("MusicEnabled")));
    EXPECT_TRUE(music->IsPlaying()) << "from either window the title music starts at once";
    // By now each window has followed the other once; taking over a value must not leave either of
    // them marked as still assigning.
    EXPECT_FALSE(window->assigningValues);
    EXPECT_FALSE(second->assigningValues);
    PreferencesFixture::DeletePreferencesWindows();
    ChangeServices<WindowServices>([](auto& services) { services.MakePreferencesWindow = {}; });
}

TEST_F(MusicSwitch, WithoutATitleWindowOnlyTheKeyIsStored)
{
    // No title window is made here, so the switch has no player to reach and must still store both
    // changes.
    ChangeServices<WindowServices>([](auto& services) { services.MakePreferencesWindow = &wndPreferences::Make; });
    wndPreferences* window = PreferencesFixture::OpenPreferences();
    ASSERT_NE(window, nullptr);
    PreferencesFixture::Click(window->chkMusic());
    EXPECT_FALSE(Prefs::MusicEnabled.Read());
    PreferencesFixture::Click(window->chkMusic());
    EXPECT_TRUE(Prefs::MusicEnabled.Read());
    PreferencesFixture::DeletePreferencesWindows();
    ChangeServices<WindowServices>([&](auto& services) { services.MakePreferencesWindow = {}; });
}

}  // namespace
