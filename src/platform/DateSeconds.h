#pragma once

#include <QDateTime>
#include <cstdint>

// Dates as whole seconds since 1904-01-01 00:00:00 in local time, the count the program's
// stored dates and its build date use.
namespace DateSeconds {

std::int64_t TotalSeconds(const QDateTime& moment);
QDateTime FromTotalSeconds(std::int64_t seconds);

}  // namespace DateSeconds
