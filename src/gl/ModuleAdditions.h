#pragma once

#include <cstdint>

class QWidget;
class QWindow;

// Additions to the platform's windows and controls.
namespace ModuleAdditions {

// The native window a widget is shown in, the one the window's GL surfaces are composed into.
// A null widget raises NilObjectException; a window that has no native window yet (never
// shown) raises UnsupportedOperationException.
QWindow* GetWindowRef(const QWidget* window);

// The mouse position over the control plus the control's position in its window.
std::int32_t MouseXfix(const QWidget* control);
std::int32_t MouseYfix(const QWidget* control);

}  // namespace ModuleAdditions
