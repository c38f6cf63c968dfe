#include "common/QuitPreparation.h"

#include <utility>

namespace QuitPreparation {
namespace {

std::function<void()> gPrepare;

}  // namespace

std::function<void()> Install(std::function<void()> prepare)
{
    return std::exchange(gPrepare, std::move(prepare));
}

void PerformAlmostQuit()
{
    if (gPrepare)
        gPrepare();
}

}  // namespace QuitPreparation
