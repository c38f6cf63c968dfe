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

}  // namespace ControlLook
