/*
 * Passes Qt's widget events on to the canvas's own overridable events, whose defaults raise the
 * matching signals. The answer of Event_MouseDown is kept in pressed_ and decides whether the
 * drags and the release that follow are passed on. Painting draws the backdrop first and then
 * calls Event_Paint, and the first showing runs the Open handling before the widget's own show
 * handling.
 */
#include "controls/CanvasZRQ.h"

#include "common/GlobalImages.h"
#include "common/UniversalExtensionWidgets.h"
#include "platform/Clock.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

CanvasZRQ::CanvasZRQ(QWidget* parent) : QWidget(parent)
{
    SetEraseBackground(true);
}

CanvasZRQ::~CanvasZRQ() = default;

void CanvasZRQ::SetBackdropZRQ(std::shared_ptr<PictureZRQ> backdrop)
{
    mBackdropZRQ = std::move(backdrop);
    Invalidate(true);
}

void CanvasZRQ::OpenControl()
{
    if (opened_)
        return;
    // Set before Event_Open, so a handler that calls OpenControl again does not run the handling
    // twice.
    opened_ = true;
    Event_Open();
}

void CanvasZRQ::Invalidate(bool)
{
    update();
}

void CanvasZRQ::Refresh(bool)
{
    repaint();
}

void CanvasZRQ::SetEraseBackground(bool erase)
{
    eraseBackground_ = erase;
    setAutoFillBackground(erase);
}

bool CanvasZRQ::IsSecondPress(double& lastPressTicks, int downMode)
{
    const double now = static_cast<double>(Clock::Current().Ticks());
    // With the last press at tick 100 and downMode 0, a press at 130 is a second one and a press
    // at 131 is not. The moment is stored either way, so the next press is measured from this one.
    const bool second = lastPressTicks != 0 && now <= lastPressTicks + 30 && downMode == 0;
    lastPressTicks = now;
    return second;
}

bool CanvasZRQ::Active() const
{
    return isActiveWindow();
}

int CanvasZRQ::BackingScale() const
{
    // The cast cuts off fractions, so a factor of 1.5 gives 1.
    return static_cast<int>(UniversalExtension::BackingScaleFactorZRQ(this));
}

void CanvasZRQ::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mBackdropZRQ)
        GlobalImages::DrawPictureZRQ(painter, mBackdropZRQ.get(), 0, 0, BackingScale());
    Event_Paint(painter);
}

void CanvasZRQ::showEvent(QShowEvent* event)
{
    OpenControl();
    QWidget::showEvent(event);
}

void CanvasZRQ::changeEvent(QEvent* event)
{
    // The pictures follow the window's activation and the canvas's enabling.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

// --- events --------------------------------------------------------------------------------

void CanvasZRQ::Event_Paint(QPainter& g)
{
    Q_EMIT Paint(g);
}

void CanvasZRQ::Event_Open()
{
    Q_EMIT Open();
}

bool CanvasZRQ::Event_MouseDown(int x, int y)
{
    // Stays false unless a slot sets it, and then the canvas passes on no drags or release for
    // this press.
    bool handled = false;
    Q_EMIT MouseDown(x, y, handled);
    return handled;
}

void CanvasZRQ::Event_MouseDrag(int x, int y)
{
    Q_EMIT MouseDrag(x, y);
}

void CanvasZRQ::Event_MouseUp(int x, int y)
{
    Q_EMIT MouseUp(x, y);
}

void CanvasZRQ::Event_DoubleClick(int x, int y)
{
    Q_EMIT DoubleClick(x, y);
}

void CanvasZRQ::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    pressed_ = Event_MouseDown(p.x(), p.y());
}

void CanvasZRQ::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like any other, then the double click.
    const QPoint p = event->position().toPoint();
    // Qt sends this event in place of the second press, so without this call pressed_ would stay
    // false and the release would be dropped.
    pressed_ = Event_MouseDown(p.x(), p.y());
    Event_DoubleClick(p.x(), p.y());
}

void CanvasZRQ::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const QPoint p = event->position().toPoint();
    Event_MouseDrag(p.x(), p.y());
}

void CanvasZRQ::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    // Cleared before the handler runs, so the press is already over if the handler causes further
    // mouse events.
    pressed_ = false;
    const QPoint p = event->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void CanvasZRQ::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    Q_EMIT MouseEnter();
}

void CanvasZRQ::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    Q_EMIT MouseExit();
}
