#include "controls/TexturedButtonZRQ.h"

#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
#include "controls/CellGraphics.h"
#include "controls/ControlLook.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kCorner = 8;
constexpr QRgb kOutline = 0x6A6A6A;
constexpr QRgb kInactiveText = 0x606060;

struct ButtonColours {
    QRgb highlight;
    QRgb first;
    QRgb last;
    QRgb shadow;
};

constexpr ButtonColours kNormal{0xFFFFFE, 0xFDFEFD, 0xBBB9B9, 0xDCDCDC};
constexpr ButtonColours kPressed{0x565456, 0x7A787A, 0xB2B3B3, 0xC5C5C5};

}  // namespace

TexturedButtonZRQ::TexturedButtonZRQ(QWidget* parent) : CanvasZRQ(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

TexturedButtonZRQ::~TexturedButtonZRQ() = default;

void TexturedButtonZRQ::SetCaption(const QString& caption)
{
    mCaption = caption;
    setAccessibleName(caption);
    Invalidate(false);
}

void TexturedButtonZRQ::SetDrawPressed(bool pressed)
{
    mDrawPressed = pressed;
    Invalidate(false);
}

void TexturedButtonZRQ::SetTextBold(bool on)
{
    mTextBold = on;
    Invalidate(true);
}

void TexturedButtonZRQ::SetTextItalic(bool on)
{
    mTextItalic = on;
    Invalidate(true);
}

void TexturedButtonZRQ::SetTextUnderline(bool on)
{
    mTextUnderline = on;
    Invalidate(true);
}

void TexturedButtonZRQ::Push()
{
    Q_EMIT Action(0, 0);
}

void TexturedButtonZRQ::InitializeControl()
{
    if (HasInitialized)
        return;
    small_version = height() < 23;
    HasInitialized = true;
}

void TexturedButtonZRQ::Event_Open()
{
    SetEraseBackground(false);
    Q_EMIT Open();
}

// --- mouse and keys ------------------------------------------------------------------------

bool TexturedButtonZRQ::Event_MouseDown(int, int)
{
    MousePressed = true;
    MouseIn = true;
    Refresh(true);
    return true;
}

void TexturedButtonZRQ::Event_MouseDrag(int x, int y)
{
    // Repaints only when the mouse crosses the button's edge.
    const bool over = IsOver(x, y);
    if (over == MouseIn)
        return;
    MouseIn = over;
    Refresh(true);
}

void TexturedButtonZRQ::Event_MouseUp(int x, int y)
{
    MousePressed = false;
    MouseIn = IsOver(x, y);
    Refresh(true);
    if (MouseIn)
        Q_EMIT Action(x, y);
}

void TexturedButtonZRQ::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && isEnabled()) {
        Push();
        event->accept();
        return;
    }
    CanvasZRQ::keyPressEvent(event);
}

// --- painting ------------------------------------------------------------------------------

QImage TexturedButtonZRQ::MakeBody(int width, int height, int scale, bool pressed)
{
    const ButtonColours& c = pressed ? kPressed : kNormal;
    const int pw = width * scale;
    const int ph = (height - 2) * scale;
    QImage body(pw, ph, QImage::Format_ARGB32);
    body.fill(Qt::transparent);
    if (pw < 1 || ph < 1)
        return body;

    QImage face(pw, ph, QImage::Format_RGB32);
    {
        QPainter p(&face);
        p.setPen(QPen(QColor(c.highlight), 0));
        p.drawLine(0, 0, pw - 1, 0);
        UniversalExtension::PaintGradientZRQ(p, 0, ph - 2, 1, QColor(c.first), QColor(c.last), 0, pw);
    }
    // The rounded corners: the face shows only inside a rounded rectangle of the whole body.
    QPainter p(&body);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(face));
    const double radius = kCorner * scale / 2.0;
    p.drawRoundedRect(QRectF(0, 0, pw, ph), radius, radius);
    return body;
}

void TexturedButtonZRQ::Event_Paint(QPainter& g)
{
    InitializeControl();
    const int w = width();
    if (w < 1 || height() < 1)
        return;
    const int h = ButtonHeight();
    const bool pressed = (MouseIn && MousePressed) || mDrawPressed;
    // isEnabled() is false too inside a disabled container.
    const bool live = Active() && isEnabled();
    const int scale = std::max(1, BackingScale());

    g.setRenderHint(QPainter::Antialiasing, false);
    g.drawImage(QRect(0, 1, w, h - 2), MakeBody(w, h, scale, pressed));
    g.setPen(QPen(QColor(kOutline), 1));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRect(0, 0, w - 1, h - 1), kCorner / 2.0, kCorner / 2.0);
    PaintCaption(g, h, pressed, live);
    if (hasFocus()) {
        g.setPen(QPen(palette().color(QPalette::Highlight), 1));
        g.drawRoundedRect(QRect(2, 2, w - 5, h - 5), kCorner / 2.0 - 1, kCorner / 2.0 - 1);
    }
}

void TexturedButtonZRQ::PaintCaption(QPainter& g, int height, bool pressed, bool live) const
{
    if (mCaption.isEmpty())
        return;
    CellGraphics text(g, width(), height);
    text.TextFont = small_version ? QStringLiteral("SmallSystem") : QStringLiteral("System");
    text.TextSize = 0;
    text.Bold = mTextBold;
    text.Italic = mTextItalic;
    text.Underline = mTextUnderline;
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);

    const int y = GlobalMethods::ToInt32((height - text.TextHeight()) / 2.0 + text.TextAscent());
    const int x = std::max(kCorner, GlobalMethods::ToInt32((width() - text.StringWidth(mCaption)) / 2.0));
    const int available = width() - 2 * kCorner;
    if (available <= 0)
        return;
    if (live) {
        text.ForeColor = QColor((pressed ? kPressed : kNormal).shadow);
        text.DrawString(mCaption, x, y + 1, available, true);
    }
    text.ForeColor = live ? ControlLook::TextColor() : QColor(kInactiveText);
    text.DrawString(mCaption, x, y, available, true);
}
