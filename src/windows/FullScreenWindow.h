#pragma once

class WindowZRQ;

// The full-screen windows (title and game): they cover the screen they open on, whatever size
// their layout stores, and keep their content centred themselves.
namespace FullScreenWindow {

// The layout both full-screen windows share: titled "Tolvane", 800 x 600 as stored, a close
// box, no maximize button, not resizable, black behind their content.
void Layout(WindowZRQ& window, bool minimizeButton);

// Lifts the fixed size of a window that the user cannot resize, so that it can take the
// screen's size, and asks for the full-screen state. Without a window manager to grant that
// state the window is given the screen's geometry directly.
void Apply(WindowZRQ& window);

}  // namespace FullScreenWindow
