#pragma once

#include "common/Preference.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// The user's answers to web notices: the numbers of the notices closed with Done
// (Prefs::WebNoticesAcknowledged) and with Ignore (Prefs::WebNoticesIgnored), each a list of
// decimal numbers joined by "," in the order added, each at most once. A part that is not a
// number reads 0.
namespace NoticeAnswers {

// Whether the notice is in either list.
bool Answered(std::int32_t uuid);

// The list's text with the notice added at its end, in the normal form ("5,,x" and 9 give
// "5,0,0,9"); nothing when the notice is in the list already.
std::optional<QString> WithNotice(const QString& list, std::int32_t uuid);
// Records the notice in that list; writes nothing when it is there.
void Record(const Preference<QString>& list, std::int32_t uuid);

}  // namespace NoticeAnswers
