/*
 * Opens an embedded pane once and passes activation and resizing on to the subclass's handlers.
 * Activation events are ignored until Open has set opened_.
 */
#include "windowing/ContainerZRQ.h"

#include "windowing/ControlList.h"
#include "windowing/WindowZRQ.h"

#include <QEvent>
#include <QResizeEvent>

ContainerZRQ::ContainerZRQ(QWidget* parent) : QWidget(parent) {}

void ContainerZRQ::Open()
{
    if (opened_)
        return;
    // Set before the handlers run, so that a further Open or a Show event during Event_Open
    // returns at once.
    opened_ = true;
    for (QWidget* control : ControlList::ControlsOf(this)) {
        WindowZRQ::AdjustControlHeightForWin32ZRQ(control);
        WindowZRQ::DebugCheckControlHeightsMacZRQ(control);
    }
    Event_Open();
    isActive = true;
    Event_Activate();
    ActivateDeactivate();
}

void ContainerZRQ::ResetUndo()
{
    ControlList::ResetUndo(ControlList::ControlsOf(this));
}

void ContainerZRQ::ActivateDeactivate()
{
    ControlList::RepaintForActivation(ControlList::ControlsOf(this));
}

void ContainerZRQ::PerformActivation()
{
    isActive = true;
}

void ContainerZRQ::HandleActivate()
{
    isActive = true;
    ActivateDeactivate();
    Event_Activate();
}

void ContainerZRQ::HandleDeactivate()
{
    // Changed before the repaint, so that drawing code reading isActive finds the new state.
    isActive = false;
    ActivateDeactivate();
    Event_Deactivate();
}

bool ContainerZRQ::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A pane added after its window opened opens when it is first shown.
        Open();
        break;
    case QEvent::WindowActivate:
        if (opened_)
            HandleActivate();
        break;
    case QEvent::WindowDeactivate:
        if (opened_)
            HandleDeactivate();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ContainerZRQ::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Spontaneous events come from the window system; Event_Resizing runs for those alone,
    // Event_Resized for both kinds.
    if (event->spontaneous())
        Event_Resizing();
    Event_Resized();
}
