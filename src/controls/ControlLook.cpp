#include "controls/ControlLook.h"

namespace ControlLook {

QString CurrentAppearanceTheme()
{
    return QString();
}

QColor DarkBevelColor()
{
    return QColor(0x868686);
}

QColor TextColor()
{
    return QColor(Qt::black);
}

QColor DisabledTextColor()
{
    return QColor(0x808080);
}

}  // namespace ControlLook
