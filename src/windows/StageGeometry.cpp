/*
 * Works out in whole pixels where centred content and the title buttons go; button rectangles are
 * fixed on the stage and shifted by the stage's own centred origin.
 */
#include "windows/StageGeometry.h"

namespace StageGeometry {

int CentredOffset(int outer, int inner)
{
    // Widening before the subtraction rules out int overflow. 1367 around 800 gives 283.5, so 283;
    // 799 gives -0.5, so 0.
    const double offset = (static_cast<double>(outer) - static_cast<double>(inner)) / 2.0;
    return static_cast<int>(offset);
}

QPoint CentredOrigin(QSize window, QSize content)
{
    return {CentredOffset(window.width(), content.width()), CentredOffset(window.height(), content.height())};
}

QRect TitleButtonRect(TitleButton button)
{
    // All three sit with their bottom edge 5 pixels above the stage's bottom.
    switch (button) {
    case TitleButton::Exit:
        return {688, 561, 92, 34};
    case TitleButton::StartGame:
        return {366, 561, 136, 34};
    case TitleButton::HighScores:
        return {26, 561, 224, 34};
    }
    return {};
}

QRect TitleButtonRectInWindow(TitleButton button, QSize window)
{
    return TitleButtonRect(button).translated(CentredOrigin(window, kStageSize));
}

}  // namespace StageGeometry
