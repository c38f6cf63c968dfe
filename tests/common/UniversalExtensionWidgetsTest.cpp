/*
 * Checks two measurements taken from real widgets: the height a label's text needs at its present
 * width and font, and the scale of the screen that a widget's window is on. Heights are compared
 * with the font's line spacing and with one another instead of fixed pixel counts, so the tests do
 * not depend on the installed font.
 */
#include "common/UniversalExtensionWidgets.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

int LineSpacing(const QLabel& label)
{
    return static_cast<int>(QFontMetricsF(label.font()).lineSpacing());
}

}  // namespace

TEST(GetBestHeightZRQ, TheHeightGrowsWithTheLinesTheTextNeeds)
{
    QLabel label;
    label.setWordWrap(true);
    label.resize(347, 17);

    label.setText(QStringLiteral("One short line"));
    const int one = UniversalExtension::GetBestHeightZRQ(label);
    EXPECT_EQ(one, LineSpacing(label));

    label.setText(QStringLiteral("Two\nlines"));
    const int two = UniversalExtension::GetBestHeightZRQ(label);
    EXPECT_GE(two, 2 * LineSpacing(label));
    // The helper above drops the fraction of one line, and two fractions can add up to a pixel: at
    // a spacing of 14.6, two lines take 29, which is 2 * 14 + 1.
    EXPECT_LE(two, 2 * LineSpacing(label) + 1);

    QString paragraph;
    for (int i = 0; i < 30; ++i)
        paragraph += QStringLiteral("word ");
    label.setText(paragraph);
    const int wide = UniversalExtension::GetBestHeightZRQ(label);
    EXPECT_GT(wide, one);
    label.resize(120, 17);
    const int narrow = UniversalExtension::GetBestHeightZRQ(label);
    EXPECT_GT(narrow, wide);  // the same text at a smaller width wraps into more lines

    QFont big = label.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    label.setFont(big);
    label.setText(QStringLiteral("One short line"));
    EXPECT_GT(UniversalExtension::GetBestHeightZRQ(label), one);
}

TEST(BackingScaleFactorZRQ, TheScaleIsTheWindowsScreens)
{
    EXPECT_EQ(UniversalExtension::BackingScaleFactorZRQ(nullptr), 1.0f);
    QWidget window;
    auto* child = new QWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const float expected = static_cast<float>(window.devicePixelRatioF());
    EXPECT_EQ(UniversalExtension::BackingScaleFactorZRQ(&window), expected);
    // A child widget answers with the scale of the window it sits in.
    EXPECT_EQ(UniversalExtension::BackingScaleFactorZRQ(child), expected);
    EXPECT_EQ(expected, 1.0f);  // the test display is a standard screen
}
