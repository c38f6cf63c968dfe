#include "prefs/PaneCoordinatesPage.h"

#include <QMoveEvent>
#include <QResizeEvent>

PaneCoordinatesPage::PaneCoordinatesPage(QWidget* pane, QWidget* parent) : QWidget(parent), pane_(pane) {}

void PaneCoordinatesPage::Place(QWidget* control, const QRect& frameInPane)
{
    control->setParent(this);
    placed_.append({control, frameInPane});
    Reposition();
}

void PaneCoordinatesPage::Reposition()
{
    // Until the page sits inside the pane it has no place there: the frames count from its own
    // corner meanwhile.
    const QPoint origin = pane_->isAncestorOf(this) ? mapTo(pane_, QPoint(0, 0)) : QPoint(0, 0);
    for (const Placed& item : placed_)
        item.control->setGeometry(item.frame.translated(-origin));
}

void PaneCoordinatesPage::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Reposition();
}

void PaneCoordinatesPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Reposition();
}
