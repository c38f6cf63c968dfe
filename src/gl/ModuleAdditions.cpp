/*
 * Finds the native window behind a Qt widget and gives the mouse position in the coordinates of a
 * control's window. Each public function passes its pointer through Checked first, so a null
 * throws before it can be dereferenced.
 */
#include "gl/ModuleAdditions.h"

#include "platform/RuntimeException.h"

#include <QCursor>
#include <QWidget>
#include <QWindow>

namespace ModuleAdditions {
namespace {

const QWidget& Checked(const QWidget* widget)
{
    if (!widget)
        throw NilObjectException();
    return *widget;
}

// The control's top-left corner in its window, as controls are placed.
QPoint PositionInWindow(const QWidget& control) { return control.mapTo(control.window(), QPoint(0, 0)); }

}  // namespace

QWindow* GetWindowRef(const QWidget* window)
{
    // window() climbs to the top-level widget, so a nested control serves as well as the window
    // itself.
    QWindow* native = Checked(window).window()->windowHandle();
    if (!native)
        throw UnsupportedOperationException(QStringLiteral("The window has no native window."));
    return native;
}

std::int32_t MouseXfix(const QWidget* control)
{
    const QWidget& c = Checked(control);
    // With the mouse 5 pixels right of the control's left edge and the control 20 pixels into its
    // window, this gives 25.
    return c.mapFromGlobal(QCursor::pos()).x() + PositionInWindow(c).x();
}

std::int32_t MouseYfix(const QWidget* control)
{
    const QWidget& c = Checked(control);
    return c.mapFromGlobal(QCursor::pos()).y() + PositionInWindow(c).y();
}

}  // namespace ModuleAdditions
