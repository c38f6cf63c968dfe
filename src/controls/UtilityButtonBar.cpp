#include "controls/UtilityButtonBar.h"

#include "common/GlobalImages.h"
#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "common/UniversalExtension.h"
#include "controls/CellGraphics.h"
#include "controls/ControlLook.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

struct BarColours {
    QRgb gradientFirst;
    QRgb gradientLast;
    QRgb flat;
};

constexpr BarColours kNormal{0xFEFEFE, 0xF6F6F6, 0xEBEBEB};
constexpr BarColours kPressed{0xC5C5C5, 0xC1C1C1, 0xBABABA};

int Whole(double value)
{
    return GlobalMethods::ToInt32(value);
}

// A dimmed copy of whichever pictures the pair has.
std::shared_ptr<PictureZRQ> Dimmed(const PictureZRQ& icon)
{
    PicturePtr pic = icon.Pic ? GlobalImages::MakeDisabledZRQ(icon.Pic, false) : nullptr;
    PicturePtr pic2x = icon.Pic2x ? GlobalImages::MakeDisabledZRQ(icon.Pic2x, false) : nullptr;
    return std::make_shared<PictureZRQ>(pic, pic2x);
}

}  // namespace

UtilityButtonBar::UtilityButtonBar(QWidget* parent) : CanvasZRQ(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

UtilityButtonBar::~UtilityButtonBar() = default;

// --- properties ----------------------------------------------------------------------------

void UtilityButtonBar::SetCaption(const QString& caption)
{
    mCaption = caption;
    UpdateAccessibleName();
    Invalidate(false);
}

void UtilityButtonBar::SetTextItalic(bool on)
{
    mTextItalic = on;
    Invalidate(false);
}

void UtilityButtonBar::SetTextUnderline(bool on)
{
    mTextUnderline = on;
    Invalidate(false);
}

void UtilityButtonBar::SetTextBold(bool on)
{
    mTextBold = on;
    Invalidate(false);
}

void UtilityButtonBar::SetDrawPressed(bool pressed)
{
    if (mDrawPressed == pressed)
        return;
    mDrawPressed = pressed;
    Invalidate(false);
}

void UtilityButtonBar::SetIcon(std::shared_ptr<PictureZRQ> icon)
{
    mIcon = std::move(icon);
    Invalidate(false);
}

void UtilityButtonBar::UpdateAccessibleName()
{
    if (!mCaption.isEmpty())
        setAccessibleName(mCaption);
}

void UtilityButtonBar::Push()
{
    if (IsButton)
        Q_EMIT Action(0, 0);
}

bool UtilityButtonBar::LooksPressed() const
{
    return (MouseIn && MousePressed) || mDrawPressed;
}

// --- mouse and keys ------------------------------------------------------------------------

bool UtilityButtonBar::Event_MouseDown(int x, int y)
{
    xMouseDown = x;
    yMouseDown = y;
    if (IsSecondPress(lastClickTicks, iDownMode)) {
        Q_EMIT DoubleClick(x, y);
        iDownMode = 1;
    } else {
        iDownMode = 0;
    }

    bool handled = false;
    if (IsButton) {
        MousePressed = true;
        MouseIn = true;
        Refresh(false);
        Q_EMIT MouseDown(x, y, handled);
        return true;
    }
    Q_EMIT MouseDown(x, y, handled);
    // A handle follows its drag whatever the holder said; a plain bar only when it asked.
    return IsResizerHandle || handled;
}

void UtilityButtonBar::Event_MouseDrag(int x, int y)
{
    if (IsButton) {
        MouseIn = IsOver(x, y);
        Refresh(false);
    } else if (IsResizerHandle && iDownMode == 0) {
        ProposePosition(x, y);
    }
    Q_EMIT MouseDrag(x, y);
}

void UtilityButtonBar::ProposePosition(int x, int y)
{
    // The point first pressed stays under the mouse; the holder moves the bar, or not.
    QWidget* w = window();
    const QPoint mouse = mapTo(w, QPoint(x, y));
    const QPoint corner = mapTo(w, QPoint(0, 0));
    if (height() < width()) {
        const int proposed = mouse.y() - yMouseDown;
        if (proposed != corner.y())
            Q_EMIT RequestNewPosition(proposed);
    } else {
        const int proposed = mouse.x() - xMouseDown;
        if (proposed != corner.x())
            Q_EMIT RequestNewPosition(proposed);
    }
}

void UtilityButtonBar::Event_MouseUp(int x, int y)
{
    if (!IsButton) {
        Q_EMIT MouseUp(x, y);
        return;
    }
    MousePressed = false;
    MouseIn = IsOver(x, y);
    Refresh(false);
    Q_EMIT MouseUp(x, y);
    if (MouseIn)
        Q_EMIT Action(x, y);
}

void UtilityButtonBar::Event_DoubleClick(int x, int y)
{
    Q_EMIT DoubleClick(x, y);
}

void UtilityButtonBar::Event_Open()
{
    if (IsResizerHandle)
        setCursor(height() < width() ? Qt::SplitVCursor : Qt::SplitHCursor);
    // A button is a stop of the Tab chain; a click does not take the focus from the list above.
    if (IsButton)
        setFocusPolicy(Qt::TabFocus);
    Q_EMIT Open();
}

void UtilityButtonBar::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter;
    if (IsButton && press && isEnabled() && event->modifiers() == Qt::NoModifier) {
        Push();
        event->accept();
        return;
    }
    CanvasZRQ::keyPressEvent(event);
}

