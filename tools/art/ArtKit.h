#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>

// Rendering and saving helpers shared by the art generators.
namespace ArtKit {

using Drawing = std::function<void(QPainter&)>;

// A transparent ARGB picture of size (width x height) x scale, drawn in logical coordinates.
QImage Render(int width, int height, int scale, const Drawing& draw);

// Game tiles: fully opaque; any pure white pixel becomes the snow highlight.
void SaveOpaque(const QImage& image, const QString& file);
// Game sprites: opaque where drawn, pure white where see-through (the game's transparency),
// with no pure white inside the drawing. Stored without an alpha channel.
void SaveSprite(const QImage& image, const QString& file);
// Interface pictures: alpha kept for smooth edges; opaque pure white is nudged off white.
void SaveWithAlpha(const QImage& image, const QString& file);

// A picture pair: the normal picture at scale 1 and its "@2x" twin at scale 2, each drawn at
// its own resolution from the same logical drawing.
void SavePair(const QString& folder, const QString& base, const QString& extension,
              const QString& twinExtension, int width, int height, const Drawing& draw);

QColor Mix(const QColor& a, const QColor& b, double t);

// A deterministic pseudo-random number in [0, 1) for integer coordinates and a seed.
double Hash(int x, int y, int seed);

}  // namespace ArtKit
