/*
 * Reads a property list from disk and replaces it by reading it again, merging the changes and
 * writing the whole result. Each read decides whether the file counts as damaged, and that flag
 * makes the next replacement keep a copy first. Write therefore goes in a fixed order: read,
 * merge, copy, replace, and it stops at the first step that fails, with the file as it was. Damage
 * is logged when its signature differs from the last one reported.
 */
#include "platform/PreferenceDomainFile.h"

#include "platform/AtomicFile.h"
#include "platform/PropertyListFile.h"
#include "platform/RegularFile.h"
#include "platform/SystemLog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// Identifies one state of a file, so that the same damage is reported once.
QString FileSignature(const QString& path, const QString& problem)
{
    // Size and modification time stand in for the contents: a damaged file read twice gives the
    // same text and is logged once, while one rewritten in between gives another and is logged
    // again.
    const QFileInfo info(path);
    return QStringLiteral("%1|%2|%3|%4")
        .arg(path)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(problem);
}

}  // namespace

PreferenceDomainFile::PreferenceDomainFile(QString path) : path_(std::move(path)) {}

PropertyListValue PreferenceDomainFile::Read()
{
    const PropertyListFile::ReadResult read = PropertyListFile::Read(path_);
    auto reportOnce = [this](const QString& problem, const QString& line) {
        const QString signature = FileSignature(path_, problem);
        if (reportedDamage_ != signature) {
            reportedDamage_ = signature;
            SystemLog::Write(line);
        }
    };

    switch (read.status) {
    case PropertyListFile::ReadResult::Status::Missing:
        damaged_ = false;
        return PropertyListValue::EmptyDictionary();
    case PropertyListFile::ReadResult::Status::Unreadable:
        // Counted as damaged: it is copied aside before it is replaced, and while even that
        // cannot be done it is not replaced at all.
        damaged_ = true;
        // An unreadable file and a missing one both give an empty dictionary; only the damaged
        // flag tells them apart when the file is to be written.
        reportOnce(read.problem, QStringLiteral("The preference file %1 could not be read (%2); defaults are used.")
                                     .arg(path_, read.problem));
        return PropertyListValue::EmptyDictionary();
    case PropertyListFile::ReadResult::Status::Read:
        break;
    }

    const PropertyListFile::ParseResult& parsed = read.parsed;
    // Both conditions matter: a list that parses to its end but has, say, an array at its root
    // holds no keys to use and is treated as damaged.
    if (parsed.complete && parsed.value.IsDictionary()) {
        damaged_ = false;
        reportedDamage_.clear();
        return parsed.value;
    }
    damaged_ = true;
    // The parser's own explanation serves when it got a dictionary or nothing at all; for another
    // type at the root, the type is the problem to name.
    const QString problem = parsed.value.IsDictionary() || parsed.value.IsNil()
                                ? parsed.problem
                                : QStringLiteral("it holds a %1, not a dictionary").arg(parsed.value.TypeDescription());
    reportOnce(problem, QStringLiteral("The preference file %1 could not be read completely (%2); the values that "
                                       "could be read are used, the other keys take their defaults, and a copy of the "
                                       "file is kept before it is written again.")
                            .arg(path_, problem));
    return parsed.value.IsDictionary() ? parsed.value : PropertyListValue::EmptyDictionary();
}

PreferenceDomainFile::Outcome PreferenceDomainFile::Write(const Changes& changes)
{
    Outcome outcome;
    // Read here and not remembered from before, so that other processes' keys survive, and so that
    // damaged_ describes the file about to be replaced. With A=1 and B=2 in the file, changes that
    // remove B and set C=3 give A=1 and C=3.
    outcome.values = Read();
    // Leaves before any copying, so a copy asked for stays pending until a write that has changes.
    if (changes.empty())
        return outcome;
    for (const auto& [key, value] : changes)
        outcome.values.Set(key, value);

    QString error;
    if (!KeepCopiesBeforeWriting(error)) {
        outcome.written = false;
        outcome.error = error;
        return outcome;
    }
    if (!PropertyListFile::WriteAtomically(path_, outcome.values, &error)) {
        outcome.written = false;
        outcome.error = QStringLiteral("%1: %2").arg(path_, error);
        return outcome;
    }
    // The file on disk is whole again. Forgetting the signature lets any later damage be logged
    // afresh.
    damaged_ = false;
    reportedDamage_.clear();
    return outcome;
}

void PreferenceDomainFile::KeepCopyBeforeNextWrite(const QString& kind)
{
    copyBeforeWrite_ = kind;
}

bool PreferenceDomainFile::KeepCopiesBeforeWriting(QString& error)
{
    // With no file there is nothing to preserve, and the request is dropped so that it does not
    // apply to the file this write creates.
    if (!QFile::exists(path_)) {
        copyBeforeWrite_.clear();
        return true;
    }
    // One copy of a file is enough, whatever asked for it; an unreadable one is named so.
    if (damaged_) {
        if (!KeepCopy(QStringLiteral("unreadable"), error))
            return false;  // never overwrite the only copy of what could not be read
        damaged_ = false;
        copyBeforeWrite_.clear();
    } else if (!copyBeforeWrite_.isEmpty()) {
        // On failure the request is left set, so the next write tries the copy again before
        // touching the file.
        if (!KeepCopy(copyBeforeWrite_, error))
            return false;
        copyBeforeWrite_.clear();
    }
    return true;
}

bool PreferenceDomainFile::KeepCopy(const QString& kind, QString& error)
{
    const QString stem = path_ + QLatin1Char('.') + kind + QLatin1Char('-') +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = stem;
    // The time in the name has a resolution of one second. A second copy within the same second
    // gets "-2" and a third "-3", so an earlier copy is not overwritten.
    for (int n = 2; QFile::exists(copy); ++n)
        copy = stem + QLatin1Char('-') + QString::number(n);
    auto fail = [this, &error](const QString& why) {
        error = QStringLiteral("a copy of %1 could not be kept: %2").arg(path_, why);
        return false;
    };
    // What cannot be read safely cannot be copied either (a named pipe, a link to a device, a
    // file far beyond any of the program's): it stays as it is and is not written over.
    RegularFile original(path_.toStdString());
    switch (original.State()) {
    case RegularFile::Status::Open: break;
    case RegularFile::Status::NotRegular:
        return fail(QStringLiteral("it is %1, not a regular file").arg(original.KindName()));
    // The file was there when KeepCopiesBeforeWriting looked, so Missing means it went away since.
    // This write fails, and a later one that finds no file goes ahead without a copy.
    case RegularFile::Status::Missing:
    case RegularFile::Status::Unreadable: return fail(original.ErrorText());
    }
    // Checked before ReadAll so that an oversized file is not loaded into memory; one of exactly
    // the limit is still copied.
    if (original.Size() > PropertyListFile::kLargestFile)
        return fail(QStringLiteral("it is larger than %1 bytes").arg(PropertyListFile::kLargestFile));
    const std::optional<QByteArray> bytes = original.ReadAll();
    if (!bytes)
        return fail(original.ErrorText());
    // The raw bytes are written, not the parsed values, so the parts that could not be parsed are
    // kept too.
    if (const auto failure = AtomicFile::WriteWhole(copy.toStdString(), *bytes))
        return fail(failure->text);
    SystemLog::Write(QStringLiteral("A copy of the preference file was kept as %1.").arg(copy));
    return true;
}
