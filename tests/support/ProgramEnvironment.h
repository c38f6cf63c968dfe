#pragma once

#include "support/TempDir.h"

#include <QProcessEnvironment>

// Whether the program starts as on every start after the first (the user completed the
// first-run setup assistant earlier) or as on its very first start (the assistant comes up).
enum class ProgramStart { Returning, First };

// The environment of the real program started by a test: the user's folders (HOME and the XDG
// folders) inside the given private folder, which gets them, the X platform, and the leak
// checker of a sanitizer build given the tests' own suppressions. For a returning user the
// preference store already holds the completed setup.
QProcessEnvironment PrivateProgramEnvironment(const TempDir& home, ProgramStart start = ProgramStart::Returning);

// How long a test waits for the started program's first window. A start takes about a second
// on an idle machine, but far longer while the whole suite runs beside it on a small machine or
// under the sanitizers (over 30 s has been seen); a longer wait costs nothing when it starts.
inline constexpr int kProgramStartLimitMs = 90000;
