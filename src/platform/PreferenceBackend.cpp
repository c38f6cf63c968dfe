#include "platform/PreferenceBackend.h"

#include "platform/AtomicFile.h"
#include "platform/BuildSettings.h"
#include "platform/PropertyListFile.h"
#include "platform/RegularFile.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

std::unique_ptr<PreferenceBackend>& SharedSlot()
{
    static std::unique_ptr<PreferenceBackend> backend;
    return backend;
}

// Identifies one state of a file, so that the same damage is reported once.
QString FileSignature(const QString& path, const QString& problem)
{
    const QFileInfo info(path);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(path)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(problem);
}

}  // namespace

PreferenceBackend::PreferenceBackend(QString userFolder, QString allUsersFolder)
    : userFolder_(std::move(userFolder)), allUsersFolder_(std::move(allUsersFolder))
{
}

PreferenceBackend& PreferenceBackend::Shared()
{
    auto& slot = SharedSlot();
    if (!slot)
        slot = std::make_unique<PreferenceBackend>(DefaultUserFolder(), DefaultAllUsersFolder());
    return *slot;
}

void PreferenceBackend::UseFolders(const QString& userFolder, const QString& allUsersFolder)
{
    SharedSlot() = std::make_unique<PreferenceBackend>(userFolder, allUsersFolder);
}

