/*
 * Reduces each version text to exactly three integers, so the comparison can index both lists
 * without checking their lengths.
 */
#include "update/CompareVersions.h"

#include "common/UniversalExtension.h"

namespace GlobalMethods {
namespace {

constexpr int kCompared = 3;

}  // namespace

QList<std::int32_t> VersionParts(const QString& version)
{
    QList<std::int32_t> parts = UniversalExtension::SplitIntegerArrayZRQ(version, QStringLiteral("."));
    parts.resize(kCompared);  // missing parts are 0; further ones are dropped
    return parts;
}

std::int32_t CompareVersions(const QString& a, const QString& b)
{
    const QList<std::int32_t> first = VersionParts(a);
    const QList<std::int32_t> second = VersionParts(b);
    for (int i = 0; i < kCompared; ++i) {
        // The first difference decides: 1.10 against 1.9 compares 10 with 9 at i = 1 and gives 1.
        if (first[i] != second[i])
            return first[i] > second[i] ? 1 : -1;
    }
    return 0;
}

}  // namespace GlobalMethods
