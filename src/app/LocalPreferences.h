#pragma once

#include "game/DravelHighScore.h"

#include <QList>

// The game's own part of the preference store: the defaults of its setting keys, and the
// high-score table, kept in memory for the run, read when the store loads and written back
// whole when it saves.
namespace LocalPreferences {

void SetupLocalDefaults();
// Appends the stored table to HighScores (no sorting, no limit).
void LoadLocalPreferences();
// Stores HighScores under "HighScores"; an empty table removes the key.
void SaveLocalPreferences();

// The high-score table, in the order of loading and adding.
QList<DravelHighScore>& HighScores();

}  // namespace LocalPreferences
