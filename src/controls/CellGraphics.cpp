#include "controls/CellGraphics.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

CellGraphics::CellGraphics(QPainter& painter, int width, int height)
    : ForeColor(Qt::black), painter_(painter), width_(width), height_(height)
{
}

QFont CellGraphics::FontFor(const QString& name, int size, bool bold, bool italic, bool underline)
{
    QFont font;
    // Metric twins of the fonts the program's layouts were made with.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    int pixels = size;
    if (name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 || name.isEmpty()) {
        if (pixels <= 0)
            pixels = 13;
    } else if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
        if (pixels <= 0)
            pixels = 11;
    } else {
        font.setFamily(name);
        if (pixels <= 0)
            pixels = 12;
    }
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont CellGraphics::CurrentFont() const
{
    return FontFor(TextFont, TextSize, Bold, Italic, Underline);
}

void CellGraphics::FillRect(int x, int y, int width, int height)
{
    painter_.fillRect(QRect(x, y, width, height), ForeColor);
}

void CellGraphics::FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ForeColor);
    painter_.drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2.0, arcHeight / 2.0);
    painter_.restore();
}

void CellGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(ForeColor, 1));
    painter_.drawLine(x1, y1, x2, y2);
    painter_.restore();
}

void CellGraphics::DrawString(const QString& text, int x, int y, int wrapWidth, bool condense)
{
    const QFont font = CurrentFont();
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(ForeColor);
    const QFontMetricsF metrics(font);
    if (wrapWidth <= 0) {
        painter_.drawText(QPointF(x, y), text);
    } else if (condense) {
        painter_.drawText(QPointF(x, y), metrics.elidedText(text, Qt::ElideRight, wrapWidth));
    } else {
        const QRectF box(x, y - metrics.ascent(), wrapWidth, 100000);
        painter_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter_.restore();
}

double CellGraphics::StringWidth(const QString& text) const
{
    return QFontMetricsF(CurrentFont()).horizontalAdvance(text);
}

double CellGraphics::StringHeight(const QString& text, int wrapWidth) const
{
    const QFontMetricsF metrics(CurrentFont());
    if (text.isEmpty())
        return metrics.height();
    const int flags = wrapWidth > 0 ? Qt::TextWordWrap : 0;
    const double width = wrapWidth > 0 ? wrapWidth : 1e6;
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), flags, text).height();
}

int CellGraphics::TextAscent() const
{
    return static_cast<int>(std::lround(QFontMetricsF(CurrentFont()).ascent()));
}

int CellGraphics::TextHeight() const
{
    return static_cast<int>(std::lround(QFontMetricsF(CurrentFont()).height()));
}
