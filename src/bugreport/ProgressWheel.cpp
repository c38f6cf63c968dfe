/*
 * Draws a ring of fading spokes that appears to turn. Each timer tick advances step_ and requests
 * a repaint; showing the widget starts the timer and hiding it stops it.
 */
#include "bugreport/ProgressWheel.h"

#include <QPainter>
#include <QtMath>

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    timer_.setInterval(kStepMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen;
    pen.setWidthF(side / 10.0);
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke of the current step is darkest; those behind it fade.
        const int behind = (step_ - i + kSpokes) % kSpokes;
        // The opacity falls with the distance behind step_: at step 2, spoke 2 gets 255, spoke 1
        // gets 239 and spoke 3, eleven behind, gets 72.
        pen.setColor(QColor(60, 60, 60, 255 - behind * 200 / kSpokes));
        painter.setPen(pen);
        painter.save();
        painter.rotate(i * 360.0 / kSpokes);
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
        painter.restore();
    }
}

void ProgressWheel::showEvent(QShowEvent*)
{
    timer_.start();
}

void ProgressWheel::hideEvent(QHideEvent*)
{
    timer_.stop();
}
