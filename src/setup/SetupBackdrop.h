#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

// What the setup assistant paints behind its controls: a light grey face, a lighter panel
// behind the page panel, the large application icon faded to a watermark that the window's
// left edge cuts off, and a bevel line around the panel.
namespace SetupBackdrop {

inline const QColor kFaceColor{232, 232, 232};
inline const QColor kPanelColor{245, 245, 245};
// The icon's left edge lies this far outside the window.
inline constexpr int kIconLeft = -114;
// The height by which the icon is centred between the top and the bottom of the window.
inline constexpr int kIconHeight = 384;

// The face: one point short of the drawing in each direction.
QRect FaceRect(QSize drawing);
// Behind the page panel, five points shorter than the panel.
QRect PanelRect(const QRect& pagePanel);
// One point outside the panel rectangle on every side.
QRect BevelFrame(const QRect& pagePanel);
// The top of the icon, centred in the window's height.
int IconTop(int windowHeight);

// Paints it all on g, a drawing of the given size, for the page panel's place; scale is the
// window's backing scale (1, or 2 on a double-density screen). Without the icon's pictures the
// rest is painted all the same.
void Paint(QPainter& g, QSize drawing, const QRect& pagePanel, const QColor& bevel, int scale);

}  // namespace SetupBackdrop
