/*
 * Holds one property-list value as a kind and the field that belongs to it. The From functions and
 * the Empty ones start from Of, which sets the kind, and then fill that field. Arrays and
 * dictionaries share items_; a dictionary also has keys_, where keys_[i] names items_[i], so Set
 * and Remove must change both lists together. Dictionaries keep the order in which keys were first
 * set, and that order counts in comparisons.
 */
#include "platform/PropertyListValue.h"

#include "platform/PropertyListFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

PropertyListValue PropertyListValue::Of(Kind kind)
{
    PropertyListValue v;
    v.kind_ = kind;
    return v;
}

PropertyListValue PropertyListValue::FromString(const QString& text)
{
    PropertyListValue v = Of(Kind::String);
    v.text_ = text;
    return v;
}

PropertyListValue PropertyListValue::FromBoolean(bool value)
{
    PropertyListValue v = Of(Kind::Boolean);
    v.boolean_ = value;
    return v;
}

PropertyListValue PropertyListValue::FromInteger(std::int64_t value)
{
    PropertyListValue v = Of(Kind::Integer);
    v.integer_ = value;
    return v;
}

PropertyListValue PropertyListValue::FromReal(double value)
{
    PropertyListValue v = Of(Kind::Real);
    v.real_ = value;
    return v;
}

PropertyListValue PropertyListValue::FromDate(const QDateTime& moment)
{
    // The file form holds whole seconds; keeping only those makes a value equal to itself
    // read back.
    QDateTime utc = moment.toUTC();
    // Rebuilding the time without milliseconds turns 12:30:45.678 into 12:30:45.
    utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    PropertyListValue v = Of(Kind::Date);
    v.date_ = utc;
    return v;
}

PropertyListValue PropertyListValue::FromData(const QByteArray& bytes)
{
    PropertyListValue v = Of(Kind::Data);
    v.data_ = bytes;
    return v;
}

PropertyListValue PropertyListValue::EmptyArray()
{
    return Of(Kind::Array);
}

PropertyListValue PropertyListValue::EmptyDictionary()
{
    return Of(Kind::Dictionary);
}

// Integers beyond 2^53 may be rounded, as a double cannot hold them all. Kinds other than numbers
// give 0.
double PropertyListValue::DoubleValue() const
{
    if (kind_ == Kind::Real)
        return real_;
    if (kind_ == Kind::Integer)
        return static_cast<double>(integer_);
    return 0.0;
}

// Cuts toward zero and clamps to 32 bits: 3.9 gives 3, -3.9 gives -3, and 5000000000 gives
// 2147483647. Kinds other than numbers give 0.
std::int32_t PropertyListValue::IntegerValue() const
{
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (kind_ == Kind::Real) {
        // NaN would pass both range checks below and reach the cast, which is undefined for it, as
        // it is for numbers out of range.
        if (std::isnan(real_))
            return 0;
        const double whole = std::trunc(real_);
        if (whole <= low)
            return low;
        if (whole >= high)
            return high;
        return static_cast<std::int32_t>(whole);
    }
    if (kind_ == Kind::Integer)
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(integer_, low, high));
    return 0;
}

// Stores the value as given, even nil; the property-list reader drops nil items before it calls
// this.
void PropertyListValue::Append(PropertyListValue value)
{
    items_.push_back(std::move(value));
}

// A linear, case-sensitive search that returns -1 for a missing key. Set replaces existing keys,
// so there is one match at most.
int PropertyListValue::IndexOf(const QString& key) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key)
            return static_cast<int>(i);
    return -1;
}

// Set never stores nil, so a nil result means that the key is missing.
PropertyListValue PropertyListValue::ValueFor(const QString& key) const
{
    const int index = IndexOf(key);
    return index < 0 ? PropertyListValue() : items_[static_cast<std::size_t>(index)];
}

// Setting nil removes the key. A key already present keeps its place and only its value changes; a
// new one goes to the end.
void PropertyListValue::Set(const QString& key, PropertyListValue value)
{
    if (value.IsNil()) {
        Remove(key);
        return;
    }
    const int index = IndexOf(key);
    if (index >= 0) {
        items_[static_cast<std::size_t>(index)] = std::move(value);
        return;
    }
    keys_.push_back(key);
    items_.push_back(std::move(value));
}

void PropertyListValue::Remove(const QString& key)
{
    const int index = IndexOf(key);
    if (index < 0)
        return;
    // Both lists lose the same index, or every later key would name its neighbour's value.
    keys_.erase(keys_.begin() + index);
    items_.erase(items_.begin() + index);
}

QString PropertyListValue::TypeDescription() const
{
    switch (kind_) {
    case Kind::Nil: return QStringLiteral("CFNull");
    case Kind::String: return QStringLiteral("CFString");
    case Kind::Boolean: return QStringLiteral("CFBoolean");
    // Both number kinds share one name here, although operator== tells them apart.
    case Kind::Integer:
    case Kind::Real: return QStringLiteral("CFNumber");
    case Kind::Date: return QStringLiteral("CFDate");
    case Kind::Data: return QStringLiteral("CFData");
    case Kind::Array: return QStringLiteral("CFArray");
    case Kind::Dictionary: return QStringLiteral("CFDictionary");
    }
    return {};
}

QByteArray PropertyListValue::XML() const
{
    return PropertyListFile::Serialize(*this);
}

// Kinds must match first, so the integer 1 differs from the real 1.0. Containers compare their
// members recursively, and dictionaries with the same pairs in another order are unequal.
bool PropertyListValue::operator==(const PropertyListValue& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Nil: return true;
    case Kind::String: return text_ == other.text_;
    case Kind::Boolean: return boolean_ == other.boolean_;
    case Kind::Integer: return integer_ == other.integer_;
    // NaN counts as equal to NaN here, unlike in plain floating-point comparison, so a value
    // holding one still equals its copy.
    case Kind::Real: return real_ == other.real_ || (std::isnan(real_) && std::isnan(other.real_));
    case Kind::Date: return date_ == other.date_;
    case Kind::Data: return data_ == other.data_;
    case Kind::Array: return items_ == other.items_;
    case Kind::Dictionary: return keys_ == other.keys_ && items_ == other.items_;
    }
    return false;
}
