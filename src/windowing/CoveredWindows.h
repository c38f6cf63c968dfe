#pragma once

class QWidget;

// What a closing window covered of the program's other windows.
namespace CoveredWindows {

// Hides the window with the pop-ups still open (its completion list, say) and waits until the
// program's windows beneath have been shown the area again (the window system told them, and
// they drew it), so that no picture of the closed window stays on the screen behind the next
// window that comes up. Gives up after a second; returns at once when nothing of the program
// lay beneath.
void CloseAndRedrawBeneath(QWidget* window);

}  // namespace CoveredWindows
