// Linked into the program that tests drawing on a scaled screen: Qt reads the scale factor
// when the application object is made, which the shared main does first.
#include <cstdlib>

namespace {

const bool scaled = [] {
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    return true;
}();

}  // namespace
