/*
 * Builds the status line and banner texts from plain values, holding no state. The percentage
 * comes from the level-end rule, so the line on screen and the pass decision agree on the rounded
 * figure.
 */
#include "game/GameTexts.h"

#include "game/LevelEnd.h"

namespace GameTexts {

std::int32_t CappedScore(std::int32_t score)
{
    // Only the upper side is limited; a negative score passes unchanged.
    return score > kScoreCap ? kScoreCap : score;
}

// The conversion loses nothing, since the percentage is already whole: 1 of 8 houses is 12.5,
// rounded to 13 before it gets here.
std::int32_t DeliveredPercent(std::int32_t delivered, std::int32_t houses)
{
    // The level's end reads the same figure.
    return std::int32_t(LevelEnd::Percentage(delivered, houses));
}

// The total is written as given, so a caller that wants the cap must apply CappedScore first.
QString StatusLine(std::int32_t totalScore, std::int32_t delivered, std::int32_t houses, std::int32_t levelNumber,
                   const QString& note, std::int32_t lives)
{
    // Joined piece by piece: a name may itself hold "%1" and must come out as it is.
    return QStringLiteral("Total Score: ") + QString::number(totalScore) + QStringLiteral(" | Level Score: ") +
           QString::number(delivered) + u'/' + QString::number(houses) + QStringLiteral(" (") +
           QString::number(DeliveredPercent(delivered, houses)) + QStringLiteral("%) | Level: ") +
           QString::number(levelNumber) + QStringLiteral(" (") + note + QStringLiteral(") | Lives: ") +
           QString::number(lives);
}

QString LevelTitle(std::int32_t levelNumber, const QString& note)
{
    return QStringLiteral("Level: ") + QString::number(levelNumber) + QStringLiteral(" (") + note +
           QStringLiteral("). Hit enter to continue.");
}

QString PausedTitle()
{
    return QStringLiteral("Game Paused. Hit P to resume.");
}

QString CrashTitle()
{
    return QStringLiteral("Your sleigh has crashed! Hit enter to continue.");
}

QString NoLevelsToPlay()
{
    return QStringLiteral("There were no levels to play.");
}

QString CouldNotLoadDefaultLevelSet()
{
    return QStringLiteral("Could not load default level set.");
}

}  // namespace GameTexts
