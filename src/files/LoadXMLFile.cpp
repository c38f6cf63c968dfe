/*
 * Reads an XML file into a root element and tells the user when that fails. ReadXMLFile opens the
 * file, lets ShouldLoad settle whether a large one is wanted, then reads and parses it, noting how
 * it ended in an XmlFileReading. ShouldLoad goes by the stored preferences and may ask the user
 * through AskAboutLargeFile, which can change those preferences for later files. LoadXMLFile wraps
 * all this and turns some of the outcomes into message boxes.
 */
#include "files/XMLExtension.h"

#include "common/Prefs.h"
#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "files/wndWarnXMLSize.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeException.h"

#include <QLabel>
#include <pugixml.hpp>

namespace XMLExtension {
namespace {

// Leaves the text unchanged when the token is absent, so a warning text without a placeholder
// still works.
void ReplaceFirst(QString& text, const QString& token, const QString& value)
{
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), value);
}

// Asks the user about a large file; a remembered answer is stored at once.
bool AskAboutLargeFile(const FolderItem& file, double size)
{
    wndWarnXMLSize prompt;
    prompt.Constructor();
    QString text = prompt.lblWarning()->text();
    ReplaceFirst(text, QStringLiteral("[FILENAME]"), file.Name());
    ReplaceFirst(text, QStringLiteral("[FILESIZE]"), FolderItemExtension::FormatFileSize(size, 0));
    prompt.lblWarning()->setText(text);
    prompt.FitTexts();
    prompt.ShowModal();
    // Both preferences are written together: the warning goes off, and skipping is the opposite of
    // the answer. "Load" thus stores false and false, "don't load" false and true.
    if (prompt.RememberDecision) {
        Prefs::WarnLargeXML.Write(false);
        Prefs::SkipLargeXML.Write(!prompt.StillLoad);
    }
    return prompt.StillLoad;
}

// Shared by the three places where reading can fail: opening, the first read and the second read
// after a parse error.
XmlFileReading Unreadable(XmlFileReading& reading, const RegularFile& input)
{
    reading.Result = XmlFileReading::Outcome::Unreadable;
    reading.ErrorText = input.ErrorText();
    return reading;
}

bool ShouldLoad(const FolderItem& file, double size)
{
    // The limit itself still counts as small, and small files never consult the preferences.
    if (size <= kLargeFileLimit)
        return true;
    switch (LargeFileDecision(size, Prefs::WarnLargeXML.Read(),
                              Prefs::SkipLargeXML.Read())) {
    case LargeFileChoice::Load: return true;
    case LargeFileChoice::Skip: return false;
    case LargeFileChoice::Ask: return AskAboutLargeFile(file, size);
    }
    return false;
}

}  // namespace

XmlFileReading ReadXMLFile(const FolderItemRef& file)
{
    XmlFileReading reading;
    if (!file)
        return reading;
    RegularFile input(file->Path());
    switch (input.State()) {
    case RegularFile::Status::Open: break;
    case RegularFile::Status::Missing:
        reading.Result = XmlFileReading::Outcome::Missing;
        reading.ErrorText = input.ErrorText();
        return reading;
    case RegularFile::Status::Unreadable: return Unreadable(reading, input);
    case RegularFile::Status::NotRegular:
        reading.Result = XmlFileReading::Outcome::NotRegular;
        reading.FileKind = input.KindName();
        return reading;
    }
    // Settled from the size alone, before any content is read, so a declined file costs no memory.
    if (!ShouldLoad(*file, static_cast<double>(input.Size()))) {
        reading.Result = XmlFileReading::Outcome::Declined;
        return reading;
    }
    std::optional<QByteArray> bytes = input.ReadAll();
    if (!bytes)
        return Unreadable(reading, input);
    // Declared outside the try block because the handler still needs its error status, offset and
    // description.
    XmlDocument document;
    try {
        // Parsed inside the bytes read, without a copy of a set that may be large.
        document.LoadXmlInPlace(std::move(*bytes));
    } catch (const XmlException&) {
        // The parse wrote into the bytes: the place of the fault is found in the text as it is
        // on disk, read once more from the file already open.
        const std::optional<QByteArray> original = input.ReadAll();
        // The first bytes were moved into the document, so without this second read there is no
        // text in which to count the position.
        if (!original)
            return Unreadable(reading, input);
        reading.Result = XmlFileReading::Outcome::NotXml;
        reading.ParseStatus = document.LastError();
        reading.ParsePlace =
            TextPosition(*original, document.LastErrorOffset()) + QStringLiteral(": ") + document.LastErrorDescription();
        return reading;
    }
    reading.Result = XmlFileReading::Outcome::Loaded;
    reading.Root = RootElementOf(document);
    return reading;
}

XMLData LoadXMLFile(const FolderItemRef& file, bool messagesAllowed)
{
    XmlFileReading reading = ReadXMLFile(file);
    // Silences only the reports below; the question about a large file is asked inside ReadXMLFile
    // and can appear either way.
    if (!messagesAllowed)
        return reading.Root;
    // A missing or declined file gets no message. The reported cases use the file's name, so they
    // may only be outcomes that ReadXMLFile sets once it has a file.
    switch (reading.Result) {
    case XmlFileReading::Outcome::NotXml:
        FolderItemExtension::ReportFileMessage(FileParseMessage(file->Name(), reading.ParseStatus), true);
        break;
    case XmlFileReading::Outcome::Unreadable:
        // Nothing was parsed here, so the parser's own I/O status stands in for a parse result.
        FolderItemExtension::ReportFileMessage(FileParseMessage(file->Name(), pugi::status_io_error), true);
        break;
    case XmlFileReading::Outcome::NotRegular:
        FolderItemExtension::ReportFileMessage(NotRegularFileMessage(file->Name(), reading.FileKind), true);
        break;
    default: break;
    }
    return reading.Root;
}

}  // namespace XMLExtension
