#include "update/NoticeAnswers.h"

#include "common/CorePreferences.h"
#include "common/UniversalExtension.h"

namespace NoticeAnswers {
namespace {

const QString kSeparator = QStringLiteral(",");

QList<std::int32_t> Entries(const QString& list)
{
    return UniversalExtension::SplitIntegerArrayZRQ(list, kSeparator);
}

QString Stored(const char* key)
{
    return CorePreferences::GetPrefsStrValue(QString::fromLatin1(key));
}

}  // namespace

bool Answered(std::int32_t uuid)
{
    return Entries(Stored(kAcknowledged)).contains(uuid) || Entries(Stored(kIgnored)).contains(uuid);
}

std::optional<QString> WithNotice(const QString& list, std::int32_t uuid)
{
    QList<std::int32_t> entries = Entries(list);
    if (entries.contains(uuid))
        return std::nullopt;
    entries.append(uuid);
    return UniversalExtension::JoinIntegerArrayZRQ(entries, kSeparator);
}

void Record(const char* key, std::int32_t uuid)
{
    if (const std::optional<QString> list = WithNotice(Stored(key), uuid))
        CorePreferences::SetPrefsValue(QString::fromLatin1(key), *list);
}

}  // namespace NoticeAnswers
