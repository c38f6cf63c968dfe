#include "controls/ControlLook.h"

#include <QLocale>

namespace ControlLook {

QString CurrentAppearanceTheme()
{
    return QString();
}

QColor DarkBevelColor()
{
    return QColor(0x868686);
}

QString GroupedNumber(int value)
{
    return QLocale().toString(value);
}

}  // namespace ControlLook
