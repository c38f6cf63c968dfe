// Labels of a fixed layout grow to the room their text needs with the fonts at hand; what
// stands below moves down and the window grows, what stands above stays.
#include "windowing/TextFit.h"
#include "windowing/WindowZRQ.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A 300 by 120 window with a title above the wrapped text, and a button and a check box below it,
// so one growing label shows both what moves and what stays.
class FixedWindow final : public WindowZRQ {
public:
    QLabel* title = nullptr;
    QLabel* text = nullptr;
    QPushButton* button = nullptr;
    QCheckBox* check = nullptr;

protected:
    void Layout() override { SetSize(300, 120); }
    void CreateControls() override
    {
        title = new QLabel(QStringLiteral("Title"), this);
        title->setGeometry(10, 10, 280, 30);
        text = new QLabel(QStringLiteral("A sentence long enough to need several lines in a label that is only a "
                                         "little wider than a hundred pixels."),
                          this);
        text->setWordWrap(true);
        text->setGeometry(10, 45, 120, 20);
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setGeometry(200, 80, 80, 24);
        check = new QCheckBox(QStringLiteral("Remember"), this);
        // Too narrow on purpose: growing labels adds height, not width, so this control is still
        // cut afterwards.
        check->setGeometry(10, 80, 20, 24);
    }
};

}  // namespace

TEST(TextFit, AWrappedLabelGrowsAndWhatStandsBelowMovesDown)
{
    FixedWindow window;
    window.Constructor();
    // Measured at run time because it depends on the fonts; the expectations below are therefore
    // written relative to it.
    const int needed = TextFit::NeededHeight(*window.text);
    ASSERT_GT(needed, 20) << "the text takes more than one line";
    EXPECT_FALSE(TextFit::ShowsWhole(*window.text));
    EXPECT_TRUE(TextFit::ShowsWhole(*window.title));
    EXPECT_FALSE(TextFit::ShowsWhole(*window.check)) << "20 pixels hold the box but not its text";
    EXPECT_TRUE(TextFit::ShowsWhole(*window.button));

    // The title already fits, so the whole growth comes from the text label, which starts 20
    // pixels high. If it needed 68, the growth would be 48, the button's top would go from 80 to
    // 128 and the window's height from 120 to 168.
    const int growth = TextFit::GrowLabels(window, {window.title, window.text});
    EXPECT_EQ(growth, needed - 20);
    EXPECT_EQ(window.text->geometry(), QRect(10, 45, 120, needed));
    EXPECT_EQ(window.title->geometry(), QRect(10, 10, 280, 30)) << "above the grown label";
    EXPECT_EQ(window.button->geometry(), QRect(200, 80 + growth, 80, 24));
    EXPECT_EQ(window.height(), 120 + growth);
    EXPECT_TRUE(TextFit::ShowsWhole(*window.text));
    EXPECT_EQ(TextFit::CutControls(window), QStringList{QStringLiteral("QCheckBox")});

    // Grown once, a label needs nothing more.
    EXPECT_EQ(TextFit::GrowLabels(window, {window.text}), 0);
}

TEST(TextFit, AControlOutsideItsWindowDoesNotShowWhole)
{
    FixedWindow window;
    window.Constructor();
    // The button keeps its width of 80, so it now ends at 340, 40 pixels past the window's right
    // edge at 300.
    window.button->move(260, 80);
    EXPECT_FALSE(TextFit::ShowsWhole(*window.button));
}
