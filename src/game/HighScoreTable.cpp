/*
 * Keeps the bounded score table, reconciles it with a stored copy and formats it for display.
 * Adding and merging share one eviction rule, which relies on the list staying in insertion order;
 * sorting therefore works on a copy.
 */
#include "game/HighScoreTable.h"

#include <algorithm>
#include <cstdlib>

namespace HighScoreTable {

QString FormatScore(std::int32_t score)
{
    // Widened first, because the lowest 32-bit value has no positive 32-bit counterpart.
    const std::int64_t magnitude = std::llabs(static_cast<long long>(score));
    const QString digits = QStringLiteral("%1").arg(magnitude, 9, 10, QLatin1Char('0'));
    return score < 0 ? QStringLiteral("-") + digits : digits;
}

int IndexToEvict(const QList<DravelHighScore>& table)
{
    if (table.size() < kMaxEntries)
        return -1;
    // min_element gives the first of equal minima, which is the earliest added.
    const auto lowest = std::min_element(table.begin(), table.end(), [](const auto& a, const auto& b) {
        return a.Score < b.Score;
    });
    return static_cast<int>(lowest - table.begin());
}

void AddEntry(QList<DravelHighScore>& table, const QString& name, std::int32_t score)
{
    // Evicting before the append means the new entry stays even when its score is the lowest.
    const int evicted = IndexToEvict(table);
    if (evicted >= 0)
        table.removeAt(evicted);
    DravelHighScore entry;
    entry.Name = name;
    entry.Score = score;
    table.append(entry);
}

QList<DravelHighScore> Merge(const QList<DravelHighScore>& ours, const QList<DravelHighScore>& base,
                             const QList<DravelHighScore>& stored)
{
    // With base A, B and stored B, C, matching B leaves A as removed and C as added; ours A, B, D
    // then becomes B, D, C.
    QList<DravelHighScore> removed = base;  // ends as what the other copy took out of base
    QList<DravelHighScore> added;
    for (const DravelHighScore& entry : stored) {
        if (const qsizetype at = removed.indexOf(entry); at >= 0)
            removed.removeAt(at);
        else
            added.append(entry);
    }
    QList<DravelHighScore> merged = ours;
    // Takes out one occurrence per removal, and does nothing when ours has already dropped the
    // entry.
    for (const DravelHighScore& entry : removed)
        merged.removeOne(entry);
    merged.append(added);
    if (!added.isEmpty())
        while (merged.size() > kMaxEntries)
            merged.removeAt(IndexToEvict(merged));
    return merged;
}

std::vector<DisplayRow> DisplayRows(const QList<DravelHighScore>& table)
{
    std::vector<DravelHighScore> sorted(table.begin(), table.end());
    // The sort must be stable to keep equal scores in table order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.Score > b.Score; });
    std::vector<DisplayRow> rows;
    rows.reserve(sorted.size());
    for (const DravelHighScore& entry : sorted)
        rows.push_back({entry.Name, FormatScore(entry.Score)});
    return rows;
}

}  // namespace HighScoreTable
