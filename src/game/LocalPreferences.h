#pragma once

#include "common/CorePreferences.h"
#include "game/DravelHighScore.h"

#include <QList>

// The game's own part of the preference store: the defaults of its setting keys, and the
// high-score table, kept in memory for the run, read when the store loads and written back
// whole when it saves and whenever a new score enters it.
namespace LocalPreferences {

void SetupLocalDefaults();
// Appends the stored table to HighScores (no sorting, no limit). Entries without a score, and
// values that are not entries, are left out; the file is then copied before it is next written.
void LoadLocalPreferences();
// Stores HighScores under Prefs::HighScores; an empty table removes the key. What another
// running copy of the program stored meanwhile is merged in first (HighScoreTable::Merge), so
// HighScores holds both afterwards, and the table is on the disk when it returns. When the
// stored value holds something that the table leaves out, a copy of the preference file is kept
// before it is next written (and without one it is not written).
void SaveLocalPreferences();

// The high-score table, in the order of loading and adding.
QList<DravelHighScore>& HighScores();

// This part as the preference store takes it (CorePreferences::SetLocalPart): defaults and
// reading at Load, writing at Save, forgetting at Unload.
CorePreferences::LocalPart StorePart();

// Empties the table and forgets what was read of the store (the state at program start).
void Forget();

}  // namespace LocalPreferences
