#include "update/PelmarWebNotices.h"

PelmarWebNotices::PelmarWebNotices() = default;

PelmarWebNotices::~PelmarWebNotices() = default;

void PelmarWebNotices::SendNoticeRequest()
{
    ++requestsStarted_;
}
