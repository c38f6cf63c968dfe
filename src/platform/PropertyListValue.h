#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

// One value of a property list, the typed value the preference store keeps: a string, a
// Boolean, an integer, a real, a date, raw data, an array or a dictionary, or nil (no value).
// Dictionaries keep their entries in the order they were added; a key is held once.
class PropertyListValue {
public:
    enum class Kind { Nil, String, Boolean, Integer, Real, Date, Data, Array, Dictionary };

    PropertyListValue() = default;
    static PropertyListValue FromString(const QString& text);
    static PropertyListValue FromBoolean(bool value);
    static PropertyListValue FromInteger(std::int64_t value);
    static PropertyListValue FromReal(double value);
    static PropertyListValue FromDate(const QDateTime& moment);
    static PropertyListValue FromData(const QByteArray& bytes);
    static PropertyListValue EmptyArray();
    static PropertyListValue EmptyDictionary();

    Kind Type() const { return kind_; }
    bool IsNil() const { return kind_ == Kind::Nil; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsBoolean() const { return kind_ == Kind::Boolean; }
    // Integers and reals are both numbers; IsFloat tells them apart.
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
    bool IsFloat() const { return kind_ == Kind::Real; }
    bool IsDate() const { return kind_ == Kind::Date; }
    bool IsData() const { return kind_ == Kind::Data; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsDictionary() const { return kind_ == Kind::Dictionary; }

    const QString& StringValue() const { return text_; }
    bool BooleanValue() const { return boolean_; }
    double DoubleValue() const;
    // The number as a 32-bit integer: a real loses its fraction, and a value beyond the range
    // gives the nearest end of it.
    std::int32_t IntegerValue() const;
    std::int64_t Integer64Value() const { return kind_ == Kind::Real ? static_cast<std::int64_t>(real_) : integer_; }
    const QDateTime& DateValue() const { return date_; }
    const QByteArray& DataValue() const { return data_; }

    // Arrays.
    int Count() const { return static_cast<int>(items_.size()); }
    const PropertyListValue& Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void Append(PropertyListValue value);

    // Dictionaries: entry i is Key(i) with Value(i).
    const QString& Key(int index) const { return keys_.at(static_cast<std::size_t>(index)); }
    const PropertyListValue& Value(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // The value under the key; nil when there is none.
    PropertyListValue ValueFor(const QString& key) const;
    bool HasKey(const QString& key) const { return IndexOf(key) >= 0; }
    // Adds the entry, or replaces the value of an existing key in its place; nil removes it.
    void Set(const QString& key, PropertyListValue value);
    void Remove(const QString& key);

    // The name of the value's type ("CFString", "CFNumber", …) and its numeric identifier.
    QString TypeDescription() const;
    int TypeId() const { return static_cast<int>(kind_); }

    // The value as a property-list XML document.
    QByteArray XML() const;

    // Same type and same contents (reals compared by value, dictionaries in order).
    bool operator==(const PropertyListValue& other) const;
    bool operator!=(const PropertyListValue& other) const { return !(*this == other); }

private:
    static PropertyListValue Of(Kind kind);
    int IndexOf(const QString& key) const;

    Kind kind_ = Kind::Nil;
    QString text_;
    bool boolean_ = false;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    QDateTime date_;
    QByteArray data_;
    std::vector<QString> keys_;
    std::vector<PropertyListValue> items_;
};
