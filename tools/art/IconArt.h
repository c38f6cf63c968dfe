#pragma once

#include <QString>

// Icons of the program's windows: toolbars, glyphs, setup step markers, the bug reporter's
// pictures, the application icon and the small control decorations.
namespace IconArt {

void WriteIcons(const QString& folder);

}  // namespace IconArt
