#include "files/XmlDocument.h"

#include "files/RegularFile.h"
#include "files/XmlByteWriter.h"
#include "platform/AtomicFile.h"
#include "platform/RuntimeException.h"

#include <QFile>

namespace {

// Comments and processing instructions are nodes of the tree, as the readers expect (a comment
// may come before the root element). A text of nothing but white space is kept when it is an
// element's only child, so "<note> </note>" keeps its blank; white space between elements is
// not a node. The XML declaration and the document type are not nodes.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;


}  // namespace

XmlDocument::XmlDocument() : document_(std::make_shared<pugi::xml_document>()) {}

void XmlDocument::Parse(const QByteArray& bytes)
{
    // A fresh document, so that nodes handed out before keep the old one alive unchanged.
    auto parsed = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result =
        parsed->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kParseOptions);
    lastError_ = static_cast<int>(result.status);
    lastErrorOffset_ = -1;
    lastErrorDescription_.clear();
    if (!result) {
        document_ = std::make_shared<pugi::xml_document>();
        lastErrorOffset_ = static_cast<qint64>(result.offset);
        lastErrorDescription_ = QString::fromUtf8(result.description());
        throw XmlException(QStringLiteral("%1 at offset %2").arg(lastErrorDescription_).arg(result.offset), lastError_);
    }
    document_ = std::move(parsed);
}

void XmlDocument::FailToRead(int status, const QString& why)
{
    document_ = std::make_shared<pugi::xml_document>();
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
    const std::optional<QByteArray> bytes = input.ReadAll();
    if (!bytes)
        FailToRead(pugi::status_io_error, input.ErrorText());
    Parse(*bytes);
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
