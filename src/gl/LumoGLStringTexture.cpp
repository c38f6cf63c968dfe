/*
 * Lays out a string with Qt, paints it in black on a white picture and wraps the result in an
 * alpha-only LumoGLPicture, which Draw and Blit put on screen. The setters return early on an
 * unchanged value and otherwise store it and drop the texture, so the next Texture call renders
 * again. A new name or size also goes through ApplyFont, which rebuilds the font. The metrics all
 * measure against private_picture, so Constructor has to make it before any of them is read.
 */
#include "gl/LumoGLStringTexture.h"

#include "gl/LumoGL.h"
#include "gl/LumoGLPicture.h"
#include "platform/Picture.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// 72 dots per inch: one point of text size is one pixel, as on the platform the sizes come from.
constexpr int kDotsPerMeter = 2835;

// The canvas that Texture paints on comes from here too, so text is measured and rendered at the
// same resolution.
QImage MeasuringPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.setDotsPerMeterX(kDotsPerMeter);
    picture.setDotsPerMeterY(kDotsPerMeter);
    picture.fill(Qt::white);
    return picture;
}

// QTextLayout breaks lines at the Unicode line separator, not at a line feed, so each kind of line
// end is mapped to it.
QString WithLineSeparators(QString text)
{
    // The pair goes first: with a lone \r replaced before it, "\r\n" would turn into two
    // separators and show an empty line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// The text laid out in lines of at most wrapWidth pixels (0: only at line ends), lines stacked
// lineHeight apart from y = 0.
void LayOut(QTextLayout& layout, double wrapWidth, int lineHeight)
{
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1.0e7);
        // Qt's own line height plays no part: at a lineHeight of 15 the third line starts at y =
        // 30. Height relies on this even spacing.
        line.setPosition(QPointF(0, double(i) * lineHeight));
    }
    layout.endLayout();
}

}  // namespace

LumoGLStringTexture::LumoGLStringTexture(const QString& text) { Constructor(text); }

void LumoGLStringTexture::Constructor(const QString& text)
{
    if (!private_picture.isNull())
        return;
    private_text = text;
    private_picture = MeasuringPicture(1, 1);
    fontName_ = QStringLiteral("System");
    ApplyFont();
}

// An empty name keeps the interface font's family, as the two system names do. Negative sizes
// become 12 like 0, since Qt accepts only point sizes above 0.
QFont LumoGLStringTexture::FontFor(const QString& name, double size)
{
    QFont font = QGuiApplication::font();
    if (!name.isEmpty() && name.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 &&
        name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) != 0)
        font.setFamily(name);
    // A size of 0 is the font's default size.
    font.setPointSizeF(size > 0 ? size : 12);
    return font;
}

void LumoGLStringTexture::ApplyFont()
{
    // FontFor sets only family and size, so the style flags are carried over from the old font;
    // without that, a bold text would lose its weight on a new name or size.
    QFont font = FontFor(fontName_, fontSize_);
    font.setBold(private_font.bold());
    font.setItalic(private_font.italic());
    font.setUnderline(private_font.underline());
    private_font = font;
}

void LumoGLStringTexture::SetText(const QString& text)
{
    if (text.compare(private_text, Qt::CaseSensitive) == 0)
        return;
    private_text = text;
    DropTexture();
}

void LumoGLStringTexture::SetFontName(const QString& name)
{
    // Letter case is ignored, so "arial" after "Arial" changes nothing and FontName keeps
    // returning the first spelling.
    if (name.compare(fontName_, Qt::CaseInsensitive) == 0)
        return;
    fontName_ = name;
    ApplyFont();
    DropTexture();
}

void LumoGLStringTexture::SetBold(bool value)
{
    if (value == private_font.bold())
        return;
    private_font.setBold(value);
    DropTexture();
}

void LumoGLStringTexture::SetItalic(bool value)
{
    if (value == private_font.italic())
        return;
    private_font.setItalic(value);
    DropTexture();
}

void LumoGLStringTexture::SetUnderline(bool value)
{
    if (value == private_font.underline())
        return;
    private_font.setUnderline(value);
    DropTexture();
}

void LumoGLStringTexture::SetWrapWidth(std::int32_t width)
{
    if (width == private_wrap_width)
        return;
    private_wrap_width = width;
    DropTexture();
}

void LumoGLStringTexture::SetFontSize(std::int32_t size)
{
    if (double(size) == fontSize_)
        return;
    // A size of 0 or less is stored as given: FontSize reports it back while the font is built at
    // 12 points.
    fontSize_ = double(size);
    ApplyFont();
    DropTexture();
}

void LumoGLStringTexture::SetCondense(bool value)
{
    if (value == private_condense)
        return;
    private_condense = value;
    DropTexture();
}

