#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// The runtime's conversions of dynamically typed values: what a value reads as when a caller
// asks for another type than the one it holds. One rule for each, used program-wide.
namespace VariantConversion {

// The number a text begins with, after leading blanks: an optional sign, digits, an optional
// fraction and exponent. 0 when the text begins with no number.
double Val(const QString& text);
// Whether the whole text (blanks around it aside) is one number.
bool IsNumeric(const QString& text);

// A Double made a 32-bit integer: the fraction is dropped (towards zero); beyond the range it
// gives the nearest end of the range, and not-a-number gives 0.
std::int32_t DoubleToInt32(double value);

// The text of a value: a Boolean gives "True" or "False", a number its decimal text, a date
// "yyyy-MM-dd HH:mm:ss", nil the empty text.
QString ToString(const QVariant& value);
// Booleans give 1 or 0, texts their leading number (Val), reals lose their fraction.
std::int32_t ToInt32(const QVariant& value);
double ToDouble(const QVariant& value);
// Booleans as they are, numbers True unless 0, texts True for "True" (in any case) or a
// number other than 0.
bool ToBoolean(const QVariant& value);

// The date and time text of a moment in the local time ("yyyy-MM-dd HH:mm:ss").
QString SQLDateTime(const QDateTime& moment);

}  // namespace VariantConversion
