#pragma once

#include <functional>

class SoftwareUpdatePane;

// The software-update panes of the preferences windows open now: the checkers show a check's
// progress and outcome in every one of them, and nothing when none is open.
namespace UpdatePanes {

void ForEach(const std::function<void(SoftwareUpdatePane& pane)>& change);
// The pane of the first open preferences window, front first; nullptr when none is open.
SoftwareUpdatePane* First();

}  // namespace UpdatePanes
