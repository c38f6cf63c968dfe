#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace GlobalMethods {

// 1 when version a is newer than b, -1 when it is older, 0 when both are the same. Each is
// read as three whole numbers separated by "." (a part gives the number it begins with, a
// missing part 0, parts after the third do not count), compared as numbers from the first.
std::int32_t CompareVersions(const QString& a, const QString& b);

// The three numbers of a version as CompareVersions reads them.
QList<std::int32_t> VersionParts(const QString& version);

}  // namespace GlobalMethods
