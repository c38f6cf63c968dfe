/*
 * Turns a plane's numeric speed into its display name by using it as a table index.
 */
#include "editor/EnemySpeeds.h"

#include <array>

namespace EnemySpeeds {

QString SpeedName(int speed)
{
    static const std::array<const char*, kCount> kNames{"Still", "Slowest", "Slow",    "Normal",  "Fast",
                                                        "Faster", "Speeding", "Jet", "Extreme", "Lightspeed"};
    // The range test runs before the lookup, so -1 or 10 gives an empty string, not a read outside
    // the table.
    return speed >= 0 && speed < kCount ? QString::fromLatin1(kNames[speed]) : QString();
}

}  // namespace EnemySpeeds
