/*
 * Flattens the child tree of a window into a list of controls and runs whole-window passes over
 * such a list. ControlsOf gathers the pointers through Collect; RepaintForActivation and ResetUndo
 * take a list and pick their targets by runtime type, so a control of another type passes through
 * untouched. PathOf climbs the other way, from a control to its window, and shares the IsListed
 * test, so unnamed plain panels and Qt's inner widgets are absent from lists and paths alike. The
 * lists own nothing and are good only while their widgets live.
 */
#include "windowing/ControlList.h"

#include "gl/LumoGLCanvas.h"

#include "windowing/CanvasControl.h"
#include "windowing/ContainerZRQ.h"
#include "windowing/ListControl.h"
#include "windowing/UndoHistoryControl.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace ControlList {
namespace {

bool IsInternal(const QWidget& w)
{
    return w.objectName().startsWith(QLatin1String("qt_"));
}

bool IsBarePanel(const QWidget& w)
{
    // The exact class is compared because a cast would accept subclasses too: a QLabel is a
    // QFrame, yet it is a control and not a panel.
    const QMetaObject* meta = w.metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject;
}

// Widgets that hold controls of the window's own.
bool IsPanel(const QWidget& w)
{
    return IsBarePanel(w) || qobject_cast<const QTabWidget*>(&w) || qobject_cast<const QStackedWidget*>(&w) ||
           qobject_cast<const QGroupBox*>(&w);
}

bool IsListed(const QWidget& w)
{
    if (IsInternal(w))
        return false;
    // An unnamed plain panel only arranges its children (a page of a tab panel, a layout box).
    return !(IsBarePanel(w) && w.objectName().isEmpty());
}

void Collect(const QWidget& parent, QList<QWidget*>& out)
{
    for (QObject* child : parent.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (IsListed(*w))
            out.append(w);
        // Tested before IsPanel, so a pane that also counts as a panel is still not entered.
        if (dynamic_cast<ContainerZRQ*>(w))
            continue;
        if (IsPanel(*w))
            Collect(*w, out);
    }
}

}  // namespace

QList<QWidget*> ControlsOf(const QWidget* root)
{
    QList<QWidget*> controls;
    if (root)
        Collect(*root, controls);
    return controls;
}

QString PathOf(const QWidget& control)
{
    QStringList names;
    // A button in a group box named "Sound", itself on an unnamed panel of the window "Options",
    // gives "Options.Sound"; the button's own name is not part of it.
    for (const QWidget* p = control.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (IsListed(*p))
            names.prepend(p->objectName());
    names.prepend(control.window()->windowTitle());
    return names.join(QLatin1Char('.'));
}

void RepaintForActivation(const QList<QWidget*>& controls)
{
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        QWidget* control = *it;
        if (auto* canvas = dynamic_cast<CanvasControl*>(control))
            canvas->Invalidate(!canvas->IsUtilityButtonBar());
        else if (auto* gl = dynamic_cast<LumoGLCanvas*>(control))
            gl->Refresh();
        else if (auto* list = dynamic_cast<ListControl*>(control))
            list->InvalidateCell(-1, -1);
        else if (auto* view = qobject_cast<QAbstractItemView*>(control))
            view->viewport()->update();
    }
}

void ResetUndo(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls)
        if (auto* text = dynamic_cast<UndoHistoryControl*>(control))
            text->ResetHistory();
}

}  // namespace ControlList
