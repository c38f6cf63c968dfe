#include "files/XmlDocument.h"

#include "files/XmlByteWriter.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeException.h"

#include <QFile>

namespace {

// Comments and processing instructions are nodes of the tree, as the readers expect (a comment
// may come before the root element). A text of nothing but white space is kept when it is an
// element's only child, so "<note> </note>" keeps its blank; white space between elements is
// not a node. The XML declaration and the document type are not nodes.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;

// True when the parser reads the text as UTF-8 whether or not its terminating NUL is part of
// the buffer: the parser guesses the encoding from the first four bytes (byte-order marks,
// NUL bytes of UTF-16 and UTF-32) and from an encoding named in the XML declaration, which it
// scans up to the first question mark. Any other text is parsed from a copy.
bool ParsedAlikeInPlace(const QByteArray& text)
{
    if (text.size() < 4)
        return false;
    const auto first = static_cast<unsigned char>(text[0]);
    const auto second = static_cast<unsigned char>(text[1]);
    if (first == 0x00 || second == 0x00 || first == 0xFE || first == 0xFF)
        return false;
    if (!text.startsWith("<?xm"))
        return true;
    const qsizetype question = text.indexOf('?', 6);
    return question > 0 && !QByteArrayView(text).sliced(6, question - 6).contains("en");
}

}  // namespace

XmlDocument::XmlDocument() : document_(std::make_shared<XmlTree>()) {}

void XmlDocument::Parse(const QByteArray& bytes)
{
    // A fresh document, so that nodes handed out before keep the old one alive unchanged.
    auto parsed = std::make_shared<XmlTree>();
    Adopt(parsed, parsed->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kParseOptions));
}

void XmlDocument::LoadXmlInPlace(QByteArray text)
{
    if (!ParsedAlikeInPlace(text)) {
        Parse(text);
        return;
    }
    auto parsed = std::make_shared<XmlTree>(std::move(text));
    Adopt(parsed, parsed->ParseInPlace(kParseOptions));
}

void XmlDocument::Adopt(const std::shared_ptr<XmlTree>& parsed, const pugi::xml_parse_result& result)
{
    lastError_ = static_cast<int>(result.status);
    lastErrorOffset_ = -1;
    lastErrorDescription_.clear();
    if (!result) {
        document_ = std::make_shared<XmlTree>();
        lastErrorOffset_ = static_cast<qint64>(result.offset);
        lastErrorDescription_ = QString::fromUtf8(result.description());
        throw XmlException(QStringLiteral("%1 at offset %2").arg(lastErrorDescription_).arg(result.offset), lastError_);
    }
    document_ = parsed;
}

void XmlDocument::FailToRead(int status, const QString& why)
{
    document_ = std::make_shared<XmlTree>();
    lastError_ = status;
    lastErrorOffset_ = -1;
    lastErrorDescription_.clear();
    throw XmlException(why, lastError_);
}

void XmlDocument::LoadXml(const QByteArray& text)
{
    Parse(text);
}

void XmlDocument::LoadXml(const FolderItem& file)
{
    RegularFile input(file.Path());
    switch (input.State()) {
    case RegularFile::Status::Open: break;
    case RegularFile::Status::Missing: FailToRead(pugi::status_file_not_found, input.ErrorText());
    case RegularFile::Status::Unreadable: FailToRead(pugi::status_io_error, input.ErrorText());
    case RegularFile::Status::NotRegular:
        FailToRead(pugi::status_io_error, QStringLiteral("It is %1, not a regular file").arg(input.KindName()));
    }
    std::optional<QByteArray> bytes = input.ReadAll();
    if (!bytes)
        FailToRead(pugi::status_io_error, input.ErrorText());
    LoadXmlInPlace(std::move(*bytes));
}

QByteArray XmlDocument::ToXmlText() const
{
    XmlByteWriter writer;
    document_->save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return writer.bytes;
}

void XmlDocument::SaveXml(const FolderItem& file) const
{
    if (const auto failure = AtomicFile::WriteWhole(file.Path(), ToXmlText()))
        throw IOException(failure->text, failure->error);
}

XmlNode XmlDocument::Root() const
{
    return XmlNode(document_, pugi::xpath_node(document_->root()));
}

XmlNode XmlDocument::DocumentElement() const
{
    return XmlNode(document_, pugi::xpath_node(document_->document_element()));
}
