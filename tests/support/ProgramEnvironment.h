#pragma once

#include "support/TempDir.h"

#include <QProcessEnvironment>

// The environment of the real program started by a test: the user's folders (HOME and the XDG
// folders) inside the given private folder, which gets them, the X platform, and the leak
// checker of a sanitizer build given the tests' own suppressions.
QProcessEnvironment PrivateProgramEnvironment(const TempDir& home);
