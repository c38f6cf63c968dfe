#pragma once

#include <QString>
#include <cstdint>

// The texts the game writes on its playing field and in its own messages.
namespace GameTexts {

// The highest score the status line shows; a higher score is lowered to it.
inline constexpr std::int32_t kScoreCap = 999'999'999;
std::int32_t CappedScore(std::int32_t score);

// The share of a level's houses that got a present, in whole percent (halves rounded up);
// a level without houses counts as fully delivered.
std::int32_t DeliveredPercent(std::int32_t delivered, std::int32_t houses);

// "Total Score: 120 | Level Score: 3/12 (25%) | Level: 2 (Hilltop) | Lives: 4".
// levelNumber counts from 1.
QString StatusLine(std::int32_t totalScore, std::int32_t delivered, std::int32_t houses, std::int32_t levelNumber,
                   const QString& note, std::int32_t lives);
// "Level: 1 (First Snow). Hit enter to continue."
QString LevelTitle(std::int32_t levelNumber, const QString& note);
QString PausedTitle();
QString CrashTitle();

// Shown when a game is started on an empty level set.
QString NoLevelsToPlay();
// Shown when the level set shipped with the program cannot be found.
QString CouldNotLoadDefaultLevelSet();

}  // namespace GameTexts
