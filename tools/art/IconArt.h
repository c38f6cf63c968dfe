#pragma once

#include <QString>

// Icons of the program's windows: toolbars, glyphs, setup step markers, the bug reporter's
// pictures, the application icon and the small control decorations.
namespace IconArt {

void WriteIcons(const QString& folder);
// The application icon and the level-set file's icon for the desktop's hicolor theme, at every
// usual size, under iconsFolder/hicolor/<size>x<size>/{apps,mimetypes}.
void WriteDesktopIcons(const QString& iconsFolder);

}  // namespace IconArt
