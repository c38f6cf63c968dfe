/*
 * Turns the label's mouse events into signals, with pressed_ carrying the handler's answer from a
 * press to its release.
 */
#include "setup/MouseLabel.h"

#include <QMouseEvent>

MouseLabel::MouseLabel(QWidget* parent) : QLabel(parent) {}

void MouseLabel::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    bool handled = false;
    // handled goes out by reference and is read straight after, so a handler has to be connected
    // directly, not queued.
    Q_EMIT MouseDown(at.x(), at.y(), handled);
    pressed_ = handled;
}

void MouseLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    pressed_ = false;
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseUp(at.x(), at.y());
}
