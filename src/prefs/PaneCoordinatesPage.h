#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

// A page of a tab panel whose controls are laid out in the coordinates of the pane around the
// tab panel. The tab panel places its pages only when it is shown, so each control is moved
// into place whenever the page itself moves or changes size.
class PaneCoordinatesPage : public QWidget {
    Q_OBJECT
public:
    // pane: the widget whose coordinates the frames are given in (an ancestor of the page).
    PaneCoordinatesPage(QWidget* pane, QWidget* parent = nullptr);

    // Makes the control a child of the page and keeps it at the frame in the pane.
    void Place(QWidget* control, const QRect& frameInPane);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QWidget* control;
        QRect frame;
    };
    void Reposition();

    QWidget* pane_;
    QList<Placed> placed_;
};
