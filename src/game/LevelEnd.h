#pragma once

#include <QString>

#include <cstdint>

// The end of a level: when it comes, whether the level passed, and the closing messages.
namespace LevelEnd {

inline constexpr std::int32_t kPassBonus = 1000;

enum class Outcome {
    Continue,  // the view has not reached the map's top yet
    Failed,    // below the goal: death sound, end with the failed-level message
    Finished,  // the last level passed: end with the congratulation message, no bonus
    Passed,    // level-up sound, next level, +1000
};

// The view has reached the map's top. A map exactly as tall as the view starts there, so its
// level ends at the first playing frame (shorter maps are played with snow above them).
bool Reached(float scrollY);

// Delivered houses in whole percent, halves rounded up; a level without houses counts as
// fully delivered.
double Percentage(std::int32_t delivered, std::int32_t houses);

Outcome Decide(float scrollY, std::int32_t delivered, std::int32_t houses, double scoreGoal,
               std::int32_t currentLevel, std::int32_t levelCount);

// The scroll that brings the view to the map's top at once (the R key).
std::int32_t SkipScroll(float scrollY);

// The closing messages: a header line, an empty line, the level's percentage and the score.
QString OutOfLivesMessage(double percentage, std::int32_t totalScore);
QString LevelFailedMessage(double scoreGoal, double percentage, std::int32_t totalScore);
QString CongratulationsMessage(double percentage, std::int32_t totalScore);

}  // namespace LevelEnd
