#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QWidget;
class PictureZRQ;

// What the drawn controls' painting takes from the system and the shared helpers.
namespace ControlLook {

// The identifier of the system's appearance theme; Linux desktops have no such identifier, so
// the list always takes the blue look.
QString CurrentAppearanceTheme();
// The frame colour of bevels, which the count boxes use.
QColor DarkBevelColor();

// The colours and helpers below come from the shared helpers of the program.
QColor ThemeBrushColor(int brush, const QColor& fallback);
QColor DarkHighlightColor();
QColor InactiveHighlightColor();
QString GroupedNumber(int value);
int FixFontSize(const QString& font, int size);
int BackingScale(const QWidget* control);
int PictureWidth(const PictureZRQ& picture);
int PictureHeight(const PictureZRQ& picture);
void DrawPicture(QPainter& painter, const PictureZRQ* picture, int x, int y, int scale);

}  // namespace ControlLook
