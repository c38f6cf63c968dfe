#pragma once

#include <QPointer>
#include <QWidget>

// What every control placed on the form without a place on screen keeps: its owning window
// (held weakly, so the control never outlives it with a dangling reference) and its index in
// the control set of its name.
class ccBugReporterPaneChild {
public:
    void _SetWindow(QWidget* window) { ownerWindow_ = window; }
    QWidget* Window() const { return ownerWindow_; }
    int _Index() const { return Index; }
    void _SetIndex(int index) { Index = index; }
    int Index = 0;

private:
    QPointer<QWidget> ownerWindow_;
};
