/*
 * Keeps the program's preferences as typed reads and writes over a backend that holds
 * property-list values in two domains, the current user's and the one all users share. A typed
 * read takes the stored value first, then the default registered for this run, then a fixed
 * fallback. A write converts its value, with nil standing for removal, hands it to the backend and
 * asks for the file to be written soon. Load comes before the rest, since it chooses the domain
 * and registers the defaults. Save and Synchronize report a failed write, which the player is told
 * of once.
 */
#include "common/CorePreferences.h"

#include "common/GlobalMethods.h"

#include "common/CoreFoundationExtension.h"
#include "common/Prefs.h"
#include "platform/BuildSettings.h"
#include "platform/DateSeconds.h"
#include "platform/PreferenceBackend.h"
#include "platform/PropertyListValue.h"
#include "platform/RunningApplication.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"
#include "platform/VariantConversion.h"

#include <QApplication>
#include <QRect>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <cmath>

namespace CorePreferences {
namespace {

// Unload puts each of these back to its starting value. An accessMode of 1 selects the domain
// shared by all users; any other value selects the current user's. The defaults live in memory and
// are consulted only when nothing is stored.
struct State {
    bool hasInitialized = false;
    int accessMode = 0;
    std::optional<QVariantMap> defaults;  // nil until created
    bool toldWritesFail = false;          // the player hears of unwritable preferences once a run
};

State& Module()
{
    static State state;
    return state;
}

// The hooks are held apart from State, so they survive Unload and a later Load runs them again.
LocalPart& LocalPartHeld()
{
    static LocalPart part;
    return part;
}

PreferenceBackend::Domain CurrentDomain()
{
    return Module().accessMode == 1 ? PreferenceBackend::Domain::AllUsers : PreferenceBackend::Domain::CurrentUser;
}

PropertyListValue Stored(const QString& key)
{
    return PreferenceBackend::Shared().CopyValue(key, CurrentDomain());
}

// What a typed read can make of a stored value.
enum class Reading { Scalar, Text, Data, Dictionary, Array };

bool Readable(const PropertyListValue& value, Reading reading)
{
    switch (reading) {
    case Reading::Scalar: return value.IsString() || value.IsNumber() || value.IsBoolean();
    case Reading::Text: return value.IsString() || value.IsNumber() || value.IsBoolean() || value.IsDate() || value.IsData();
    case Reading::Data: return value.IsData();
    case Reading::Dictionary: return value.IsDictionary();
    case Reading::Array: return value.IsArray();
    }
    return false;
}

QString ReadingName(Reading reading)
{
    switch (reading) {
    case Reading::Scalar: return QStringLiteral("a Boolean or a number");
    case Reading::Text: return QStringLiteral("a text");
    case Reading::Data: return QStringLiteral("data");
    case Reading::Dictionary: return QStringLiteral("a dictionary");
    case Reading::Array: return QStringLiteral("a list of dictionaries");
    }
    return {};
}

// The stored value of the key, whatever its type: a stored value always wins over the default,
// and one the read cannot convert reads as False, 0, the empty text, nil or an empty list.
// Such a value (a damaged or foreign entry) is logged once per key.
PropertyListValue StoredFor(const QString& key, Reading reading)
{
    PropertyListValue value = Stored(key);
    // Nil is returned without a log line: it means nothing is stored, and the caller goes on to
    // the default.
    if (value.IsNil() || Readable(value, reading))
        return value;
    // Kept for the whole process and not cleared by Unload. It holds keys only, so a key read in
    // two ways is still logged once.
    static QSet<QString> reported;
    if (!reported.contains(key)) {
        reported.insert(key);
        SystemLog::Write(QStringLiteral("The preference \"%1\" holds a %2, which cannot be read as %3.")
                             .arg(key, value.TypeDescription(), ReadingName(reading)));
    }
    return value;
}

// A missing dictionary and a missing key give the same answer, so the typed reads work before any
// default is registered.
std::optional<QVariant> DefaultOf(const QString& key)
{
    const auto& defaults = Module().defaults;
    if (!defaults)
        return std::nullopt;
    const auto it = defaults->constFind(key);
    if (it == defaults->constEnd())
        return std::nullopt;
    return *it;
}

// How long the waits for the writing thread last at most: far longer than any write to a
// working disk, short enough that a hung one does not hold the program for good.
constexpr std::chrono::seconds kLongestWriteWait{30};
// A process that is ending (failed, or crashed) waits less.
constexpr std::chrono::seconds kWaitBeforeExit{5};

// A write of the store's file failed: the log has it, and the player hears of it once.
void ReportFailedWrite(const QString& error)
{
    SystemLog::Write(QStringLiteral("Failed to synchronize preferences between RAM and disk."));
    SystemLog::Write(QStringLiteral("The preferences could not be written: %1").arg(error));
    // Both log lines above are written for each failure; only the message to the player is limited
    // to one.
    TellOnceThatWritesFail(error);
}

// The value is set before the write is requested, so that write can include it. Callers get no
// result: a failure arrives through ReportFailedWrite.
void Write(const QString& key, const PropertyListValue& value)
{
    PreferenceBackend& backend = PreferenceBackend::Shared();
    backend.SetValue(key, value, CurrentDomain());
    backend.WriteSoon(CurrentDomain(), &ReportFailedWrite);
}

// QList<QVariantMap> has a meta type of its own, so a test for QVariantList does not catch it.
bool IsListOfDictionaries(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QList<QVariantMap>>();
}

// A default may be registered in either list form. Elements that are not maps are skipped, and a
// value that is no list gives an empty list.
QList<QVariantMap> DictionariesOf(const QVariant& value)
{
    if (IsListOfDictionaries(value))
        return value.value<QList<QVariantMap>>();
    QList<QVariantMap> list;
    if (value.typeId() == QMetaType::QVariantList)
        for (const QVariant& element : value.toList())
            if (element.typeId() == QMetaType::QVariantMap)
                list.append(element.toMap());
    return list;
}

// Stricter than the reads, which skip foreign elements: one that is not a map throws. The setters
// convert before they call Write, so a throw leaves the stored value as it was.
PropertyListValue ArrayOfDictionaries(const QVariantList& elements)
{
    PropertyListValue array = PropertyListValue::EmptyArray();
    for (const QVariant& element : elements) {
        if (element.typeId() != QMetaType::QVariantMap)
            throw TypeMismatchException(QStringLiteral("An array stored in the preferences may hold only dictionaries."));
        array.Append(LumoDictToCFDict(element.toMap()));
    }
    return array;
}

}  // namespace

// The choice of domain is itself a preference held in the shared domain. Load therefore starts
// there, reads it, and moves to the user's own domain unless it is True. Later calls do nothing
// until Unload.
void Load()
{
    State& m = Module();
    if (m.hasInitialized)
        return;
    // Set before any other work, so a nested Load returns at once and the local part can already
    // read window records, which need HasInitialized.
    m.hasInitialized = true;
    m.defaults = QVariantMap();
    m.accessMode = 1;
    Synchronize();
    if (!Prefs::SavePreferencesForAllUsers.Read()) {
        m.accessMode = 0;
        // The first call synchronised the shared domain only; the user's own domain needs its own.
        Synchronize();
    }
    // Defaults come after the domain is settled and before the local part, whose loading may read
    // preferences that rely on them.
    SetupGlobalDefaults();
    if (LocalPartHeld().setupDefaultsAndLoad)
        LocalPartHeld().setupDefaultsAndLoad();
}

// Synchronize comes last, so that it covers the version and whatever the local part has written.
void Save()
{
    Prefs::LastVersion.Write(BuildSettings::ShortVersion());
    if (LocalPartHeld().save)
        LocalPartHeld().save();
    Synchronize();
}

void Synchronize()
{
    PreferenceBackend& backend = PreferenceBackend::Shared();
    // What the writing thread found before comes first.
    backend.DeliverWriteReports();
    // Only the domain in use is synchronised. Unlike Write, this learns the outcome at once and
    // reports a failure itself.
    if (!backend.Synchronize(CurrentDomain()))
        ReportFailedWrite(backend.LastError());
}

// Uses the shorter limit of five seconds and, unlike FinishWrites, logs nothing when it runs out.
void FinishWritesBeforeExit()
{
    PreferenceBackend::FinishSharedWrites(kWaitBeforeExit);
}

// Running out of time is only logged; the caller is not told and goes on.
void FinishWrites()
{
    if (!PreferenceBackend::Shared().WaitForWrites(kLongestWriteWait))
        SystemLog::Write(QStringLiteral("The preferences were still being written after %1 seconds.")
                             .arg(kLongestWriteWait.count()));
}

QString WritesFailMessage(const QString& reason)
{
    return QStringLiteral("Your settings and high scores cannot be saved.\n\n"
                          "The preferences file could not be written (%1). You can go on playing, but what you "
                          "change and the scores you make are lost when the game quits. Make the folder writable "
                          "(or make room on its disk) to keep them.")
        .arg(reason);
}

void TellOnceThatWritesFail(const QString& reason)
{
    State& m = Module();
    // While the program quits (the desktop may be logging out) nobody is left to answer a
    // message: the log has it.
    const RunningApplication* app = RunningApplication::Current();
    // A failure during quitting leaves the flag unset, as nothing was shown.
    if (m.toldWritesFail || (app && app->IsQuitting()))
        return;
    // Set before the message opens, so another failure reported meanwhile does not open a second
    // one.
    m.toldWritesFail = true;
    // Not modal: the game goes on behind it.
    GlobalMethods::MsgBoxZRQ(WritesFailMessage(reason), false, false);
}

// SavePreferencesForAllUsers is not in this list: Load reads it before any default is registered,
// so without a stored value it takes its fallback.
void SetupGlobalDefaults()
{
    RegisterDefaults(Prefs::CheckUpdatesAtStartup, Prefs::WebNoticesCheckEnabled, Prefs::CompletedInitialSetup,
                     Prefs::ShowUnsupportedWarning, Prefs::ShowDebugMenu, Prefs::EnableLiveSearch, Prefs::ProxyPort,
                     Prefs::WarnLargeXML, Prefs::SkipLargeXML, Prefs::ResolveFileLocationsExtensively,
                     Prefs::SoftwareUpdateLastMsg);
}

void SetPrefsDefaultValue(const QString& key, const QVariant& value)
{
    // Reading through an empty optional is undefined, so the dictionary has to exist first. A
    // second default for the same key replaces the first.
    EnsureDefaultsDictionary();
    Module().defaults->insert(key, value);
}

bool HasInitialized()
{
    return Module().hasInitialized;
}

int AccessMode()
{
    return Module().accessMode;
}

void EnsureDefaultsDictionary()
{
    if (!Module().defaults)
        Module().defaults = QVariantMap();
}

bool HasDefaultsDictionary()
{
    return Module().defaults.has_value();
}

// A stored value wins even when it has no text form: a stored integer 5 gives "5", and a stored
// dictionary gives the empty text instead of the default.
QString GetPrefsStrValue(const QString& key)
{
    const PropertyListValue value = StoredFor(key, Reading::Text);
    if (!value.IsNil())
        return CoreFoundationExtension::ToStringZRQ(value, key, false, false);
    if (const auto fallback = DefaultOf(key))
        return VariantConversion::ToString(*fallback);
    return {};
}

// Stored text follows TextReadsTrue, so "Off" and "0" read False. A stored False wins over a
// default of True.
bool GetPrefsBoolValue(const QString& key)
{
    const PropertyListValue value = StoredFor(key, Reading::Scalar);
    if (!value.IsNil())
        return CoreFoundationExtension::ToBooleanZRQ(value, key, false);
    if (const auto fallback = DefaultOf(key))
        return VariantConversion::ToBoolean(*fallback);
    return false;
}

// Stored Booleans count as 1 and 0. A stored date or data block has no number reading and gives 0,
// not the default.
double GetPrefsNumberValue(const QString& key)
{
    const PropertyListValue value = StoredFor(key, Reading::Scalar);
    if (!value.IsNil())
        return CoreFoundationExtension::ToDoubleZRQ(value, key, false);
    if (const auto fallback = DefaultOf(key))
        return VariantConversion::ToDouble(*fallback);
    return 0.0;
}

// Dates are stored as a count of seconds, the form that SetPrefsValue writes for them. The
// caller's fallback applies only when nothing is stored and no date is registered as default.
QDateTime GetPrefsDateValue(const QString& key, const QDateTime& fallback)
{
    const PropertyListValue value = StoredFor(key, Reading::Scalar);
    if (!value.IsNil()) {
        const double seconds = CoreFoundationExtension::ToDoubleZRQ(value, key, false);
        // Converting NaN or infinity to an integer is undefined in C++, so either one becomes 0
        // seconds first.
        return DateSeconds::FromTotalSeconds(static_cast<std::int64_t>(std::isfinite(seconds) ? seconds : 0.0));
    }
    if (const auto registered = DefaultOf(key); registered && registered->typeId() == QMetaType::QDateTime)
        return registered->toDateTime();
    return fallback;
}

QByteArray GetPrefsBinaryValue(const QString& key)
{
    const PropertyListValue value = StoredFor(key, Reading::Data);
    // Something stored under the key that is not data gives empty bytes; the default is not tried.
    if (!value.IsNil())
        return value.IsData() ? value.DataValue() : QByteArray();
    if (const auto fallback = DefaultOf(key))
        return fallback->toByteArray();
    return {};
}

// Nullopt means that nothing usable was found, whereas a stored empty dictionary comes back as an
// empty map. A stored value of another type hides the default and also gives nullopt.
std::optional<QVariantMap> GetPrefsDictionaryValue(const QString& key)
{
    const PropertyListValue value = StoredFor(key, Reading::Dictionary);
    if (!value.IsNil()) {
        if (value.IsDictionary())
            return LumoDictFromCFDict(value);
        return std::nullopt;
    }
    if (const auto fallback = DefaultOf(key); fallback && fallback->typeId() == QMetaType::QVariantMap)
        return fallback->toMap();
    return std::nullopt;
}

QList<QVariantMap> GetPrefsDictionariesValue(const QString& key)
{
    const PropertyListValue value = StoredFor(key, Reading::Array);
    if (!value.IsNil()) {
        QList<QVariantMap> list;
        // Elements that are not dictionaries are passed over, so the list can be shorter than the
        // stored array. A value that is no array gives an empty list.
        if (value.IsArray())
            for (int i = 0; i < value.Count(); ++i)
                if (value.Item(i).IsDictionary())
                    list.append(LumoDictFromCFDict(value.Item(i)));
        return list;
    }
    if (const auto fallback = DefaultOf(key))
        return DictionariesOf(*fallback);
    return {};
}

// The raw value from the current domain: no default, no conversion and no log line, so a caller
// can tell a missing entry from a damaged one.
PropertyListValue GetPrefsStoredValue(const QString& key)
{
    return Stored(key);
}

// Applies to the domain in use, so it belongs after Load has chosen the domain and before the
// write it is meant to precede.
void KeepCopyBeforeNextWrite(const QString& kind)
{
    PreferenceBackend::Shared().KeepCopyBeforeNextWrite(CurrentDomain(), kind);
}

void SetPrefsValue(const QString& key, const QString& value)
{
    // An empty text is passed on as nil, so it is not stored as such: the next read finds the
    // registered default, if there is one.
    Write(key, value.isEmpty() ? PropertyListValue() : PropertyListValue::FromString(value));
}

// With remove set, value is ignored and the key goes back to its default. Storing False is
// different, as a stored False overrides the default.
void SetPrefsValue(const QString& key, bool value, bool remove)
{
    Write(key, remove ? PropertyListValue() : PropertyListValue::FromBoolean(value));
}

void SetPrefsValue(const QString& key, double value, bool remove)
{
    Write(key, remove ? PropertyListValue() : PropertyListValue::FromReal(value));
}

void SetPrefsValue(const QString& key, const QDateTime& value)
{
    // Stored as a number of seconds, not as a property-list date, because GetPrefsDateValue reads
    // a number. An invalid date removes the entry.
    Write(key, value.isValid() ? PropertyListValue::FromReal(static_cast<double>(DateSeconds::TotalSeconds(value)))
                               : PropertyListValue());
}

void SetPrefsBinaryValue(const QString& key, const QByteArray& data)
{
    Write(key, data.isEmpty() ? PropertyListValue() : PropertyListValue::FromData(data));
}

void SetPrefsDictionaryValue(const QString& key, const std::optional<QVariantMap>& value)
{
    // Only nullopt removes the entry; an empty map is stored as an empty dictionary.
    Write(key, value ? LumoDictToCFDict(*value) : PropertyListValue());
}

void SetPrefsDictionariesValue(const QString& key, const QList<QVariantMap>& values)
{
    // An empty list removes the entry, so a default list registered for the key shows again on the
    // next read.
    if (values.isEmpty()) {
        Write(key, PropertyListValue());
        return;
    }
    PropertyListValue array = PropertyListValue::EmptyArray();
    for (const QVariantMap& d : values)
        array.Append(LumoDictToCFDict(d));
    Write(key, array);
}

// The geometry is kept as text and the rest as numbers and a Boolean. A window of 800 by 600 at
// left 10, top 20 with panel 0 gives Width "800", Height "600", Top "20", Left "10" and no
// LastPanel.
QVariantMap WindowRecord(const QRect& geometry, bool minimised, int toolbarViewSize, int toolbarViewMode,
                         bool toolbarVisible, int lastPanel)
{
    QVariantMap record;
    // A minimised window stores no geometry, and GetPrefsWindowValue then answers with four empty
    // texts.
    if (!minimised) {
        record.insert(QStringLiteral("Width"), QString::number(geometry.width()));
        record.insert(QStringLiteral("Height"), QString::number(geometry.height()));
        record.insert(QStringLiteral("Top"), QString::number(geometry.top()));
        record.insert(QStringLiteral("Left"), QString::number(geometry.left()));
    }
    // Typed as int because LumoDictToCFDict goes by the exact meta type: an int is stored as an
    // Integer, while a wider integer type would be stored as text.
    record.insert(QStringLiteral("ToolbarViewSize"), QVariant::fromValue<int>(toolbarViewSize));
    record.insert(QStringLiteral("ToolbarViewMode"), QVariant::fromValue<int>(toolbarViewMode));
    record.insert(QStringLiteral("ToolbarVisible"), toolbarVisible);
    // Zero is left out because GetPrefsWindowValue gives 0 for a missing LastPanel.
    if (lastPanel != 0)
        record.insert(QStringLiteral("LastPanel"), QVariant::fromValue<int>(lastPanel));
    return record;
}

void SetPrefsValue(const QString& key, const QWidget* window, int /*reserved*/, bool toolbarVisible, int lastPanel)
{
    // Checked before the window is used, so nothing is written when this throws.
    if (!window)
        throw NilObjectException(QStringLiteral("A window record was stored for a nil window."));
    // A plain window has no toolbar of the kind whose size and display mode are kept: 0.
    SetPrefsDictionaryValue(key, WindowRecord(window->geometry(), window->isMinimized(), 0, 0, toolbarVisible, lastPanel));
}

// Before Load the store is not consulted and the result is made of fallbacks alone: empty
// geometry, toolbar size and mode 1, toolbar visible, panel 0.
WindowPrefs GetPrefsWindowValue(const QString& key)
{
    QVariantMap record;
    if (HasInitialized())
        record = GetPrefsDictionaryValue(key).value_or(QVariantMap());
    for (const char* field : {"Top", "Left", "Width", "Height"})
        if (!record.contains(QLatin1String(field)))
            record.insert(QLatin1String(field), QString());
    // The fallback covers a missing field only. A stored 0, which SetPrefsValue writes for a
    // window's toolbar size, stays 0 and does not become 1.
    auto intOr = [&record](const char* field, int fallback) {
        const auto it = record.constFind(QLatin1String(field));
        return it == record.constEnd() ? fallback : VariantConversion::ToInt32(*it);
    };
    WindowPrefs prefs;
    prefs.Top = VariantConversion::ToString(record.value(QStringLiteral("Top")));
    prefs.Left = VariantConversion::ToString(record.value(QStringLiteral("Left")));
    prefs.Width = VariantConversion::ToString(record.value(QStringLiteral("Width")));
    prefs.Height = VariantConversion::ToString(record.value(QStringLiteral("Height")));
    prefs.ToolbarViewSize = intOr("ToolbarViewSize", 1);
    prefs.ToolbarViewMode = intOr("ToolbarViewMode", 1);
    const auto visible = record.constFind(QStringLiteral("ToolbarVisible"));
    prefs.ToolbarVisible = visible == record.constEnd() ? true : VariantConversion::ToBoolean(*visible);
    prefs.LastPanel = intOr("LastPanel", 0);
    return prefs;
}

// Asks the shared domain directly, whatever domain the program is using, since the setting is
// stored only there. Nothing stored reads as False.
bool GetSavePreferencesForAllUsers()
{
    const QString key = Prefs::SavePreferencesForAllUsers.Key();
    const PropertyListValue value = PreferenceBackend::Shared().CopyValue(key, PreferenceBackend::Domain::AllUsers);
    return !value.IsNil() && CoreFoundationExtension::ToBooleanZRQ(value, key, false);
}

// Changes the stored setting, not the domain of the running program: accessMode stays as it is
// until a Load after Unload reads the setting again.
bool SetSavePreferencesForAllUsers(bool value)
{
    PreferenceBackend& backend = PreferenceBackend::Shared();
    backend.SetValue(Prefs::SavePreferencesForAllUsers.Key(), PropertyListValue::FromBoolean(value),
                     PreferenceBackend::Domain::AllUsers);
    // Synchronised here and not left to WriteSoon, because the caller needs to know whether the
    // shared file took the value.
    if (backend.Synchronize(PreferenceBackend::Domain::AllUsers))
        return true;
    // The reason is fetched before Discard, so that nothing Discard does can replace it.
    const QString reason = backend.LastError();
    backend.Discard(PreferenceBackend::Domain::AllUsers);
    SystemLog::Write(QStringLiteral("The preferences shared by all users could not be written: %1").arg(reason));
    ShowMessage(QStringLiteral("The setting could not be saved for all users.\n\n"
                               "The preferences that all users of this computer share could not be written (%1). "
                               "Ask an administrator to make that folder writable; until then the preferences are "
                               "kept for your own account.")
                    .arg(reason));
    return false;
}

// Nested dictionaries are converted by recursion. The maps use the value types that
// LumoDictToCFDict understands, but a date or data block returns to the store as text.
QVariantMap LumoDictFromCFDict(const PropertyListValue& list)
{
    QVariantMap d;
    for (int i = 0; i < list.Count(); ++i) {
        const QString key =
            CoreFoundationExtension::ToStringZRQ(PropertyListValue::FromString(list.Key(i)), QString(), false, false);
        const PropertyListValue& value = list.Value(i);
        switch (value.Type()) {
        case PropertyListValue::Kind::String: d.insert(key, value.StringValue()); break;
        case PropertyListValue::Kind::Integer: d.insert(key, QVariant::fromValue<int>(value.IntegerValue())); break;
        case PropertyListValue::Kind::Real: d.insert(key, value.DoubleValue()); break;
        case PropertyListValue::Kind::Boolean: d.insert(key, value.BooleanValue()); break;
        case PropertyListValue::Kind::Dictionary: d.insert(key, LumoDictFromCFDict(value)); break;
        // Only dictionaries are kept from an array: one holding two dictionaries and a number
        // gives two elements, and one holding just texts gives an empty list.
        case PropertyListValue::Kind::Array: {
            QVariantList dictionaries;
            for (int j = 0; j < value.Count(); ++j)
                if (value.Item(j).IsDictionary())
                    dictionaries.append(LumoDictFromCFDict(value.Item(j)));
            d.insert(key, dictionaries);
            break;
        }
        case PropertyListValue::Kind::Date: {
            const std::optional<QDateTime> moment = CoreFoundationExtension::ToLumoDateZRQ(value);
            d.insert(key, moment ? QVariant(*moment) : QVariant());
            break;
        }
        // Data becomes its hex text, such as "0A FF", not a byte array. GetPrefsBinaryValue is the
        // read that returns the bytes.
        case PropertyListValue::Kind::Data:
            d.insert(key, CoreFoundationExtension::ToStringZRQ(value, QString(), false, false));
            break;
        // The key is left out of the map, and the conversion goes on with the next entry.
        default:
            SystemLog::Write(QStringLiteral("Unhandled LumoDictFromCFDict() of type: ") + value.TypeDescription());
            break;
        }
    }
    return d;
}

// The exact meta type of each value decides its stored form, with maps handled by recursion. An
// empty map gives an empty dictionary, not nil.
PropertyListValue LumoDictToCFDict(const QVariantMap& d)
{
    PropertyListValue dict = PropertyListValue::EmptyDictionary();
    for (auto it = d.constBegin(); it != d.constEnd(); ++it) {
        const QVariant& value = it.value();
        PropertyListValue converted;
        switch (value.typeId()) {
        case QMetaType::Bool: converted = PropertyListValue::FromBoolean(value.toBool()); break;
        case QMetaType::Double: converted = PropertyListValue::FromReal(value.toDouble()); break;
        case QMetaType::Int: converted = PropertyListValue::FromInteger(value.toInt()); break;
        case QMetaType::Float: converted = PropertyListValue::FromReal(static_cast<double>(value.toFloat())); break;
        case QMetaType::QVariantMap: converted = LumoDictToCFDict(value.toMap()); break;
        case QMetaType::QVariantList: converted = ArrayOfDictionaries(value.toList()); break;
        // Texts arrive here, as do types without a case of their own, such as dates and 64-bit
        // integers, which are stored in their text form.
        default:
            if (IsListOfDictionaries(value)) {
                QVariantList elements;
                for (const QVariantMap& element : value.value<QList<QVariantMap>>())
                    elements.append(element);
                converted = ArrayOfDictionaries(elements);
            } else if (const QString text = VariantConversion::ToString(value); !text.isEmpty()) {
                converted = PropertyListValue::FromString(text);
            }
            break;
        }
        // Nil here means that the value had no text or an empty one. Its key is left out, so an
        // empty text in the map is missing when it is read back.
        if (!converted.IsNil())
            dict.Set(it.key(), converted);
    }
    return dict;
}

// Differs from the write-failure message only in the last argument, which is true here because the
// player has to answer before going on.
void ShowMessage(const QString& message)
{
    GlobalMethods::MsgBoxZRQ(message, false, true);
}

// Drops the state without saving, so Save has to come first if its values matter. The local part
// forgets its own state through the hook, but the hooks stay installed.
void Unload()
{
    State& m = Module();
    m.hasInitialized = false;
    m.accessMode = 0;
    m.defaults.reset();
    m.toldWritesFail = false;
    if (LocalPartHeld().forget)
        LocalPartHeld().forget();
}

// Replaces all hooks at once. It has to run before Load for setupDefaultsAndLoad to be called,
// since Load looks for the hook only once.
void SetLocalPart(LocalPart part)
{
    LocalPartHeld() = std::move(part);
}

}  // namespace CorePreferences
