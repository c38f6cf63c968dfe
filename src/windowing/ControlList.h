#pragma once

#include <QList>
#include <QString>

class QWidget;

// The controls of a window or pane, as its checks, undo reset and activation repaint visit
// them: every named control in creation order, depth first, including those that lie inside
// group boxes, tab panels and plain panels, but not the inner pieces of Qt's own widgets, not
// other windows, and not the controls of an embedded pane (the pane itself is one control).
namespace ControlList {

QList<QWidget*> ControlsOf(const QWidget* root);

// The names of the controls that enclose the control inside its window (the outermost first),
// preceded by the title of the window that finally holds it, joined with ".".
QString PathOf(const QWidget& control);

// Marks the drawn controls and lists for repainting, the last control first.
void RepaintForActivation(const QList<QWidget*>& controls);

// Starts the undo history of every text control with an undo history again from its text.
void ResetUndo(const QList<QWidget*>& controls);

}  // namespace ControlList
