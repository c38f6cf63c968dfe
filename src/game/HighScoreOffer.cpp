/*
 * Decides whether a final score earns a name entry and which score an open entry keeps.
 */
#include "game/HighScoreOffer.h"

#include <algorithm>

namespace HighScoreOffer {

bool Qualifies(std::int32_t score, const QList<DravelHighScore>& table)
{
    if (score <= 0)
        return false;
    // Returning here also keeps an empty table away from the dereference below. With a full table
    // whose lowest is 500, 501 qualifies.
    if (table.size() < kTableSize)
        return true;
    const auto lowest = std::min_element(table.begin(), table.end(),
                                         [](const DravelHighScore& a, const DravelHighScore& b) { return a.Score < b.Score; });
    return score > lowest->Score;
}

std::int32_t ScoreForOpenEntry(std::int32_t openEntryScore, std::int32_t newScore)
{
    return std::max(openEntryScore, newScore);
}

}  // namespace HighScoreOffer
