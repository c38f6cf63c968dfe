#pragma once

#include "common/WindowPrefs.h"
#include "platform/PropertyListValue.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <type_traits>

// The value type of a preference that is written as the text it was typed as and read as the
// number that text begins with (a port typed into a field).
struct NumberText {};
// The default of a preference whose value type has none to declare.
struct NoDefault {};

// How the preference store reads, writes and registers a preference of each value type.
template <typename T>
struct PreferenceType;

template <>
struct PreferenceType<bool> {
    using Value = bool;
    using Written = bool;
    using Default = bool;
    static Value Read(const QString& key);
    static void Write(const QString& key, Written value);
    static QVariant Registered(Default value) { return value; }
};

// Stored as a real; read from whatever number or text is stored (an integer from another
// writer reads the same).
template <>
struct PreferenceType<double> {
    using Value = double;
    using Written = double;
    using Default = double;
    static Value Read(const QString& key);
    static void Write(const QString& key, Written value);
    static QVariant Registered(Default value) { return value; }
};

// An empty text removes the key.
template <>
struct PreferenceType<QString> {
    using Value = QString;
    using Written = const QString&;
    using Default = const char*;
    static Value Read(const QString& key);
    static void Write(const QString& key, Written value);
    static QVariant Registered(Default value) { return QString::fromUtf8(value); }
};

template <>
struct PreferenceType<NumberText> {
    using Value = double;
    using Written = const QString&;
    using Default = double;
    static Value Read(const QString& key);
    static void Write(const QString& key, Written value);
    static QVariant Registered(Default value) { return value; }
};

// A saved-window record; written as the record's dictionary (CorePreferences::WindowRecord).
template <>
struct PreferenceType<WindowPrefs> {
    using Value = WindowPrefs;
    using Written = const QVariantMap&;
    using Default = NoDefault;
    static Value Read(const QString& key);
    static void Write(const QString& key, Written value);
};

// A list of dictionaries; an empty list removes the key.
template <>
struct PreferenceType<QList<QVariantMap>> {
    using Value = QList<QVariantMap>;
    using Written = const QList<QVariantMap>&;
    using Default = NoDefault;
    static Value Read(const QString& key);
    static void Write(const QString& key, Written value);
};

namespace PreferenceStore {
void RegisterDefault(const QString& key, const QVariant& value);
PropertyListValue Stored(const QString& key);
}  // namespace PreferenceStore

// One preference of the program: the name it is stored under, the type it is read and written
// as, and the default the store answers while nothing is stored (registered when the store
// loads). Without a declared default an absent key reads False, 0, "" or an empty list.
//
// The name is what the preference files hold: it never changes, whatever the code calls the
// preference, so that the files of earlier versions keep working.
template <typename T>
class Preference {
    using Type = PreferenceType<T>;

public:
    using Value = typename Type::Value;
    using Written = typename Type::Written;
    using Default = typename Type::Default;

    constexpr explicit Preference(const char* name) : name_(name) {}
    constexpr Preference(const char* name, Default registered) : name_(name), default_(registered), hasDefault_(true) {}

    constexpr const char* Name() const { return name_; }
    QString Key() const { return QString::fromLatin1(name_); }
    constexpr bool HasDefault() const { return hasDefault_; }
    constexpr Default DeclaredDefault() const { return default_; }

    Value Read() const { return Type::Read(Key()); }
    void Write(Written value) const { Type::Write(Key(), value); }
    // The value as stored, of whatever type; nil when the key holds none.
    PropertyListValue Stored() const { return PreferenceStore::Stored(Key()); }

    // Gives the store the default (nothing is written to disk); without one, nothing.
    void RegisterDefault() const
    {
        if constexpr (!std::is_same_v<Default, NoDefault>) {
            if (hasDefault_)
                PreferenceStore::RegisterDefault(Key(), Type::Registered(default_));
        }
    }

private:
    const char* name_;
    Default default_{};
    bool hasDefault_ = false;
};

// Registers the defaults of the preferences given, in that order.
template <typename... T>
void RegisterDefaults(const Preference<T>&... preferences)
{
    (preferences.RegisterDefault(), ...);
}
