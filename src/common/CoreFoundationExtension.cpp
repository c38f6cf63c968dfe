/*
 * Turns stored property-list values into Booleans, numbers, dates and texts. The Boolean, number
 * and text readers test the value's type in turn and return at the first match; when none matches
 * they can show a diagnostic and then give a neutral result. The typed preference reads call them
 * with showErrors off, so a damaged entry opens no message there.
 */
#include "common/CoreFoundationExtension.h"

#include "common/CorePreferences.h"
#include "common/UniversalExtension.h"
#include "platform/PropertyListValue.h"
#include "platform/VariantConversion.h"

namespace CoreFoundationExtension {
namespace {

// The diagnostic for a value that a conversion does not accept: the header, an empty line,
// then the value's type and its property-list form.
void ShowDiagnostic(const PropertyListValue& obj, const QString& header)
{
    // Cut after decoding, so the limit cannot split a UTF-8 sequence and a large value does not
    // flood the message.
    const QString xml = QString::fromUtf8(obj.XML()).left(512);
    const QStringList lines = {header,
                               QString(),
                               QStringLiteral("Type: ") + obj.TypeDescription(),
                               QStringLiteral("Type ID: ") + QString::number(obj.TypeId()),
                               QStringLiteral("XML: ") + xml};
    CorePreferences::ShowMessage(lines.join(QLatin1Char('\n')));
}

QString NamedHeader(const QString& name, const char* target, const char* fixedSentence)
{
    if (name.isEmpty())
        return QString::fromLatin1(fixedSentence);
    // Both texts go into one arg call, so a "%2" inside the name is not taken for a placeholder.
    return QStringLiteral("Failed to convert the CFObject \"%1\" into a %2").arg(name, QLatin1String(target));
}

QString HexOf(const QByteArray& bytes)
{
    QStringList pairs;
    pairs.reserve(bytes.size());
    // The cast to uchar keeps a byte above 127 from being read as negative: 0xFF gives "FF". Bytes
    // 0A FF become "0A FF".
    for (const char byte : bytes)
        pairs.append(UniversalExtension::HexPadZRQ(QString::number(static_cast<uchar>(byte), 16).toUpper()));
    return pairs.join(QLatin1Char(' '));
}

}  // namespace

bool TextReadsTrue(const QString& text)
{
    for (const char* falseWord : {"false", "no", "off"})
        if (text.compare(QLatin1String(falseWord), Qt::CaseInsensitive) == 0)
            return false;
    if (text.isEmpty())
        return false;
    // Only a numeric text is judged by its value: "0.00" reads False, while "maybe" is not numeric
    // and reads True.
    if (VariantConversion::IsNumeric(text) && VariantConversion::Val(text) == 0.0)
        return false;
    return true;
}

bool ToBooleanZRQ(const PropertyListValue& obj, const QString& name, bool showErrors)
{
    if (obj.IsString())
        return TextReadsTrue(obj.StringValue());
    if (obj.IsNumber())
        return obj.DoubleValue() != 0.0;
    if (obj.IsBoolean())
        return obj.BooleanValue();
    if (showErrors)
        ShowDiagnostic(obj, NamedHeader(name, "boolean",
                                        "CFObjectMBS.ToBooleanZRQ() was not able to convert an object to a boolean."));
    return false;
}

double ToDoubleZRQ(const PropertyListValue& obj, const QString& name, bool showErrors)
{
    if (obj.IsString())
        return VariantConversion::Val(obj.StringValue());
    if (obj.IsNumber())
        return obj.DoubleValue();
    if (obj.IsBoolean())
        return obj.BooleanValue() ? 1.0 : 0.0;
    if (showErrors)
        ShowDiagnostic(obj, NamedHeader(name, "double",
                                        "CFObjectMBS.ToDoubleZRQ() was not able to convert an object to a double."));
    return 0.0;
}

// The UTC digits are kept and relabelled as local time, not shifted: 23:30:15.400 UTC becomes
// 23:30:15 local in every time zone.
std::optional<QDateTime> ToLumoDateZRQ(const PropertyListValue& date)
{
    if (!date.IsDate() || !date.DateValue().isValid())
        return std::nullopt;
    const QDateTime utc = date.DateValue().toUTC();
    const QTime fields = utc.time();
    return QDateTime(utc.date(), QTime(fields.hour(), fields.minute(), fields.second()));
}

// The name is ignored, as the diagnostic here has one fixed sentence. A date that is invalid gives
// the empty text without a diagnostic, because its type was recognised.
QString ToStringZRQ(const PropertyListValue& obj, const QString& /*name*/, bool showErrors, bool describeUnknown)
{
    if (obj.IsString())
        return obj.StringValue();  // the program's text is always valid Unicode
    // Integers are printed from IntegerValue, so they do not pass through a double.
    if (obj.IsNumber())
        return obj.IsFloat() ? UniversalExtension::ToStringZRQ(obj.DoubleValue(), false)
                             : QString::number(obj.IntegerValue());
    if (obj.IsBoolean())
        return UniversalExtension::ToEnglishZRQ(obj.BooleanValue());
    if (obj.IsDate()) {
        const std::optional<QDateTime> moment = ToLumoDateZRQ(obj);
        return moment ? VariantConversion::SQLDateTime(*moment) : QString();
    }
    if (obj.IsData())
        return HexOf(obj.DataValue());
    if (showErrors)
        ShowDiagnostic(obj, QStringLiteral("CFObjectMBS.ToStringZRQ() was not able to convert an object to a string."));
    return describeUnknown ? QLatin1Char('[') + obj.TypeDescription() + QLatin1Char(']') : QString();
}

}  // namespace CoreFoundationExtension
