#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the full-screen windows put their fixed-size content. The title window's stage, its
// backdrop picture and the game window's surface all use the same centring rule, so that a
// backdrop of the stage's size lies exactly under the stage.
namespace StageGeometry {

// The size of the title window's stage and of the game surface.
inline constexpr QSize kStageSize{800, 600};

// (outer - inner) / 2 worked out as a double and made whole by truncation toward zero. Every
// centred thing uses this one conversion, so an odd difference puts all of them on the same
// pixel.
int CentredOffset(int outer, int inner);

// The top left corner of content of the given size centred in a window of the given size;
// negative when the window is smaller, so the content overhangs equally on both sides.
QPoint CentredOrigin(QSize window, QSize content);

// The three picture buttons of the title window, in stage coordinates (they are children of
// the stage and move with it).
enum class TitleButton { Exit, StartGame, HighScores };
QRect TitleButtonRect(TitleButton button);

// A title button's rectangle in window coordinates for a window of the given size.
QRect TitleButtonRectInWindow(TitleButton button, QSize window);

}  // namespace StageGeometry
