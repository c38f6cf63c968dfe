#pragma once

#include <functional>

// Runs `work` on a thread that file modes stop as they stop an ordinary user. The superuser passes
// over every mode through two capabilities; the thread gives them up for good before it runs the
// work, and the rest of the test program keeps them. For a test of what the program does with a file
// it may not read or change: run as root, it would otherwise never be denied. Returns whether the
// thread could give them up; the work runs only then.
bool RunWithoutFileRights(const std::function<void()>& work);
