#include "files/XMLExtension.h"

#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "files/SafeSave.h"
#include "files/UrlCoding.h"
#include "platform/SystemLog.h"

#include <QLocale>
#include <QRegularExpression>

namespace XMLExtension {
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

bool ApplyXMLFile(const XmlDocument* document, FolderItemRef& destination, bool silent, const QString& typeCode,
                  const QString& creatorCode)
{
    (void)typeCode;
    (void)creatorCode;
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
    if (failure->step == AtomicFile::Step::Create && FolderItem::ErrorCodeFromErrno(failure->error) != FolderItem::kDiskFull) {
        SystemLog::Write(failure->text);  // the message below does not say why
        return fail(SaveFailure::NoTemporaryFile);
    }
    FolderItemExtension::ReportSaveFailure(*failure, *destination, !silent, !silent);
    return false;
}

void SetString(XmlNode& parent, const QByteArray& name, const QByteArray& value, bool encode)
{
    XmlNode element = parent.AppendElement(name);
    element.AppendText(encode ? UrlCoding::Encode(value) : value);
}

QString NiceDateZRQ(const QDateTime& date, bool shortForm)
{
    const QLocale locale = QLocale::system();
    const QString day = locale.toString(date.date(), QStringLiteral("MMM d, yyyy"));
    QString time = locale.timeFormat(shortForm ? QLocale::ShortFormat : QLocale::LongFormat);
    // The short time shows hours and minutes, the long one seconds too; neither names the
    // time zone (some locales' formats do).
    if (shortForm)
        time.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    time.remove(QRegularExpression(QStringLiteral("\\s*\\(?t+\\)?")));
    return day + QLatin1Char(' ') + locale.toString(date.time(), time.trimmed());
}

}  // namespace XMLExtension