QString PreferenceBackend::DefaultUserFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString PreferenceBackend::DefaultAllUsersFolder()
{
    // The last of the configuration folders is the system's own (/etc/xdg unless the
    // environment names others).
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation);
    if (folders.size() > 1)
        return folders.last();
    return QStringLiteral("/etc/xdg/%1/%2")
        .arg(QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

QString PreferenceBackend::FilePath(Domain domain) const
{
    const QString& folder = domain == Domain::AllUsers ? allUsersFolder_ : userFolder_;
    return folder + QLatin1Char('/') + QLatin1String(BuildSettings::kBundleIdentifier) + QLatin1String(".plist");
}

PreferenceBackend::State& PreferenceBackend::StateOf(Domain domain)
{
    State& state = domain == Domain::AllUsers ? allUsers_ : user_;
    if (!state.loaded) {
        state.values = ReadFile(domain, state);
        state.loaded = true;
    }
    return state;
}

PropertyListValue PreferenceBackend::ReadFile(Domain domain, State& state)
{
    const QString path = FilePath(domain);
    const PropertyListFile::ReadResult read = PropertyListFile::Read(path);
    auto reportOnce = [&state, &path](const QString& problem, const QString& line) {
        const QString signature = FileSignature(path, problem);
        if (state.reportedDamage != signature) {
            state.reportedDamage = signature;
            SystemLog::Write(line);
        }
    };

    switch (read.status) {
    case PropertyListFile::ReadResult::Status::Missing:
        state.damaged = false;
        return PropertyListValue::EmptyDictionary();
    case PropertyListFile::ReadResult::Status::Unreadable:
        // Counted as damaged: it is copied aside before it is replaced, and while even that
        // cannot be done it is not replaced at all.
        state.damaged = true;
        reportOnce(read.problem, QStringLiteral("The preference file %1 could not be read (%2); defaults are used.")
                                     .arg(path, read.problem));
        return PropertyListValue::EmptyDictionary();
    case PropertyListFile::ReadResult::Status::Read:
        break;
    }

    const PropertyListFile::ParseResult& parsed = read.parsed;
    if (parsed.complete && parsed.value.IsDictionary()) {
        state.damaged = false;
        state.reportedDamage.clear();
        return parsed.value;
    }
    state.damaged = true;
    const QString problem = parsed.value.IsDictionary() || parsed.value.IsNil()
                                ? parsed.problem
                                : QStringLiteral("it holds a %1, not a dictionary").arg(parsed.value.TypeDescription());
    reportOnce(problem, QStringLiteral("The preference file %1 could not be read completely (%2); the values that "
                                       "could be read are used, the other keys take their defaults, and a copy of the "
                                       "file is kept before it is written again.")
                            .arg(path, problem));
    return parsed.value.IsDictionary() ? parsed.value : PropertyListValue::EmptyDictionary();
}

void PreferenceBackend::KeepCopyBeforeNextWrite(Domain domain, const QString& kind)
{
    StateOf(domain).copyBeforeWrite = kind;
}

bool PreferenceBackend::KeepCopiesBeforeWriting(Domain domain, State& state)
{
    if (!QFile::exists(FilePath(domain))) {
        state.copyBeforeWrite.clear();
        return true;
    }
    // One copy of a file is enough, whatever asked for it; an unreadable one is named so.
    if (state.damaged) {
        if (!KeepCopy(domain, QStringLiteral("unreadable")))
            return false;  // never overwrite the only copy of what could not be read
        state.damaged = false;
        state.copyBeforeWrite.clear();
    } else if (!state.copyBeforeWrite.isEmpty()) {
        if (!KeepCopy(domain, state.copyBeforeWrite))
            return false;
        state.copyBeforeWrite.clear();
    }
    return true;
}

bool PreferenceBackend::KeepCopy(Domain domain, const QString& kind)
{
    const QString path = FilePath(domain);
    const QString stem = path + QLatin1Char('.') + kind + QLatin1Char('-') +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = stem;
    for (int n = 2; QFile::exists(copy); ++n)
        copy = stem + QLatin1Char('-') + QString::number(n);
    auto fail = [this, &path](const QString& why) {
        lastError_ = QStringLiteral("a copy of %1 could not be kept: %2").arg(path, why);
        return false;
    };
    // What cannot be read safely cannot be copied either (a named pipe, a link to a device, a
    // file far beyond any of the program's): it stays as it is and is not written over.
    RegularFile original(path.toStdString());
    switch (original.State()) {
    case RegularFile::Status::Open: break;
    case RegularFile::Status::NotRegular:
        return fail(QStringLiteral("it is %1, not a regular file").arg(original.KindName()));
    case RegularFile::Status::Missing:
    case RegularFile::Status::Unreadable: return fail(original.ErrorText());
    }
    if (original.Size() > PropertyListFile::kLargestFile)
        return fail(QStringLiteral("it is larger than %1 bytes").arg(PropertyListFile::kLargestFile));
    const std::optional<QByteArray> bytes = original.ReadAll();
    if (!bytes)
        return fail(original.ErrorText());
    if (const auto failure = AtomicFile::WriteWhole(copy.toStdString(), *bytes))
        return fail(failure->text);
    SystemLog::Write(QStringLiteral("A copy of the preference file was kept as %1.").arg(copy));
    return true;
}

PropertyListValue PreferenceBackend::CopyValue(const QString& key, Domain domain)
{
    return StateOf(domain).values.ValueFor(key);
}

void PreferenceBackend::SetValue(const QString& key, const PropertyListValue& value, Domain domain)
{
    State& state = StateOf(domain);
    state.values.Set(key, value);
    state.pending[key] = value;
}

bool PreferenceBackend::Synchronize(Domain domain)
{
    State& state = StateOf(domain);
    lastError_.clear();
    PropertyListValue merged = ReadFile(domain, state);
    if (state.pending.empty()) {
        state.values = merged;
        return true;
    }
    for (const auto& [key, value] : state.pending)
        merged.Set(key, value);
    state.values = merged;

    if (!KeepCopiesBeforeWriting(domain, state))
        return false;
    QString error;
    if (!PropertyListFile::WriteAtomically(FilePath(domain), merged, &error)) {
        lastError_ = QStringLiteral("%1: %2").arg(FilePath(domain), error);
        return false;
    }
    state.pending.clear();
    state.damaged = false;
    state.reportedDamage.clear();
    return true;
}

void PreferenceBackend::Discard(Domain domain)
{
    State& state = StateOf(domain);
    state.pending.clear();
    state.values = ReadFile(domain, state);
}
