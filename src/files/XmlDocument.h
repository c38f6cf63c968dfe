#pragma once

#include "files/XmlNode.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <memory>

// An XML document: parsed from a text or a file, or built node by node, and written out.
// Parsing never reads anything but the given bytes: document types are skipped, no external
// entity or DTD is fetched, and only the predefined and numeric character references are
// expanded (any other entity reference stays as it was written).
class XmlDocument {
public:
    XmlDocument();

    // Replaces the contents by the parsed text or file. On failure the document is left empty,
    // LastError holds the parser's status code and XmlException is raised.
    void LoadXml(const QByteArray& text);
    void LoadXml(const FolderItem& file);
    // The same as LoadXml(text), parsing inside the given bytes instead of a copy of them: the
    // document keeps them, and they no longer hold the text as it was written (a caller that
    // needs the original after a failure keeps its own way back to it).
    void LoadXmlInPlace(QByteArray text);

    // The document as XML text, UTF-8 with an XML declaration.
    QByteArray ToXmlText() const;
    // Writes ToXmlText() in place of the file, atomically; raises IOException, leaving the file
    // as it was, when that fails.
    void SaveXml(const FolderItem& file) const;

    // The status code of the last load: 0 after success, else the XML library's own number.
    int LastError() const { return lastError_; }
    // After a failed parse: the byte offset in the text where the parser stopped, and its
    // explanation; -1 and the empty text after success or when the file could not be read.
    qint64 LastErrorOffset() const { return lastErrorOffset_; }
    const QString& LastErrorDescription() const { return lastErrorDescription_; }

    // The document node; its children are the document's top-level nodes.
    XmlNode Root() const;
    int ChildCount() const { return Root().ChildCount(); }
    XmlNode FirstChild() const { return Root().FirstChild(); }
    // The root element, whatever comments and processing instructions come before it; a null
    // node for a document without one.
    XmlNode DocumentElement() const;
    XmlNode AppendElement(const QByteArray& name) { return Root().AppendElement(name); }

private:
    void Parse(const QByteArray& bytes);
    void Adopt(const std::shared_ptr<XmlTree>& parsed, const pugi::xml_parse_result& result);
    [[noreturn]] void FailToRead(int status, const QString& why);

    std::shared_ptr<XmlTree> document_;
    int lastError_ = 0;
    qint64 lastErrorOffset_ = -1;
    QString lastErrorDescription_;
};
