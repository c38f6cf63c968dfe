#pragma once

#include <QList>
#include <QStringList>

class QLabel;
class QWidget;
class WindowZRQ;

// Fixed layouts were drawn for one system's fonts; with the fonts this system has, a text can
// need more room than its control was given. These helpers tell whether a control shows its
// whole text and grow labels downwards until they do.
namespace TextFit {

// The height the label needs for its whole text at its present width (wrapped when it wraps).
int NeededHeight(const QLabel& label);

// Whether a label, push button or check box shows its whole text within its frame, and the
// frame lies within its window. Other controls count as showing whole.
bool ShowsWhole(const QWidget& control);

// The object names of the visible controls of a window that do not show their whole text (a
// label with its height and the height it needs).
QStringList CutControls(const QWidget& window);

// Grows each label that needs it to its needed height. The controls that stand below a grown
// label move down by as much, and the window grows with them. Returns the total growth.
int GrowLabels(WindowZRQ& window, const QList<QLabel*>& labels);

}  // namespace TextFit
