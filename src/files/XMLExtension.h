#pragma once

#include "files/XMLData.h"
#include "files/XmlDocument.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The program's XML entry points: loading a document from a file (asking first when the file
// is very large) or from a text, saving one safely, appending text elements, and dates.
namespace XMLExtension {

// Files strictly larger than this many bytes count as large.
inline constexpr double kLargeFileLimit = 50'000'000;

// What to do with a file of a size, by the two stored preferences.
enum class LargeFileChoice { Load, Skip, Ask };
LargeFileChoice LargeFileDecision(double size, bool warnLargeXML, bool skipLargeXML);

// What reading an XML file came to, for callers that tell the user themselves why nothing was
// read.
struct XmlFileReading {
    enum class Outcome {
        Loaded,      // Root wraps the document's root element
        NoFile,      // no file was given
        Missing,     // nothing of that name; ErrorText says so
        Unreadable,  // it exists but could not be opened or read; ErrorText says why
        NotRegular,  // a folder, a named pipe, a device or a socket; FileKind says which
        Declined,    // larger than the limit, and the user or the preferences said not to load it
        NotXml,      // read, but it does not parse; ParseStatus and ParsePlace say where and why
    };
    Outcome Result = Outcome::NoFile;
    XMLData Root;
    QString ErrorText;
    QString FileKind;
    int ParseStatus = 0;
    // "line 3, column 14: <the parser's explanation>".
    QString ParsePlace;
};

// Reads the file as LoadXMLFile does (asking first when it is large) without telling the user
// anything. Only a regular file is read; its type and size are those of the open file.
XmlFileReading ReadXMLFile(const FolderItemRef& file);

// The document's root element, or an empty XMLData when the file is missing, declined, not a
// regular file or not XML; the last two and a file that exists but cannot be read are reported,
// and only when messagesAllowed.
XMLData LoadXMLFile(const FolderItemRef& file, bool messagesAllowed);
// The same for a text; an empty text gives an empty XMLData without a report.
XMLData LoadXMLStr(const QByteArray& text, bool messagesAllowed);

// Writes the document by the safe save. The Mac type and creator codes have no place on this
// system's files and are accepted only for the callers' sake. False after a failure, which has
// been reported (to the log only when silent).
bool ApplyXMLFile(const XmlDocument* document, FolderItemRef& destination, bool silent, const QString& typeCode,
                  const QString& creatorCode);

// Appends <name>value</name> to parent, the value percent-encoded when encode is set.
void SetString(XmlNode& parent, const QByteArray& name, const QByteArray& value, bool encode);

// The date's abbreviated date, a blank, and its short or long time, in the user's formats.
QString NiceDateZRQ(const QDateTime& date, bool shortForm);

// An XMLData over the document's root element, so that a comment, a processing instruction or a
// document type before it changes nothing; empty when the document has no element.
XMLData RootElementOf(const XmlDocument& document);

// Where a parser stopped, as a reader counts: "line L, column C" (both from 1, the column in
// characters) at the byte offset into the text.
QString TextPosition(const QByteArray& text, qint64 offset);

// The reports of this module.
QString FileParseMessage(const QString& displayName, int errorCode);
QString NotRegularFileMessage(const QString& displayName, const QString& fileKind);
QString TextParseMessage(int errorCode);
enum class SaveFailure { NoDocument, NoTemporaryFile, XmlError };
QString SaveFailureMessage(SaveFailure failure, const QString& displayName);
// The no-temporary-file message with its reason: error is the errno value with which the
// temporary file could not be made in folder (one that may not be written, or is not there).
QString NoTemporaryFileMessage(const QString& displayName, const FolderItem& folder, int error);

}  // namespace XMLExtension
