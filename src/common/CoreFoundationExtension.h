#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class PropertyListValue;

// Stored preference values read as the program's own types. Every type with a sensible
// reading is accepted; for one without, the answer is False, 0 or the empty text, and with
// showErrors a diagnostic message is shown first. name names the value in that message.
namespace CoreFoundationExtension {

bool ToBooleanZRQ(const PropertyListValue& obj, const QString& name, bool showErrors);
double ToDoubleZRQ(const PropertyListValue& obj, const QString& name, bool showErrors);
// A date as a local date and time built from its calendar fields (taken without a time zone,
// that is in UTC), whole seconds; nothing for nil or a value that is not a date.
std::optional<QDateTime> ToLumoDateZRQ(const PropertyListValue& date);
// describeUnknown: a type without a text reading gives "[" + its type name + "]".
QString ToStringZRQ(const PropertyListValue& obj, const QString& name, bool showErrors, bool describeUnknown);

// The text a Boolean reading uses: False for "", "false", "no", "off" (in any case) and for a
// number text equal to 0; True otherwise.
bool TextReadsTrue(const QString& text);

}  // namespace CoreFoundationExtension
