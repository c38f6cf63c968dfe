#pragma once

class WindowZRQ;

// The animated change of a window's size: the window glides to the new width and height with
// its top-left corner kept, and the call returns once it has the new size. User input waits
// meanwhile; timers, painting and the window system's answers go on.
namespace SmoothResize {

// Seconds the change takes.
inline constexpr double kDuration = 0.2;
// The easing equation (ease in and out, quadratic).
inline constexpr int kEasingMethod = 3;
// The longest the call waits for the window system to give the window its size.
inline constexpr int kGiveUpMs = 5000;

void Resize(WindowZRQ& window, int width, int height);

}  // namespace SmoothResize
