#include "platform/RunningApplication.h"

namespace {

RunningApplication* gCurrent = nullptr;

}  // namespace

RunningApplication* RunningApplication::Current()
{
    return gCurrent;
}

void RunningApplication::Install(RunningApplication* application)
{
    gCurrent = application;
}
