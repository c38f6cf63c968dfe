/*
 * Turns the high-score table into a list of dictionaries in the preference store and back, with
 * one table in memory as the state that loading and saving share.
 */
#include "app/LocalPreferences.h"

#include "app/CorePreferences.h"
#include "platform/VariantConversion.h"

namespace LocalPreferences {

namespace {
const QString kHighScores = QStringLiteral("HighScores");
const QString kName = QStringLiteral("Name");
const QString kScore = QStringLiteral("Score");
}  // namespace

QList<DravelHighScore>& HighScores()
{
    // Handed out by reference, so a caller's changes are what the next save writes.
    static QList<DravelHighScore> table;
    return table;
}

void SetupLocalDefaults()
{
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("MusicEnabled"), true);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("SoundEffectsEnabled"), true);
    CorePreferences::SetPrefsDefaultValue(QStringLiteral("ScoreGoal"), QVariant::fromValue<int>(60));
}

void LoadLocalPreferences()
{
    for (const QVariantMap& entry : CorePreferences::GetPrefsDictionariesValue(kHighScores)) {
        DravelHighScore score;
        // An entry without one of the keys still becomes a row, with an empty name or a score of
        // 0.
        score.Name = VariantConversion::ToString(entry.value(kName, QString()));
        score.Score = VariantConversion::ToInt32(entry.value(kScore, QVariant::fromValue<int>(0)));
        // Nothing clears the table first, so loading twice would list the stored scores twice.
        HighScores().append(score);
    }
}

void SaveLocalPreferences()
{
    QList<QVariantMap> table;
    for (const DravelHighScore& score : HighScores())
        table.append(QVariantMap{{kName, score.Name}, {kScore, QVariant::fromValue<int>(score.Score)}});
    CorePreferences::SetPrefsDictionariesValue(kHighScores, table);
}

}  // namespace LocalPreferences
