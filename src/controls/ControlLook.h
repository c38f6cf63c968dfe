#pragma once

#include <QColor>
#include <QString>

// What the drawn controls take from the system.
namespace ControlLook {

// The identifier of the system's appearance theme; Linux desktops have no such identifier, so
// the lists always take the blue look.
QString CurrentAppearanceTheme();
// The frame colour of bevels, which the count boxes use.
QColor DarkBevelColor();
// The colour of text in an enabled control of the active window, and of a disabled one.
QColor TextColor();
QColor DisabledTextColor();

}  // namespace ControlLook
