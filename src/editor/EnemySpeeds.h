#pragma once

#include <QString>

// The names of the plane speeds the details sheet offers, 0 ("Still") to 9 ("Lightspeed").
namespace EnemySpeeds {

inline constexpr int kCount = 10;

// The speed's name; empty for a speed outside 0 to 9 (a level-set file may hold one).
QString SpeedName(int speed);

}  // namespace EnemySpeeds
