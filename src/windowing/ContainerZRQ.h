#pragma once

#include <QWidget>

class QEvent;
class QResizeEvent;

// The base of every embedded pane. It opens once, when its window opens (or, for a pane added
// later, when it is first shown): the per-control checks run, then the pane's Event_Open, and
// the pane counts as active from then on. It follows its window's activation, repainting its
// drawn controls each time.
class ContainerZRQ : public QWidget {
    Q_OBJECT
public:
    explicit ContainerZRQ(QWidget* parent = nullptr);

    // True from the end of the pane's opening and while its window is active.
    bool isActive = false;

    // The pane's open handling; runs once, later calls do nothing.
    void Open();
    bool HasOpened() const { return opened_; }

    void ResetUndo();
    void ActivateDeactivate();
    // Marks the pane active without telling the subclass or repainting.
    void PerformActivation();

protected:
    // The pane's own handlers of the base's events.
    virtual void Event_Open() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void HandleActivate();
    void HandleDeactivate();

    bool opened_ = false;
};
