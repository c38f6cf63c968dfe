/*
 * Saves a document and words what can go wrong, decides what to do with large files, and adds
 * small helpers for text elements and dates. ApplyXMLFile is the centre: it serialises the whole
 * document in memory, passes the bytes to the safe save, and picks a report by the step that
 * failed. The message functions only build text, so the same wording can be logged or shown.
 */
#include "files/XMLExtension.h"

#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "files/SafeSave.h"
#include "files/UrlCoding.h"
#include "platform/FolderItemExtension.h"
#include "platform/SystemLog.h"

#include <QLocale>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

namespace XMLExtension {
// The warning preference wins over the skip preference: with both set the answer is Ask. A file of
// exactly 50,000,000 bytes still loads.
LargeFileChoice LargeFileDecision(double size, bool warnLargeXML, bool skipLargeXML)
{
    if (size <= kLargeFileLimit)
        return LargeFileChoice::Load;
    if (warnLargeXML)
        return LargeFileChoice::Ask;
    return skipLargeXML ? LargeFileChoice::Skip : LargeFileChoice::Load;
}

QString SaveFailureMessage(SaveFailure failure, const QString& displayName)
{
    // Each reason begins with a blank because it is joined directly to the closing quote of the
    // name.
    QString reason;
    switch (failure) {
    case SaveFailure::NoDocument: reason = QStringLiteral(" to be saved as the source XML was null."); break;
    case SaveFailure::NoTemporaryFile:
        reason = QStringLiteral(" to be saved as a temporary file could not be specified.");
        break;
    case SaveFailure::XmlError: reason = QStringLiteral(" to be saved due to an XML error."); break;
    }
    return FolderItemExtension::Paragraphs({QLatin1Char('"') + displayName + QLatin1Char('"') + reason,
                       QStringLiteral("Please inform Pelmar Software of this error.")});
}

QString NoTemporaryFileMessage(const QString& displayName, const FolderItem& folder, int error)
{
    const QString header =
        QLatin1Char('"') + displayName + QStringLiteral("\" to be saved as a temporary file could not be specified.");
    // strerror gives bytes in the system's local encoding, in a buffer a later call may overwrite,
    // so they are copied into a QString at once.
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    const QString folderNamed =
        QStringLiteral("The folder \"") + FolderItemExtension::UnixPathZRQ(folder, false) + QLatin1Char('"');
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return FolderItemExtension::Paragraphs(
            {header, folderNamed + QStringLiteral(" may not be written (") + reason +
                         QStringLiteral("). Choose a folder that may be written, then save again. The file as it "
                                        "was before is kept.")});
    // ENOTDIR means that a part of the path exists but is no folder; for the user that comes to
    // the same as a missing folder.
    case ENOENT:
    case ENOTDIR:
        return FolderItemExtension::Paragraphs(
            {header, folderNamed + QStringLiteral(" does not exist (") + reason +
                         QStringLiteral("). Choose a folder that exists, then save again.")});
    default:
        // A reason that is not the user's to mend.
        return FolderItemExtension::Paragraphs(
            {header, QStringLiteral("The system's reason: ") + reason + QStringLiteral(". The file as it was before is kept."),
             QStringLiteral("Please inform Pelmar Software of this error.")});
    }
}

bool ApplyXMLFile(const XmlDocument* document, FolderItemRef& destination, bool silent, const QString& typeCode,
                  const QString& creatorCode)
{
    (void)typeCode;
    (void)creatorCode;
    // Must precede the lambda below, which dereferences destination. Without a destination there
    // is no name to report, so this is the one failure that returns without a message.
    if (!destination)
        return false;
    const auto fail = [&](SaveFailure failure) {
        FolderItemExtension::ReportFileMessage(SaveFailureMessage(failure, destination->Name()), !silent);
        return false;
    };
    if (!document)
        return fail(SaveFailure::NoDocument);
    const auto failure = FolderItemExtension::SaveBytesZRQ(*destination, document->ToXmlText());
    if (!failure)
        return true;
    // Only a temporary file that could not be created gets the message about its folder. A full
    // disk can show up at that step too, but choosing by folder would mislead there, so it goes to
    // the general report with the failures of later steps.
    if (failure->step == AtomicFile::Step::Create && FolderItem::ErrorCodeFromErrno(failure->error) != FolderItem::kDiskFull) {
        SystemLog::Write(failure->text);
        FolderItemExtension::ReportFileMessage(
            NoTemporaryFileMessage(destination->Name(), FolderItem(destination->Path().parent_path()), failure->error),
            !silent);
        return false;
    }
    FolderItemExtension::ReportSaveFailure(*failure, *destination, !silent, !silent);
    return false;
}

// With encode set, the value has to be read back through a percent-decoding getter; XML escaping
// is separate and happens when the document is written.
void SetString(XmlNode& parent, const QByteArray& name, const QByteArray& value, bool encode)
{
    XmlNode element = parent.AppendElement(name);
    element.AppendText(encode ? UrlCoding::Encode(value) : value);
}

QString NiceDateZRQ(const QDateTime& date, bool shortForm)
{
    const QLocale locale = QLocale::system();
    const QString day = locale.toString(date.date(), QStringLiteral("MMM d, yyyy"));
    // Works on the locale's pattern, not on the finished time: a short "h:mm:ss AP t" loses ":ss"
    // and then " t", leaving "h:mm AP". Trimming removes the blank left when a pattern starts with
    // the zone.
    QString time = locale.timeFormat(shortForm ? QLocale::ShortFormat : QLocale::LongFormat);
    // The short time shows hours and minutes, the long one seconds too; neither names the
    // time zone (some locales' formats do).
    if (shortForm)
        time.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    time.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
    return day + QLatin1Char(' ') + locale.toString(date.time(), time.trimmed());
}

}  // namespace XMLExtension
