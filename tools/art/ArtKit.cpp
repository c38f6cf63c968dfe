/*
 * Turns drawing callbacks into picture files. Render paints a callback on a transparent canvas,
 * and each saver converts the result for its use, then hands it to Save, which writes it or ends
 * the program. Exact white marks the see-through pixels of sprites, so the savers pass drawn
 * pixels through OffWhite. Mix and Hash keep no state, so equal arguments give equal colours and
 * scatter.
 */
#include "ArtKit.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ArtKit {
namespace {

constexpr QRgb kPureWhite = 0xFFFFFF;

QRgb OffWhite(QRgb p)
{
    // Only the colour bits are compared, so white of any alpha is changed and its alpha is kept.
    return (p & 0xFFFFFF) == kPureWhite ? qRgba(250, 250, 252, qAlpha(p)) : p;
}

void Save(const QImage& image, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString suffix = QFileInfo(file).suffix().toLower();
    // -1 leaves the quality to Qt's default for the format, which the file's suffix selects.
    const int quality = suffix == QLatin1String("jpg") ? 92 : -1;
    if (!image.save(file, nullptr, quality)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        std::exit(1);
    }
}

}  // namespace

QImage Render(int width, int height, int scale, const Drawing& draw)
{
    // With width 32 and scale 2 the canvas is 64 pixels wide, while the callback still draws in 0
    // to 32.
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    draw(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void SaveOpaque(const QImage& image, const QString& file)
{
    // Whatever was left uncovered becomes snow, so a tile never shows a hole.
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(QColor(232, 239, 247));
    {
        // The inner scope ends the painter before the pixels are edited through scanLine.
        QPainter painter(&out);
        painter.drawImage(0, 0, image);
    }
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = OffWhite(line[x]) | 0xFF000000u;
    }
    Save(out, file);
}

void SaveSprite(const QImage& image, const QString& file)
{
    // A hard edge at half coverage: a soft edge would mix into light fringes that show as a
    // halo over dark ground, since only exact white is see-through.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = in[x];
            // Alpha 128 becomes a solid pixel, 127 becomes exact white.
            line[x] = qAlpha(p) >= 128 ? (OffWhite(p) | 0xFF000000u) : 0xFFFFFFFFu;
        }
    }
    Save(out, file);
}

void SaveWithAlpha(const QImage& image, const QString& file)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qAlpha(line[x]) == 0 ? 0 : OffWhite(line[x]);
    }
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("jpg")) {
        // JPEG stores no alpha, so the picture is laid over a dark blue ground first.
        QImage flat(out.size(), QImage::Format_RGB32);
        flat.fill(QColor(14, 22, 54));
        QPainter painter(&flat);
        painter.drawImage(0, 0, out);
        painter.end();
        Save(flat, file);
        return;
    }
    Save(out, file);
}

void SavePair(const QString& folder, const QString& base, const QString& extension,
              const QString& twinExtension, int width, int height, const Drawing& draw)
{
    SaveWithAlpha(Render(width, height, 1, draw), folder + QLatin1Char('/') + base + QLatin1Char('.') + extension);
    SaveWithAlpha(Render(width, height, 2, draw),
                  folder + QLatin1Char('/') + base + QStringLiteral("@2x.") + twinExtension);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Adding 0.5 before truncation rounds: from 10 to 20 at t 0.25 gives 12.5 + 0.5, so 13.
    // Nothing clamps t, so callers keep it within 0 to 1.
    auto lerp = [t](int u, int v) { return static_cast<int>(u + (v - u) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

double Hash(int x, int y, int seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates give a defined result too.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by 2 to the 24th stay below 1.
    return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

}  // namespace ArtKit
