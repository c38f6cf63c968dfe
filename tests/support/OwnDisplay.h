#pragma once

#include <string>
#include <sys/types.h>

// An X server (Xvfb) of this test process alone, for the life of the object, named in DISPLAY
// for the process and everything it starts. Tests that activate windows, take the keyboard focus
// or move the pointer run on one, so that tests running at the same time cannot take the focus
// or the pointer from each other and need not wait for each other.
class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    bool Up() const { return problem_.empty(); }
    // What went wrong when the server did not come up.
    const std::string& Problem() const { return problem_; }

private:
    pid_t server_ = -1;
    std::string problem_;
};
