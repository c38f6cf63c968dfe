#pragma once

#include "common/WindowPrefs.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class PropertyListValue;
class QWidget;

// The program's one persistent configuration: typed values by key in the preference domain
// chosen at Load (the user's own, or the one all users share when
// Prefs::SavePreferencesForAllUsers is set there), with registered defaults for keys that hold
// nothing. The program's keys are declared in Prefs (common/Prefs.h) and read and written
// through those declarations. Every setter changes the value at once and has it written to disk
// on the store's writing thread (in the order of the changes, without the caller waiting for
// the disk); an empty value removes its key.
namespace CorePreferences {

// Life cycle.
void Load();
// Writes the last version and the game's part, and synchronises: everything set before is on
// the disk when it returns.
void Save();
// Writes the changes now, waiting for the disk, and reads back what other processes wrote.
void Synchronize();
// Waits until every change set so far is on the disk, or its write has failed and been told.
void FinishWrites();
// For the ends of the process that skip its destructors (a start-up failure, a crash): waits a
// few seconds at most for the writes of the changes set so far, and tells nobody of a failure.
void FinishWritesBeforeExit();
// Once a run (until Unload), the first failed write of the preferences tells the player that
// settings and scores cannot be kept; later failures only reach the log.
void TellOnceThatWritesFail(const QString& reason);
QString WritesFailMessage(const QString& reason);
void SetupGlobalDefaults();
void SetPrefsDefaultValue(const QString& key, const QVariant& value);

bool HasInitialized();
// 1: the domain all users share; 0: the current user's own.
int AccessMode();
// Creates the empty defaults dictionary when none exists yet (the debugging test reads a
// preference before the store has loaded).
void EnsureDefaultsDictionary();
bool HasDefaultsDictionary();

// Typed reads. A stored value always answers, whatever its type, converted to the type asked
// for; one that cannot be converted reads False, 0, "", nil or an empty list. A key that holds
// nothing answers its registered default, else False, 0, "", nil or an empty list.
QString GetPrefsStrValue(const QString& key);
bool GetPrefsBoolValue(const QString& key);
double GetPrefsNumberValue(const QString& key);
// fallback answers for an absent key without a default; an invalid QDateTime is nil.
QDateTime GetPrefsDateValue(const QString& key, const QDateTime& fallback);
QByteArray GetPrefsBinaryValue(const QString& key);
std::optional<QVariantMap> GetPrefsDictionaryValue(const QString& key);
QList<QVariantMap> GetPrefsDictionariesValue(const QString& key);
// The value as stored, of whatever type; nil when the key holds none. For callers that must
// tell a damaged value from a missing one.
PropertyListValue GetPrefsStoredValue(const QString& key);
// Asks for a copy of the store's file as it stands before it is next written, for a rewrite
// that will drop something of it; kind names the copy. Until the copy is made the file is not
// written (the changes stay pending, and the failure is logged).
void KeepCopyBeforeNextWrite(const QString& kind);

// Writes; each reaches the disk soon after, on the store's writing thread. A failed write is
// logged and told (TellOnceThatWritesFail) from the event loop, and its changes are written
// with the next write.
void SetPrefsValue(const QString& key, const QString& value);
void SetPrefsValue(const QString& key, bool value, bool remove);
void SetPrefsValue(const QString& key, double value, bool remove);
// An invalid QDateTime (nil) removes the key.
void SetPrefsValue(const QString& key, const QDateTime& value);
void SetPrefsValue(const QString& key, const char* value, bool remove) = delete;
void SetPrefsBinaryValue(const QString& key, const QByteArray& data);
// Nothing (nil) removes the key.
void SetPrefsDictionaryValue(const QString& key, const std::optional<QVariantMap>& value);
// An empty list removes the key.
void SetPrefsDictionariesValue(const QString& key, const QList<QVariantMap>& values);

// The saved-window record: the window's geometry (unless it is minimised), its toolbar's size
// and display mode, whether the toolbar shows, and the pane last shown (not stored when 0).
// reserved is not read.
void SetPrefsValue(const QString& key, const QWidget* window, int reserved, bool toolbarVisible, int lastPanel);
WindowPrefs GetPrefsWindowValue(const QString& key);
// The record's dictionary for a window in the given state.
QVariantMap WindowRecord(const QRect& geometry, bool minimised, int toolbarViewSize, int toolbarViewMode,
                         bool toolbarVisible, int lastPanel);

// Prefs::SavePreferencesForAllUsers lives in the domain all users share, whichever domain the
// store uses. The setter writes it there; when that write is refused, the user is told and the
// answer is false (the setting then stays as it was).
bool GetSavePreferencesForAllUsers();
bool SetSavePreferencesForAllUsers(bool value);

// Dictionaries between the program and the store.
QVariantMap LumoDictFromCFDict(const PropertyListValue& list);
PropertyListValue LumoDictToCFDict(const QVariantMap& d);

// Where the store's messages to the user go (the program's message box once that is wired):
// one text, the header, two line ends and the description. Without a presenter the message
// is logged and shown in a plain message box.
void ShowMessage(const QString& message);

// The program's own part of the store (the game's settings and high-score table) lives above
// it; the application hands it over at start-up. Load sets up its defaults and reads it, Save
// writes it, Unload forgets it. Without one the store keeps only its own keys.
struct LocalPart {
    std::function<void()> setupDefaultsAndLoad;
    std::function<void()> save;
    std::function<void()> forget;
};
void SetLocalPart(LocalPart part);

// Back to the state at program start (not loaded, the user's domain, no defaults).
void Unload();

}  // namespace CorePreferences
