/*
 * Forwards to whichever preparation is installed at the moment of the call.
 */
#include "common/QuitPreparation.h"

#include "common/CommonServices.h"

namespace QuitPreparation {

void PerformAlmostQuit()
{
    if (const auto prepare = CommonServices::Installed().PrepareQuit)
        prepare();
}

}  // namespace QuitPreparation
