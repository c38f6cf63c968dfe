/*
 * Converts text and QVariant values to numbers, Booleans and text. One scanner finds the decimal
 * number at the front of a text: Val uses that part and ignores the rest, while IsNumeric demands
 * that it span the whole trimmed text. The QVariant functions choose by the stored type and send
 * strings through these two. What cannot be read as a number gives 0 or false rather than an
 * error.
 */
#include "platform/VariantConversion.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace VariantConversion {
namespace {

// The length of the number at the start of text (after position from), 0 when there is none.
qsizetype NumberLength(const QString& text, qsizetype from)
{
    // In "12.5e3x" the digits and fraction take i to 4 and the exponent to 6, so the length is 6
    // and the "x" is left out.
    qsizetype i = from;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++fraction;
        }
        // The point counts only with a digit on at least one side: "5." and ".5" have length 2, a
        // lone "." has none.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        const qsizetype start = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        // An exponent without digits is left out, so "2e+" counts as "2".
        if (j > start)
            i = j;
    }
    return i - from;
}

qsizetype LeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

}  // namespace

double Val(const QString& text)
{
    const qsizetype start = LeadingBlanks(text);
    const qsizetype length = NumberLength(text, start);
    if (length == 0)
        return 0.0;
    return text.mid(start, length).toDouble();
}

bool IsNumeric(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && NumberLength(trimmed, 0) == trimmed.size();
}

std::int32_t DoubleToInt32(double value)
{
    // NaN would fail both range tests below and reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    // Truncation goes toward zero, so -2.9 gives -2; 3e9 is clamped to 2147483647.
    const double whole = std::trunc(value);
    if (whole <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (whole >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

QString SQLDateTime(const QDateTime& moment)
{
    // A moment held in UTC is written as local clock time, with no zone in the text.
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ToString(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Writes the fewest digits that read back as the same double. A float is widened first, so
        // it can show more digits than it was written with.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime: return value.toDateTime().isValid() ? SQLDateTime(value.toDateTime()) : QString();
    default: return value.toString();
    }
}

std::int32_t ToInt32(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    case QMetaType::Int: return value.toInt();
    case QMetaType::QString: return DoubleToInt32(Val(value.toString()));
    // Wider integers pass through double here and are clamped instead of wrapping.
    default: return DoubleToInt32(ToDouble(value));
    }
}

double ToDouble(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: return 0.0;
    case QMetaType::Bool: return value.toBool() ? 1.0 : 0.0;
    case QMetaType::QString: return Val(value.toString());
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? number : 0.0;
    }
    }
}

bool ToBoolean(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: return false;
    case QMetaType::Bool: return value.toBool();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        // The whole text must be a number: "2" is true, "0.0" is false, and "5 apples" is false
        // although Val would read 5.
        return IsNumeric(text) && Val(text) != 0.0;
    }
    default: return ToDouble(value) != 0.0;
    }
}

}  // namespace VariantConversion
