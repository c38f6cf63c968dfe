#pragma once

#include "platform/Picture.h"
#include "platform/Random.h"

#include <QChar>

// The look of every map cell and plane. Each random picker draws exactly one number from the
// generator it is given (the game passes the shared one), so one seed gives one map.
namespace CellPictures {

// picTree1 … picTree6, one draw from 1 to 6.
PicturePtr PickRandomTree(Random& random);
// picHouse1 … picHouse8, one draw from 1 to 8.
PicturePtr PickRandomHouse(Random& random);
// picPlane1 … picPlane5, one draw from 1 to 5.
PicturePtr PickRandomEnemy(Random& random);
// One draw from 1 to 21: 1–17 plain snow field, 18–20 the three snow angels, 21 the igloo.
PicturePtr PickRandomSnow(Random& random);

// Whether a map cell's code is the given code; codes are compared without regard to letter case,
// so "t" is a tree and "x" a crossing.
bool IsCode(QChar code, char16_t wanted);

// The road picture of a road code ("|", "-", "V", "^", "$", "%", "3", "1", "9", "7", "X");
// nullptr for any other code.
PicturePtr RoadPicture(QChar code);
bool IsRoadCode(QChar code);

// A house picture's delivered look (picHouseN gives picHouseNb, by identity); nullptr when the
// picture is none of the eight plain houses (a delivered house keeps its picture).
PicturePtr DeliveredTwin(const PicturePtr& house);

}  // namespace CellPictures
