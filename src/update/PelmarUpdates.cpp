#include "update/PelmarUpdates.h"

PelmarUpdates::PelmarUpdates() = default;

PelmarUpdates::~PelmarUpdates() = default;

void PelmarUpdates::SendUpdateRequest()
{
    ++requestsStarted_;
}
