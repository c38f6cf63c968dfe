/*
 * Checks the stage's place in a window and the title buttons' places on it against numbers written
 * out by hand. Centring comes first, then the button rectangles on the stage alone, then both
 * together in windows of several sizes. The expected values are literals rather than the same sums
 * repeated, so a change to the layout has to be made here as well.
 */
#include "windows/StageGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using StageGeometry::TitleButton;

struct CentringCase {
    QSize window;
    // The stage's top-left corner in the window, negative where the window is smaller than the
    // stage.
    QPoint stage;
};

class StageCentring : public ::testing::TestWithParam<CentringCase> {};

TEST_P(StageCentring, StageSitsInTheMiddleOfTheWindow)
{
    const CentringCase& c = GetParam();
    // For 1025 by 769, 225 / 2 and 169 / 2 give 112 and 84. For 799 by 597, -1 / 2 and -3 / 2 give
    // 0 and -1, where rounding down would give -1 and -2.
    EXPECT_EQ(StageGeometry::CentredOrigin(c.window, StageGeometry::kStageSize), c.stage);
}

// The sizes a full-screen window takes on common screens, one smaller than the stage, and odd
// differences, where the half pixel is dropped toward zero on either side.
INSTANTIATE_TEST_SUITE_P(WindowSizes, StageCentring,
                         ::testing::Values(CentringCase{{800, 600}, {0, 0}},
                                           CentringCase{{1024, 768}, {112, 84}},
                                           CentringCase{{1280, 800}, {240, 100}},
                                           CentringCase{{1440, 900}, {320, 150}},
                                           CentringCase{{1920, 1080}, {560, 240}},
                                           CentringCase{{640, 480}, {-80, -60}},
                                           CentringCase{{801, 603}, {0, 1}},
                                           CentringCase{{799, 597}, {0, -1}},
                                           CentringCase{{1025, 769}, {112, 84}}),
                         [](const ::testing::TestParamInfo<CentringCase>& info) {
                             // Names each case by its window, such as 1024x768. GoogleTest needs
                             // these names to be unique, so a window size can be listed only once.
                             return std::to_string(info.param.window.width()) + "x" +
                                    std::to_string(info.param.window.height());
                         });

TEST(StageGeometry, TitleButtonsLieAlongTheBottomOfTheStage)
{
    struct Case {
        TitleButton button;
        QRect onStage;
    };
    // Exit ends at 688 + 92 = 780, which is 20 pixels from the stage's right edge.
    const Case cases[] = {{TitleButton::Exit, {688, 561, 92, 34}},
                          {TitleButton::StartGame, {366, 561, 136, 34}},
                          {TitleButton::HighScores, {26, 561, 224, 34}}};
    const QRect stage(QPoint(0, 0), StageGeometry::kStageSize);
    for (const Case& c : cases) {
        const QRect rect = StageGeometry::TitleButtonRect(c.button);
        EXPECT_EQ(rect, c.onStage);
        EXPECT_TRUE(stage.contains(rect));
        // Bottom edge 5 pixels above the stage's bottom (QRect::bottom is the last row).
        EXPECT_EQ(rect.y() + rect.height(), 595);
    }
    // The buttons run High Scores, Start Game, Exit from left to right, so checking the two
    // neighbouring pairs is enough.
    EXPECT_FALSE(StageGeometry::TitleButtonRect(TitleButton::HighScores)
                     .intersects(StageGeometry::TitleButtonRect(TitleButton::StartGame)));
    EXPECT_FALSE(StageGeometry::TitleButtonRect(TitleButton::StartGame)
                     .intersects(StageGeometry::TitleButtonRect(TitleButton::Exit)));
}

// A button's place in the window is its place on the stage plus the stage's origin: in 1024 by 768
// Start Game moves from 366, 561 by 112, 84 to 478, 645.
TEST(StageGeometry, TitleButtonsMoveWithTheStage)
{
    struct Case {
        QSize window;
        TitleButton button;
        QPoint topLeft;
    };
    // In the 640 by 480 window the origin is -80, -60, so High Scores starts at 26 - 80 = -54,
    // left of the window, and at 501, below its bottom edge. The position is not clamped to the
    // window.
    const Case cases[] = {{{1440, 900}, TitleButton::HighScores, {346, 711}},
                          {{800, 600}, TitleButton::Exit, {688, 561}},
                          {{1024, 768}, TitleButton::StartGame, {478, 645}},
                          {{640, 480}, TitleButton::HighScores, {-54, 501}}};
    for (const Case& c : cases) {
        const QRect rect = StageGeometry::TitleButtonRectInWindow(c.button, c.window);
        EXPECT_EQ(rect.topLeft(), c.topLeft) << c.window.width() << "x" << c.window.height();
        // The stage is moved but not scaled, so the button keeps its size in every window.
        EXPECT_EQ(rect.size(), StageGeometry::TitleButtonRect(c.button).size());
    }
}

}  // namespace
