#pragma once

#include "game/LevelRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// One level of a level set: its planes, its grid and its name. A plain value: copies never
// share their arrays with the original.
class DravelLevel {
public:
    // One entry per enemy plane, in file order: the plane's speed in pixels per frame.
    QList<std::int32_t> Enemies;
    // The grid, top row first; characters 1 to 16 of a row are the cells of columns 0 to 15.
    LevelRows Lines;
    // The level's name.
    QString Note;

    // A new level with copies of both arrays and the same name. Readers keep the copy, never
    // the level they filled, and a level is built from a copy of the stored one.
    DravelLevel duplicateMe() const;

    bool operator==(const DravelLevel&) const = default;
};
