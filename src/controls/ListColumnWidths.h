#pragma once

#include <QString>
#include <vector>

// The rules by which a list turns its width list ("190", "100,*", "30%,2*,*") into the drawn
// width of every column. An entry is a pixel number, a percentage of the list's width, or a star
// share ("*" is one share, "2*" two) of what the numbers and percentages leave; a column without
// an entry, or with one that reads as none of these, takes one share. Limits of -1 mean none;
// when the limits of a column conflict the minimum wins.
namespace ListColumnWidths {

std::vector<int> Compute(const QString& widths, int columnCount, int available,
                         const std::vector<int>& minimums = {}, const std::vector<int>& maximums = {});

}  // namespace ListColumnWidths