// --- painting ------------------------------------------------------------------------------

void UtilityButtonBar::FindIcon()
{
    if (IsResizerHandle) {
        pIcon = std::make_shared<PictureZRQ>(ProjectPictures::picBorderlessResizer(),
                                             ProjectPictures::picBorderlessResizer2x());
    } else {
        pIcon = mIcon;
        if (!pIcon) {
            std::shared_ptr<PictureZRQ> provided;
            Q_EMIT ProvideIcons(provided);
            pIcon = provided;
        }
    }
    // Without an icon there is no dimmed one either: a bar whose icon went away draws none.
    if (!pIcon) {
        pIconDisabled = nullptr;
    } else if (!pIconDisabled || pIcon->Pic != dimmedFrom_ || pIcon->Pic2x != dimmedFrom2x_) {
        pIconDisabled = Dimmed(*pIcon);
        dimmedFrom_ = pIcon->Pic;
        dimmedFrom2x_ = pIcon->Pic2x;
    }
}

void UtilityButtonBar::Event_Paint(QPainter& g)
{
    FindIcon();
    const int w = width();
    const int h = height();
    if (w < 1 || h < 1)
        return;
    g.setRenderHint(QPainter::Antialiasing, false);
    const bool live = Active() && isEnabled();
    PaintBackground(g, w, h);
    PaintPopupTriangle(g, w, h);
    const int indent = PaintIcon(g, w, h, live);
    PaintCaption(g, w, h, indent, live);
    PaintBorders(g, w, h);
    if (hasFocus()) {
        g.setPen(QPen(palette().color(QPalette::Highlight), 1));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRect(1, 1, w - 3, h - 3));
    }
}

void UtilityButtonBar::PaintBackground(QPainter& g, int width, int height) const
{
    const BarColours& c = LooksPressed() ? kPressed : kNormal;
    const int top = HasTopBorder ? 1 : 0;
    UniversalExtension::PaintGradientZRQ(g, 0, 9, top, QColor(c.gradientFirst), QColor(c.gradientLast), 0, width);
    UniversalExtension::PaintGradientZRQ(g, 0, height - 1 - top - 10, top + 10, QColor(c.flat), QColor(c.flat), 0,
                                         width);
}

void UtilityButtonBar::PaintPopupTriangle(QPainter& g, int width, int height) const
{
    if (!IsPopupButton)
        return;
    const int mid = Whole(height / 2.0 - 1);
    const int ax = width - 14;
    // Row by row, edges included: 7, 5, 3 and 1 pixels, the tip at ax + 3.
    g.setPen(QPen(QColor(Qt::black), 1));
    for (int row = 0; row <= 3; ++row)
        g.drawLine(ax + row, mid + row, ax + 6 - row, mid + row);
}

int UtilityButtonBar::PaintIcon(QPainter& g, int width, int height, bool live)
{
    const std::shared_ptr<PictureZRQ>& icon = live ? pIcon : pIconDisabled;
    if (!icon || !icon->Pic)
        return 0;
    const int w = icon->Pic->Width();
    const int h = icon->Pic->Height();
    const int y = Whole((height - h) / 2.0);
    if (!mCaption.isEmpty()) {
        GlobalImages::DrawPictureZRQ(g, icon.get(), 8, y, BackingScale());
        return w + 8;
    }
    GlobalImages::DrawPictureZRQ(g, icon.get(), Whole((width - w) / 2.0), y, BackingScale());
    return 0;
}

void UtilityButtonBar::PaintCaption(QPainter& g, int width, int height, int indent, bool live) const
{
    if (mCaption.isEmpty())
        return;
    CellGraphics text(g, width, height);
    text.TextFont = TextFont;
    text.TextSize = TextSize;
    text.Bold = mTextBold;
    text.Italic = mTextItalic;
    text.Underline = mTextUnderline;
    text.ForeColor = live ? ControlLook::TextColor() : ControlLook::DisabledTextColor();
    g.setRenderHint(QPainter::TextAntialiasing, true);

    // The baseline is lowered half a pixel by a top border alone.
    const int shift = (HasTopBorder && !HasBottomBorder) ? 1 : 0;
    const int baseline = Whole((height + shift - text.TextHeight()) / 2.0 + text.TextAscent());
    const int sides = (HasLeftBorder ? 1 : 0) + (HasRightBorder ? 1 : 0);

    if (IsPopupButton) {
        text.DrawString(mCaption, indent + 8, baseline, width - 14, true);
    } else if (mCaptionAlignment == 1) {
        const int x = (indent == 0 ? 12 : indent + 4) + (HasLeftBorder ? 1 : 0);
        const int available = width - sides - 24;
        if (available > 0)
            text.DrawString(mCaption, x, baseline, available, true);
    } else {
        const double x = (HasLeftBorder ? 1 : 0) - (HasRightBorder ? 1 : 0) +
                         (width - text.StringWidth(mCaption)) / 2.0 + indent;
        text.DrawString(mCaption, Whole(x), baseline);
    }
}

void UtilityButtonBar::PaintBorders(QPainter& g, int width, int height) const
{
    g.setPen(QPen(mBorderColor, 1));
    if (HasTopBorder)
        g.drawLine(0, 0, width - 1, 0);
    if (HasLeftBorder)
        g.drawLine(0, 0, 0, height - 1);
    if (HasRightBorder)
        g.drawLine(width - 1, 0, width - 1, height - 1);
    if (HasBottomBorder)
        g.drawLine(0, height - 1, width - 1, height - 1);
}
