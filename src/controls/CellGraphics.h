#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// The drawing context a list hands to the painting of one cell: origin at the cell's top-left
// corner, Width and Height the cell's size, drawing cut to the cell. It keeps the pen colour
// and the text style the list's painting sets, as its callers expect of a framework graphics
// object; the painter underneath serves picture drawing.
class CellGraphics {
public:
    // The painter's origin must already stand at the cell's corner.
    CellGraphics(QPainter& painter, int width, int height);

    QPainter& Painter() { return painter_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    QColor ForeColor;
    QString TextFont = QStringLiteral("System");
    int TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    void FillRect(int x, int y, int width, int height);
    void FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
    void DrawLine(int x1, int y1, int x2, int y2);
    // Draws text with its baseline at y. A wrap width above 0 limits the text to that width:
    // with condense on, one line shortened with an ellipsis; otherwise wrapped onto lines.
    void DrawString(const QString& text, int x, int y, int wrapWidth = 0, bool condense = false);

    double StringWidth(const QString& text) const;
    // The height of the text wrapped at wrapWidth (0: one line per line end).
    double StringHeight(const QString& text, int wrapWidth) const;
    int TextAscent() const;
    int TextHeight() const;

    // The font the text settings give: "System" is the interface font at 13 pixels,
    // "SmallSystem" at 11; a size of 0 keeps the font's own size.
    QFont CurrentFont() const;
    static QFont FontFor(const QString& name, int size, bool bold = false, bool italic = false,
                         bool underline = false);

private:
    QPainter& painter_;
    int width_;
    int height_;
};
