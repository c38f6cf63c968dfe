#include "controls/ControlLook.h"

#include <QLocale>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cmath>

#if __has_include("common/PictureZRQ.h")
#include "common/PictureZRQ.h"
#define TOLVANE_HAVE_PICTURE_ZRQ 1
#endif

namespace ControlLook {

QString CurrentAppearanceTheme()
{
    return QString();
}

QColor DarkBevelColor()
{
    return QColor(0x868686);
}

// TEMPORARY until the shared helpers land (GlobalMethods.GetThemeBrushColor): Linux has no
// theme brushes, so the fallback colour stands.
QColor ThemeBrushColor(int, const QColor& fallback)
{
    return fallback;
}

// TEMPORARY until GlobalMethods.DarkHighlightColor and InactiveHighlightColor land.
QColor DarkHighlightColor()
{
    return QColor(0x3875D7);
}

QColor InactiveHighlightColor()
{
    return QColor(0xD4D4D4);
}

// TEMPORARY until UniversalExtension.ToStringZRQ lands: digits grouped by thousands.
QString GroupedNumber(int value)
{
    return QLocale().toString(value);
}

// TEMPORARY until GlobalMethods.Win32FixFontSize lands: sizes stand as they are.
int FixFontSize(const QString&, int size)
{
    return size;
}

// TEMPORARY until UniversalExtension.BackingScaleFactorZRQ lands.
int BackingScale(const QWidget* control)
{
    const QWidget* window = control ? control->window() : nullptr;
    const double ratio = window ? window->devicePixelRatioF() : 1.0;
    return static_cast<int>(std::lround(ratio)) >= 2 ? 2 : 1;
}

#ifdef TOLVANE_HAVE_PICTURE_ZRQ
int PictureWidth(const PictureZRQ& picture)
{
    return picture.Pic ? picture.Pic->Width() : 0;
}

int PictureHeight(const PictureZRQ& picture)
{
    return picture.Pic ? picture.Pic->Height() : 0;
}

void DrawPicture(QPainter& painter, const PictureZRQ* picture, int x, int y, int scale)
{
    GlobalImages::DrawPictureZRQ(painter, picture, x, y, scale);
}
#else
// TEMPORARY until PictureZRQ lands: no row has a picture yet.
int PictureWidth(const PictureZRQ&)
{
    return 0;
}

int PictureHeight(const PictureZRQ&)
{
    return 0;
}

void DrawPicture(QPainter&, const PictureZRQ*, int, int, int) {}
#endif

}  // namespace ControlLook
