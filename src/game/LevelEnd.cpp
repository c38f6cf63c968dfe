/*
 * Judges a level from the scroll position and delivery count, and words the message that closes a
 * game. The outcome tests run in order: top reached, goal met, last level. The functions hold no
 * state, so the caller applies the outcome and picks the message.
 */
#include "game/LevelEnd.h"

#include "common/GlobalMethods.h"

#include <cmath>

namespace LevelEnd {

bool Reached(float scrollY)
{
    return scrollY <= 0;
}

double Percentage(std::int32_t delivered, std::int32_t houses)
{
    // Also avoids a division by zero.
    if (houses <= 0)
        return 100;
    return double(std::lround(double(delivered) / double(houses) * 100.0));
}

Outcome Decide(float scrollY, std::int32_t delivered, std::int32_t houses, double scoreGoal,
               std::int32_t currentLevel, std::int32_t levelCount)
{
    if (!Reached(scrollY))
        return Outcome::Continue;
    // The rounded figure is compared, so 5 of 8 houses, 62.5 percent, counts as 63 and meets a
    // goal of 63. Failing the last level is still Failed, as this comes first.
    if (Percentage(delivered, houses) < scoreGoal)
        return Outcome::Failed;
    // Levels count from 0 here: of 3 levels, index 2 is the last.
    if (currentLevel >= levelCount - 1)
        return Outcome::Finished;
    return Outcome::Passed;
}

std::int32_t SkipScroll(float scrollY)
{
    // Added to the scroll it gives the top: 350 yields -350.
    return GlobalMethods::ToInt32(-double(scrollY));
}

namespace {

QString Closing(const QString& header, double percentage, std::int32_t totalScore)
{
    return header + QStringLiteral("\n\nThis Level Percentage: ") + QString::number(std::int64_t(percentage)) +
           QStringLiteral("\nTotal Game Score: ") + QString::number(totalScore);
}

}  // namespace

QString OutOfLivesMessage(double percentage, std::int32_t totalScore)
{
    return Closing(QStringLiteral("You've run out of lives! Thanks for playing!"), percentage, totalScore);
}

QString LevelFailedMessage(double scoreGoal, double percentage, std::int32_t totalScore)
{
    // A whole goal is written without decimals ("60"), any other as it is ("62.5").
    return Closing(QStringLiteral("Ooops! You needed to deliver at least ") + QString::number(scoreGoal, 'g', 15) +
                       QStringLiteral("% of the presents to pass this level! Thanks for playing!"),
                   percentage, totalScore);
}

QString CongratulationsMessage(double percentage, std::int32_t totalScore)
{
    return Closing(QStringLiteral("Congratulations, you have saved Dravel!"), percentage, totalScore);
}

}  // namespace LevelEnd
