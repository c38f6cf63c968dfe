#pragma once

#include "game/DravelHighScore.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// The rules of the high-score table: how a score is shown and
// which entry gives way. The table keeps the order in which entries were added; only the
// list window shows it sorted.
namespace HighScoreTable {

inline constexpr int kMaxEntries = 10;

// Nine digits with leading zeros (1234 shows as "000001234"); a longer number shows all its
// digits, a negative one its sign before the nine digits.
QString FormatScore(std::int32_t score);

// The entry that gives way when one more is added: with kMaxEntries or more entries, the one
// with the lowest score, the earliest of several equal lowest; -1 while there is room.
int IndexToEvict(const QList<DravelHighScore>& table);

// Adds a new entry at the end, first removing the entry IndexToEvict names. The name is kept
// exactly as given, an empty one included.
void AddEntry(QList<DravelHighScore>& table, const QString& name, std::int32_t score);

// The table to store when another running copy of the program may have stored its own table
// since this one last read or wrote it (base): this copy's table with the other's changes
// applied. Entries it removed from base go here too (its erasing and its evictions); entries
// it added are appended in its order, and when there were any, the table is cut to its
// kMaxEntries best by IndexToEvict. An entry is a name with a score and counts as often as it
// occurs, so one that both copies hold stands once.
QList<DravelHighScore> Merge(const QList<DravelHighScore>& ours, const QList<DravelHighScore>& base,
                             const QList<DravelHighScore>& stored);

// One row of the list window: the name and the formatted score.
struct DisplayRow {
    QString Name;
    QString Score;
    bool operator==(const DisplayRow&) const = default;
};

// The rows of the list window, from the highest score down; equal scores keep table order.
std::vector<DisplayRow> DisplayRows(const QList<DravelHighScore>& table);

}  // namespace HighScoreTable
