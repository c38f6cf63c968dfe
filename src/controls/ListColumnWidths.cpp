/*
 * Works out column widths in passes: the text is parsed into entries, number and percentage
 * columns get their size while the shares are added up, and the rest is divided among the share
 * columns. Rounding and limits come last, column by column, so space that a limit adds or takes is
 * not passed on to the other columns, and the sum can differ from the available width.
 */
#include "controls/ListColumnWidths.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

struct Entry {
    enum Kind { Pixels, Percent, Share } kind = Share;
    double value = 1;
};

// Blanks around the number and before the sign are ignored. A negative or unreadable number falls
// back to one share, while "0*" is kept and gives no width.
Entry ParseEntry(const QString& raw)
{
    const QString text = raw.trimmed();
    bool ok = false;
    if (text.endsWith(QLatin1Char('*'))) {
        const QString count = text.chopped(1).trimmed();
        if (count.isEmpty())
            return {Entry::Share, 1};
        const double shares = count.toDouble(&ok);
        return {Entry::Share, ok && shares >= 0 ? shares : 1};
    }
    if (text.endsWith(QLatin1Char('%'))) {
        const double percent = text.chopped(1).trimmed().toDouble(&ok);
        if (ok && percent >= 0)
            return {Entry::Percent, percent};
        return {};
    }
    const double pixels = text.toDouble(&ok);
    if (ok && pixels >= 0)
        return {Entry::Pixels, pixels};
    return {};
}

int Limit(const std::vector<int>& limits, int column)
{
    return column < static_cast<int>(limits.size()) ? limits[column] : -1;
}

}  // namespace

namespace ListColumnWidths {

std::vector<int> Compute(const QString& widths, int columnCount, int available,
                         const std::vector<int>& minimums, const std::vector<int>& maximums)
{
    if (columnCount <= 0)
        return {};
    const QStringList parts = widths.trimmed().isEmpty() ? QStringList() : widths.split(QLatin1Char(','));
    std::vector<Entry> entries(columnCount);
    for (int i = 0; i < columnCount && i < parts.size(); ++i)
        entries[i] = ParseEntry(parts[i]);

    std::vector<double> result(columnCount, 0);
    double used = 0;
    double shares = 0;
    for (int i = 0; i < columnCount; ++i) {
        if (entries[i].kind == Entry::Pixels)
            result[i] = entries[i].value;
        else if (entries[i].kind == Entry::Percent)
            result[i] = available * entries[i].value / 100.0;
        else
            shares += entries[i].value;
        used += result[i];
    }
    // "100,*,3*" in a width of 300 leaves 200 for four shares, so before limits the columns get
    // 100, 50 and 150. When nothing is left the share columns get 0.
    const double rest = std::max(0.0, available - used);
    for (int i = 0; i < columnCount; ++i)
        if (entries[i].kind == Entry::Share && shares > 0)
            result[i] = rest * entries[i].value / shares;

    std::vector<int> pixels(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        int w = static_cast<int>(std::lround(result[i]));
        const int maximum = Limit(maximums, i);
        const int minimum = Limit(minimums, i);
        if (maximum != -1)
            w = std::min(w, maximum);
        if (minimum != -1)
            w = std::max(w, minimum);
        pixels[i] = std::max(0, w);
    }
    return pixels;
}

}  // namespace ListColumnWidths
