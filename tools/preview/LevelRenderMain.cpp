// Draws one level of a level-set file as the game lays it out: the whole map, the sleigh and
// its ring where a level starts, and the planes where they begin. For looking at levels.
//   tolvane_levelrender <resources folder> <levels.dvx> <level index from 0> <map.png>
#include "SeeThrough.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdio>
#include <pugixml.hpp>
#include <random>

namespace {

// Loads each picture once and keeps it in its converted form, since a map draws the same few tiles
// hundreds of times.
class Pictures {
public:
    explicit Pictures(QString folder) : folder_(std::move(folder)) {}

    const QImage& Get(const QString& name, bool seeThrough = false)
    {
        // The name alone is the key, so the first request decides whether white is cleared. One
        // name should always be asked for with the same flag.
        auto found = cache_.find(name);
        if (found == cache_.end()) {
            // A missing picture is reported and then cached as a null image, so the message
            // appears once per name and drawing goes on with that spot left out.
            QImage image(folder_ + QLatin1Char('/') + name + QStringLiteral(".png"));
            if (image.isNull())
                std::fprintf(stderr, "missing %s\n", qPrintable(name));
            image = seeThrough ? SeeThrough(image) : image.convertToFormat(QImage::Format_ARGB32);
            found = cache_.insert(name, image);
        }
        return *found;
    }

private:
    QString folder_;
    QHash<QString, QImage> cache_;
};

// An empty result means the code is not a road; main relies on that to fall through to the snow
// tiles.
QString RoadPicture(QChar code)
{
    switch (code.toUpper().unicode()) {
    case '|': return QStringLiteral("picRoadVert");
    case '-': return QStringLiteral("picRoadHoriz");
    case 'V': return QStringLiteral("picRoadDLR");
    case '^': return QStringLiteral("picRoadULR");
    case '$': return QStringLiteral("picRoadUDL");
    case '%': return QStringLiteral("picRoadUDR");
    case '3': return QStringLiteral("picRoadDL");
    case '1': return QStringLiteral("picRoadDR");
    case '9': return QStringLiteral("picRoadUL");
    case '7': return QStringLiteral("picRoadUR");
    case 'X': return QStringLiteral("picRoadFourWay");
    default: return {};
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable while the application object is built, so it must be set first. The
    // offscreen platform lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <resources folder> <levels.dvx> <level index> <map.png>\n", argv[0]);
        return 2;
    }
    pugi::xml_document document;
    if (!document.load_file(argv[2])) {
        std::fprintf(stderr, "could not read %s\n", argv[2]);
        return 1;
    }
    // Text that is not a number reads as 0 and so selects the first level.
    const int wanted = std::atoi(argv[3]);
    pugi::xml_node level;
    int index = 0;
    // The parser's default settings drop the XML declaration, so the first child is the root
    // element. An index that is negative or past the end matches nothing and leaves the level node
    // null.
    for (pugi::xml_node node : document.first_child().children("level"))
        if (index++ == wanted)
            level = node;
    if (!level) {
        std::fprintf(stderr, "no level %d\n", wanted);
        return 1;
    }
    const QStringList lines = QString::fromUtf8(level.child_value("layout")).split(QLatin1Char('*'));
    // Skipping empty parts makes an empty enemies text mean no planes, where a plain split would
    // give one blank entry. The layout above is split without skipping, so a blank row keeps its
    // place.
    const QStringList enemies = QString::fromUtf8(level.child_value("enemies")).split(QLatin1Char('-'), Qt::SkipEmptyParts);
    Pictures pictures(QString::fromLocal8Bit(argv[1]));
    // The fixed seed gives the same level the same picture on each run. The numbers are used up in
    // drawing order, so an added or moved draw changes the choices after it.
    std::mt19937 random(7);
    auto inRange = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    // Each cell is 50 pixels square, so 16 columns fill the width of 800 and 28 rows make a height
    // of 1400.
    const int height = static_cast<int>(lines.size()) * 50;
    QImage map(800, height, QImage::Format_RGB32);
    QPainter p(&map);
    for (int r = static_cast<int>(lines.size()) - 1; r >= 0; --r) {
        for (int c = 0; c < 16; ++c) {
            // A row shorter than 16 cells is filled up with snow, and lower-case codes are taken
            // as their capitals.
            const QChar code = c < lines[r].size() ? lines[r][c].toUpper() : QLatin1Char('S');
            QString name;
            if (code == QLatin1Char('T'))
                name = QStringLiteral("picTree%1").arg(inRange(1, 6));
            else if (code == QLatin1Char('H'))
                name = QStringLiteral("picHouse%1").arg(inRange(1, 8));
            else if (!(name = RoadPicture(code)).isEmpty()) {
            } else {
                // Of 21 equally likely numbers, 1 to 17 give plain snow, 18 to 20 the three angels
                // and 21 the igloo; 19, for example, gives picSnowAngel2. Codes that are not
                // recognised land here as well.
                const int n = inRange(1, 21);
                name = n <= 17   ? QStringLiteral("picSnowField")
                       : n <= 20 ? QStringLiteral("picSnowAngel%1").arg(n - 17)
                                 : QStringLiteral("picIgloo");
            }
            p.drawImage(c * 50, r * 50, pictures.Get(name));
        }
    }
    // Only the number of entries counts here, as a still picture cannot show speed.
    for (const QString& speed : enemies) {
        Q_UNUSED(speed);
        const int x = inRange(1, 800);
        // The range runs from 1 - height to height, so about half the planes start above the top
        // edge and may not show. For a height of 1400 that is -1399 to 1400.
        const int y = inRange(1, 2 * height) - height;
        p.drawImage(x, y, pictures.Get(QStringLiteral("picPlane%1").arg(inRange(1, 5)), true));
    }
    const QImage& sleigh = pictures.Get(QStringLiteral("picSanta"), true);
    const QImage& ring = pictures.Get(QStringLiteral("picSantaRing-old"), true);
    const int sx = (800 - sleigh.width()) / 2;
    // The sleigh's top lies one ring height above the bottom edge, lowered by 10 pixels, and the
    // ring is then centred on the sleigh. With a ring 100 high, a sleigh 60 high and a map of
    // 1400, the sleigh starts at 1310 and the ring at 1290.
    const int sy = height - ring.height() + 10;
    p.drawImage(sx, sy, sleigh);
    p.drawImage((800 - ring.width()) / 2, sy + sleigh.height() / 2 - ring.height() / 2, ring);
    // The first view of the level: the bottom 600 pixels.
    p.setPen(QPen(QColor(214, 40, 40, 160), 2, Qt::DashLine));
    // A map of less than 600 pixels is framed whole. The inset of one pixel keeps the two-pixel
    // pen inside the image.
    p.drawRect(QRect(1, std::max(0, height - 600), 797, std::min(600, height) - 2));
    // Painting has to be finished before the image is saved.
    p.end();
    if (!map.save(QString::fromLocal8Bit(argv[4]))) {
        std::fprintf(stderr, "could not write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
