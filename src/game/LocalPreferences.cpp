#include "game/LocalPreferences.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/PropertyListValue.h"
#include "platform/SystemLog.h"
#include "platform/VariantConversion.h"
#include "game/HighScoreTable.h"

#include <QRegularExpression>

namespace LocalPreferences {

namespace {
const QString kName = QStringLiteral("Name");
const QString kScore = QStringLiteral("Score");

// The table as this copy of the program last read or wrote it: what another running copy
// changed since is told apart from what this one changed by comparing with it.
QList<DravelHighScore>& StoredBase()
{
    static QList<DravelHighScore> base;
    return base;
}

// A row is worth keeping only with a score: a number, or a text that begins with one. An entry
// cut short in the file, or one without "Score", would be a row of 000000000.
bool HasScore(const QVariantMap& entry)
{
    const auto it = entry.constFind(kScore);
    if (it == entry.constEnd())
        return false;
    switch (it->typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return true;
    case QMetaType::QString: {
        static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[+-]?\\.?\\d"));
        return leadingNumber.match(it->toString()).hasMatch();
    }
    default: return false;
    }
}

struct StoredTable {
    PropertyListValue stored;  // the value as it stands in the store
    QList<DravelHighScore> rows;
    bool dropped = false;  // the stored value held something that is not a row
};

// The stored value whose copy was last asked for: one copy of the same damage is enough.
PropertyListValue& CopiedDamage()
{
    static PropertyListValue value;
    return value;
}

// Asks for a copy of the file before the table that leaves something out replaces it.
void KeepCopyOfDamage(const StoredTable& table)
{
    if (!table.dropped || table.stored == CopiedDamage())
        return;
    CorePreferences::KeepCopyBeforeNextWrite(QStringLiteral("damaged"));
    CopiedDamage() = table.stored;
}

StoredTable ReadStoredTable()
{
    StoredTable table;
    table.stored = Prefs::HighScores.Stored();
    const QList<QVariantMap> entries = Prefs::HighScores.Read();
    table.dropped = !table.stored.IsNil() && (!table.stored.IsArray() || table.stored.Count() != entries.size());
    for (const QVariantMap& entry : entries) {
        if (!HasScore(entry)) {
            table.dropped = true;
            continue;
        }
        DravelHighScore score;
        score.Name = VariantConversion::ToString(entry.value(kName, QString()));
        score.Score = VariantConversion::ToInt32(entry.value(kScore));
        table.rows.append(score);
    }
    return table;
}

}  // namespace

QList<DravelHighScore>& HighScores()
{
    static QList<DravelHighScore> table;
    return table;
}

void SetupLocalDefaults()
{
    RegisterDefaults(Prefs::MusicEnabled, Prefs::SoundEffectsEnabled, Prefs::ScoreGoal);
}

void LoadLocalPreferences()
{
    const StoredTable stored = ReadStoredTable();
    if (stored.dropped) {
        SystemLog::Write(QStringLiteral("The stored high-score table holds entries without a score or of another "
                                        "kind; they are left out, and a copy of the preference file is kept before "
                                        "the table is written again."));
        KeepCopyOfDamage(stored);
    }
    HighScores().append(stored.rows);
    StoredBase() = stored.rows;
}

void SaveLocalPreferences()
{
    // What another running copy of the program stored since this one last read the table.
    CorePreferences::Synchronize();
    const StoredTable stored = ReadStoredTable();
    KeepCopyOfDamage(stored);
    HighScores() = HighScoreTable::Merge(HighScores(), StoredBase(), stored.rows);

    QList<QVariantMap> table;
    for (const DravelHighScore& score : HighScores())
        table.append(QVariantMap{{kName, score.Name}, {kScore, QVariant::fromValue<int>(score.Score)}});
    Prefs::HighScores.Write(table);
    // Read, merged and written in one go, on the disk when this returns: another running copy
    // that saves next merges with this table, not with the one before it.
    CorePreferences::Synchronize();
    StoredBase() = HighScores();
}

void Forget()
{
    HighScores().clear();
    StoredBase().clear();
    CopiedDamage() = PropertyListValue();
}

CorePreferences::LocalPart StorePart()
{
    return {[] {
                SetupLocalDefaults();
                LoadLocalPreferences();
            },
            &SaveLocalPreferences, &Forget};
}

}  // namespace LocalPreferences
