/*
 * Keeps the numbers of answered notices as comma-joined text in two preferences, which Answered
 * reads and Record extends through WithNotice. No parsed list is held between calls, so each call
 * sees what the preferences hold at that moment.
 */
#include "update/NoticeAnswers.h"

#include "common/Prefs.h"
#include "common/UniversalExtension.h"

namespace NoticeAnswers {
namespace {

const QString kSeparator = QStringLiteral(",");

QList<std::int32_t> Entries(const QString& list)
{
    return UniversalExtension::SplitIntegerArrayZRQ(list, kSeparator);
}

}  // namespace

bool Answered(std::int32_t uuid)
{
    // As a part that is not a number reads 0, a list with such a part makes notice 0 count as
    // answered.
    return Entries(Prefs::WebNoticesAcknowledged.Read()).contains(uuid) ||
           Entries(Prefs::WebNoticesIgnored.Read()).contains(uuid);
}

std::optional<QString> WithNotice(const QString& list, std::int32_t uuid)
{
    QList<std::int32_t> entries = Entries(list);
    if (entries.contains(uuid))
        return std::nullopt;
    entries.append(uuid);
    return UniversalExtension::JoinIntegerArrayZRQ(entries, kSeparator);
}

void Record(const Preference<QString>& list, std::int32_t uuid)
{
    if (const std::optional<QString> added = WithNotice(list.Read(), uuid))
        list.Write(*added);
}

}  // namespace NoticeAnswers
