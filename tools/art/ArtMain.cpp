// Draws every picture of the game's Resources folder.
//   tolvane_art <resources folder> [<desktop icons folder>]
#include "IconArt.h"
#include "SpriteArt.h"
#include "TileArt.h"
#include "TitleArt.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so this must come first;
    // it lets the tool draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // argc counts the program name, so 2 means the resources folder alone and 3 adds the icons
    // folder.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> [<desktop icons folder>]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    TileArt::WriteTiles(folder);
    SpriteArt::WriteSprites(folder);
    TitleArt::WriteTitle(folder);
    IconArt::WriteIcons(folder);
    if (argc == 3)
        IconArt::WriteDesktopIcons(QString::fromLocal8Bit(argv[2]));
    return 0;
}
