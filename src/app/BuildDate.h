#pragma once

#include <QDateTime>

// The moment this program was built, fixed in the program: 2012-12-26 16:21:18 local time
// (3439383678 seconds since 1904-01-01). Each call gives a new value.
QDateTime BuildDate();
