/*
 * Measures a line of text, draws it on a filled box and works out where the box goes on a scrolled
 * view. The size given in advance and the picture drawn come from the same measurement, so they
 * agree.
 */
#include "game/BannerPicture.h"

#include "common/GlobalMethods.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace BannerPicture {

QFont Font(std::int32_t size)
{
    QFont font(QStringLiteral("Arial"));
    // Qt accepts only pixel sizes above zero, so zero or less becomes 1.
    font.setPixelSize(std::max<std::int32_t>(size, 1));
    font.setBold(true);
    return font;
}

namespace {

// Metrics as a 32-bit picture of 1 by 1 pixel measures them.
struct TextMetrics {
    double Width = 0;
    std::int32_t Height = 0;
    std::int32_t Ascent = 0;
};

TextMetrics Measure(const QString& text, std::int32_t fontSize)
{
    QImage probe(1, 1, QImage::Format_ARGB32);
    const QFontMetricsF metrics(Font(fontSize), &probe);
    const QFontMetrics whole(Font(fontSize), &probe);
    return {metrics.horizontalAdvance(text), whole.lineSpacing(), whole.ascent()};
}

QSize SizeFor(const TextMetrics& m)
{
    // A text 9000 pixels wide would need 9006 and is held to 8192; the height has no such limit.
    return {std::min(GlobalMethods::ToInt32(m.Width + kPadding), kMaxWidth), m.Height + kPadding};
}

}  // namespace

QSize PictureSize(const QString& text, std::int32_t fontSize)
{
    return SizeFor(Measure(text, fontSize));
}

PicturePtr Make(const QString& text, std::int32_t fontSize, const QColor& fill)
{
    const TextMetrics m = Measure(text, fontSize);
    const QSize size = SizeFor(m);
    auto picture = Picture::Create(size.width(), size.height());
    QPainter g(&picture->Image());
    g.setFont(Font(fontSize));
    g.fillRect(0, 0, size.width(), size.height(), fill);
    g.setPen(kTextColor);
    // Here drawText takes the baseline, not the top: with a line height of 20 and an ascent of 16,
    // (26 - 20) / 2 + 16 = 19.
    const std::int32_t baseline = GlobalMethods::ToInt32((size.height() - m.Height) / 2.0 + m.Ascent);
    g.drawText(3, baseline, text);
    return picture;
}

QPoint StatusLinePosition(float scrollY)
{
    return {1, StatusLineTop(scrollY)};
}

QPoint BannerPosition(std::int32_t surfaceWidth, std::int32_t surfaceHeight, float scrollY, const QSize& picture)
{
    return {GlobalMethods::ToInt32(surfaceWidth / 2.0 - picture.width() / 2.0),
            BannerTop(surfaceHeight, scrollY, picture.height())};
}

std::int32_t StatusLineTop(float scrollY)
{
    return GlobalMethods::ToInt32(double(scrollY) + 1);
}

std::int32_t BannerTop(std::int32_t surfaceHeight, float scrollY, std::int32_t pictureHeight)
{
    // With scrollY 200, a surface 600 high and a picture 26 high, the top is 200 + 300 - 13 = 487.
    return GlobalMethods::ToInt32(double(scrollY) + surfaceHeight / 2.0 - pictureHeight / 2.0);
}

}  // namespace BannerPicture
