#pragma once

#include "game/DravelHighScore.h"

#include <QList>
#include <cstdint>

// When the end of a game offers the name entry for the high-score table.
namespace HighScoreOffer {

// The table's full size.
inline constexpr int kTableSize = 10;

// A score above 0 qualifies while the table has room, and otherwise only when it beats the
// lowest score in it (a tie with the lowest of a full table does not).
bool Qualifies(std::int32_t score, const QList<DravelHighScore>& table);

// The score a name entry that is still open records when another game ends with a qualifying
// score: the higher of the two, so neither game's better score is lost.
std::int32_t ScoreForOpenEntry(std::int32_t openEntryScore, std::int32_t newScore);

}  // namespace HighScoreOffer
