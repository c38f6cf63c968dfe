// Lays the game's tiles and sprites out on one sheet, to look at them together: every road
// piece beside its neighbours, each house beside its delivered look, sprites over snow and road.
//   tolvane_tilesheet <resources folder> <sheet.png>
#include "SeeThrough.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

// A missing file is only reported: the null image draws nothing, so the sheet is still made and
// shows a gap at that place.
QImage Load(const QString& folder, const QString& name)
{
    QImage image(folder + QLatin1Char('/') + name);
    if (image.isNull())
        std::fprintf(stderr, "missing %s\n", qPrintable(name));
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform as it is built; no display
    // is needed this way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <sheet.png>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int cell = 50;
    QImage sheet(16 * cell, 12 * cell, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill is needed wherever no tile is drawn, such
    // as the cells to the right of the road pieces in row 2.
    sheet.fill(QColor(40, 44, 58));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    // Positions are given in cells, column first, so tile(3, 2, name) draws at pixel 150, 100.
    // Pictures are drawn as loaded, with white left in; only the sprites further down have it
    // cleared.
    auto tile = [&](int col, int row, const QString& name) {
        p.drawImage(col * cell, row * cell, Load(folder, name + QStringLiteral(".png")));
    };

    // Row 0-1: the snow tiles and the trees.
    const QStringList snow{"picSnowField", "picSnowAngel1", "picSnowAngel2", "picSnowAngel3", "picIgloo"};
    for (int i = 0; i < snow.size(); ++i)
        tile(i, 0, snow[i]);
    // The trees follow the five snow tiles in the same row, in columns 5 to 10. Another snow tile
    // would need this offset moved.
    for (int i = 0; i < 6; ++i)
        tile(5 + i, 0, QStringLiteral("picTree%1").arg(i + 1));
    // Row 1: the houses and their delivered looks.
    for (int i = 0; i < 8; ++i) {
        // Each house takes two columns, its plain look on the even one and its "b" look to the
        // right, so eight houses fill the sixteen columns exactly.
        tile(i * 2, 1, QStringLiteral("picHouse%1").arg(i + 1));
        tile(i * 2 + 1, 1, QStringLiteral("picHouse%1b").arg(i + 1));
    }
    // Rows 2-3: every road piece on its own.
    const QStringList roads{"picRoadVert", "picRoadHoriz", "picRoadDLR", "picRoadULR", "picRoadUDL", "picRoadUDR",
                            "picRoadDL",   "picRoadDR",    "picRoadUL",  "picRoadUR",  "picRoadFourWay"};
    for (int i = 0; i < roads.size(); ++i)
        tile(i, 2, roads[i]);
    // Rows 4-9: a small joined network: a loop with junctions, a crossing and straights.
    const char* town[] = {
        "1--V--3SSTSS1--3",
        "|SH|SH|SSSSS|SS|",
        "%--X--$SSHSS%-V9",
        "|TT|SH|SSSSS|H|S",
        "7--^--9SSTSS7-^-",
        "SSSSSSSSSSSSSSSS",
    };
    // The sizes 6 and 16 are fixed here, so every string in the table must keep 16 characters, and
    // a new row would need this bound changed and the sprite rows moved down.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 16; ++c) {
            QString name;
            // The letters are the cell codes that level layouts use, which lets a piece of a real
            // layout be pasted into the table.
            switch (town[r][c]) {
            case '|': name = QStringLiteral("picRoadVert"); break;
            case '-': name = QStringLiteral("picRoadHoriz"); break;
            case 'V': name = QStringLiteral("picRoadDLR"); break;
            case '^': name = QStringLiteral("picRoadULR"); break;
            case '$': name = QStringLiteral("picRoadUDL"); break;
            case '%': name = QStringLiteral("picRoadUDR"); break;
            case '3': name = QStringLiteral("picRoadDL"); break;
            case '1': name = QStringLiteral("picRoadDR"); break;
            case '9': name = QStringLiteral("picRoadUL"); break;
            case '7': name = QStringLiteral("picRoadUR"); break;
            case 'X': name = QStringLiteral("picRoadFourWay"); break;
            // The variant comes from the position rather than from chance, so sheets can be
            // compared from run to run. The house at row 1, column 2 gives 1 + 5 % 8, which is
            // picHouse6.
            case 'H': name = QStringLiteral("picHouse%1").arg(1 + (r * 3 + c) % 8); break;
            // The tree at row 0, column 9 gives 1 + 9 % 6, which is picTree4.
            case 'T': name = QStringLiteral("picTree%1").arg(1 + (r + c) % 6); break;
            // Snow, written as S in the table, has no case of its own and is drawn here along with
            // any unlisted letter.
            default: name = QStringLiteral("picSnowField"); break;
            }
            tile(c, 4 + r, name);
        }
    }
    // Rows 10-11: sprites over snow and over road.
    for (int c = 0; c < 16; ++c) {
        // Both backgrounds must be complete before the sprites, which are drawn over them and
        // would otherwise be covered.
        tile(c, 10, QStringLiteral("picSnowField"));
        tile(c, 11, QStringLiteral("picRoadHoriz"));
    }
    int x = 4;
    // The same sprites are drawn in the same order on both rows, with x set back to the left
    // margin each time, so each one can be compared on snow and on road directly below.
    for (int row : {10, 11}) {
        x = 4;
        auto sprite = [&](const QString& name) {
            // White is cleared here so that the background shows around the sprite's outline.
            const QImage image = SeeThrough(Load(folder, name + QStringLiteral(".png")));
            // The sprite is centred on its row: one 30 pixels high starts 10 down. One taller than
            // 50 gets a negative offset and reaches evenly into the rows above and below.
            p.drawImage(x, row * cell + (cell - image.height()) / 2, image);
            // Sprites are packed by their own width with a gap of 4 pixels, not by cells. A
            // missing one has width 0 and moves the next along by the gap alone.
            x += image.width() + 4;
        };
        for (int i = 1; i <= 5; ++i)
            sprite(QStringLiteral("picPlane%1").arg(i));
        for (int i = 1; i <= 5; ++i)
            sprite(QStringLiteral("picPresent%1").arg(i));
        sprite(QStringLiteral("picSanta"));
        sprite(QStringLiteral("picSanta2"));
        sprite(QStringLiteral("picSantaRing"));
        sprite(QStringLiteral("picSantaRing-old"));
    }
    // The painter must let go of the sheet before it is saved.
    p.end();
    // The file's extension chooses the image format.
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
