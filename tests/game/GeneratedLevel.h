#pragma once

#include "game/DravelLevel.h"
#include "platform/Random.h"

#include <cstdint>

// A long town made from a seed: every kind of cell, about one house in five, and planes of
// every speed spread over the level. Rows and planes as asked; the same seed gives the same map.
inline DravelLevel GeneratedLevel(std::int32_t rows, std::int32_t planes, std::int32_t seed)
{
    static const QString kCells = QStringLiteral("SSSSSSSTTTHHHH|-V^$%3197X");
    Random random(seed);
    DravelLevel level;
    level.Note = QStringLiteral("Long Town");
    for (std::int32_t r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < 16; ++c)
            line.append(kCells.at(random.InRange(0, std::int32_t(kCells.size()) - 1)));
        level.Lines.append(line);
    }
    for (std::int32_t p = 0; p < planes; ++p)
        level.Enemies.append(random.InRange(1, 4));
    return level;
}
