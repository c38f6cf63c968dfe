/*
 * Asks PlatformServices for the application at each call, keeping no pointer here.
 */
#include "platform/RunningApplication.h"

#include "platform/PlatformServices.h"

RunningApplication* RunningApplication::Current()
{
    return PlatformServices::InstalledApplication();
}