std::int32_t LumoGLStringTexture::TextDirection() const { return private_text.isRightToLeft() ? 1 : 0; }

// Only explicit line ends count here, no wrapping is laid out: a widest line of 250 with a wrap
// width of 100 gives 100, even if the wrapped lines all end shorter.
double LumoGLStringTexture::Width() const
{
    const QFontMetricsF metrics(private_font, &private_picture);
    double widest = 0;
    for (const QString& line : WithLineSeparators(private_text).split(QChar::LineSeparator))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A negative wrap width is taken as none.
    if (private_wrap_width > 0)
        return std::min(widest, double(private_wrap_width));
    return widest;
}

std::int32_t LumoGLStringTexture::Height() const
{
    QTextLayout layout(WithLineSeparators(private_text), private_font, &private_picture);
    LayOut(layout, private_wrap_width > 0 ? private_wrap_width : 10000, LineHeight());
    // Lines are counted, not measured: 3 lines at a line height of 15 give 45. An empty text still
    // takes up one line.
    return std::max(layout.lineCount(), 1) * LineHeight();
}

std::int32_t LumoGLStringTexture::Ascent() const { return QFontMetrics(private_font, &private_picture).ascent(); }

// All of the line spacing below the baseline, leading included, so that Ascent and Descent add up
// to LineHeight.
std::int32_t LumoGLStringTexture::Descent() const { return LineHeight() - Ascent(); }

std::int32_t LumoGLStringTexture::LineHeight() const
{
    return QFontMetrics(private_font, &private_picture).lineSpacing();
}

const std::shared_ptr<LumoGLPicture>& LumoGLStringTexture::Texture()
{
    if (private_texture)
        return private_texture;
    const double w = Width();
    const std::int32_t lineHeight = LineHeight();
    // One extra line height per dimension leaves half a line of margin on each side. A width of
    // 100.3 with a line height of 15 asks for 116 pixels before the rounding.
    const auto pictureWidth =
        LumoGL::private_round_to_power_of_two(std::uint32_t(std::int32_t(std::ceil(w) + lineHeight)));
    const auto pictureHeight = LumoGL::private_round_to_power_of_two(std::uint32_t(Height() + lineHeight));
    QImage canvas = MeasuringPicture(int(pictureWidth), int(pictureHeight));
    {
        // The inner block ends the painter before canvas is moved into the Picture below.
        QPainter painter(&canvas);
        painter.setFont(private_font);
        painter.setPen(Qt::black);
        const auto x0 = std::int32_t(lineHeight / 2.0);
        const auto y0 = std::int32_t(lineHeight / 2.0 + Ascent());
        QString text = WithLineSeparators(private_text);
        double wrap = private_wrap_width > 0 ? private_wrap_width : 0;
        if (private_condense && wrap > 0) {
            // Condensed: one line, shortened to the wrap width.
            text.replace(QChar::LineSeparator, QLatin1Char(' '));
            text = QFontMetricsF(private_font, &canvas).elidedText(text, Qt::ElideRight, wrap);
            // The shortened text must stay on one line, so LayOut is told not to wrap it again.
            wrap = 0;
        }
        QTextLayout layout(text, private_font, &canvas);
        LayOut(layout, wrap, lineHeight);
        // The layout is drawn from its top, not its baseline, so the ascent comes off again: with
        // a line height of 15 and an ascent of 12, y0 is 19 and the text starts at (7, 7).
        layout.draw(&painter, QPointF(x0, y0 - Ascent()));
    }
    LumoGLPictureOptions options = LumoGLPicture::DefaultOptions();
    options.Upscaling = std::uint32_t(LumoGLScalingMode::Nearest);
    private_texture = std::make_shared<LumoGLPicture>(std::make_shared<Picture>(std::move(canvas)),
                                                      LumoGLPixelFormat::Alpha, options);
    return private_texture;
}

void LumoGLStringTexture::Draw(float x, float y)
{
    // Takes off the margin inside the picture. At (100, 50) with a line height of 16 and an ascent
    // of 12 the picture goes to (92, 30), and its baseline, 20 rows down, lands on y = 50.
    const float h = float(LineHeight()) / 2;
    const std::shared_ptr<LumoGLPicture> texture = Texture();
    texture->Draw(x - h, y - h - float(Ascent()), 0);
}

void LumoGLStringTexture::Blit(std::int32_t x, std::int32_t y)
{
    const float h = float(LineHeight()) / 2;
    const std::shared_ptr<LumoGLPicture> texture = Texture();
    // The casts cut toward zero: with h = 7.5, an x of 10 gives 2 and an x of 5 gives -2.
    texture->Blit(std::int32_t(float(x) - h), std::int32_t(float(y) - h - float(Ascent())), -10000, -10000);
}
