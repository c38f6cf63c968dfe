#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Keeps the controls of a resizable window at their laid-out distances to the edges they are
// locked to: a control locked to the left and the right edge widens with the window, one
// locked only to the right (or the bottom) moves with that edge, one locked to neither stays.
class ControlAnchors {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, AllEdges = Left | Top | Right | Bottom };

    // The size the frames below are laid out for.
    explicit ControlAnchors(QSize layoutSize);

    // Locks the control, laid out at frame, to the edges (an OR of Edge values).
    void Lock(QWidget* control, const QRect& frame, int edges);
    // Places every control for the new size of its window.
    void Apply(QSize size) const;

    // Where a control laid out at frame goes for the size.
    static QRect FrameFor(const QRect& frame, int edges, QSize layoutSize, QSize size);

private:
    struct Locked {
        QPointer<QWidget> control;
        QRect frame;
        int edges = 0;
    };
    QSize layoutSize_;
    QList<Locked> locked_;
};
