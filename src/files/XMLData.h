#pragma once

#include "files/XmlNode.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QColor>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

class SmartFolderItemZRQ;

// Typed reading of what lies below one XML node. A path is an XPath query run with the wrapped
// node as its context (the program passes child element names); the getters look at the first
// node it selects and give the caller's default when it selects nothing usable. An XMLData over
// no node is valid and answers every question with the default or an empty result. Texts come
// back as the document's UTF-8 bytes, unchanged.
class XMLData {
public:
    explicit XMLData(XmlNode node = {});

    QByteArray GetRawString(const QString& path, const QByteArray& defaultValue) const;
    std::int32_t GetInteger(const QString& path, std::int32_t defaultValue) const;
    double GetDouble(const QString& path, double defaultValue) const;
    bool GetBoolean(const QString& path, bool defaultValue) const;
    // Percent-decoded: decoderChoice true decodes only; false also makes the text valid UTF-8.
    QByteArray GetURLDecodedString(const QString& path, const QByteArray& defaultValue, bool decoderChoice) const;
    // An empty path gives the wrapped node itself.
    XmlNode GetNode(const QString& path) const;
    // The text's number as 0xRRGGBB.
    QColor GetColor(const QString& path, const QColor& defaultValue) const;
    bool Exists() const;
    // The texts of the children named childName (letter case ignored) of the node at path, in
    // document order; children without content are skipped.
    QByteArrayList GetArray(const QString& path, const QString& childName, bool decode, bool decoderChoice) const;
    // The text's number as seconds since 1904-01-01 in local time.
    QDateTime GetDate(const QString& path, const QDateTime& defaultValue) const;
    QByteArray ToString() const;
    // True when the query selects any node at all (an empty element counts).
    bool HasValue(const QString& path) const;
    // The texts of every node the query selects, in document order.
    QByteArrayList GetRawStrings(const QString& path) const;
    // The wrapped element's own attribute; the default when it is absent or empty.
    QByteArray GetAttribute(const QString& name, const QByteArray& defaultValue) const;
    QByteArray GetElementName() const;
    QByteArray GetHTMLDecodedString(const QString& path, const QByteArray& defaultValue) const;
    // Several one-name reads at once, for readers that ask the same few names of every record
    // (a level's "enemies", "layout" and "note"): texts[i] is given the text that GetRawString
    // and GetURLDecodedString find for the path names[i], a plain child element name, or null
    // where they give their default. One walk of the wrapped node's children instead of one per
    // name. The texts lie inside the document, valid while this XMLData lives; RawText and
    // URLDecodedText make of one exactly what those two getters make of it.
    void FindChildTexts(std::span<const char* const> names, std::span<const char*> texts) const;
    QByteArray RawText(const char* text, const QByteArray& defaultValue) const;
    QByteArray URLDecodedText(const char* text, const QByteArray& defaultValue, bool decoderChoice) const;
    // The same bytes written into decoded, for a reader that decodes a text of every record and
    // keeps none of them as bytes: decoded's own buffer serves them all, where a text of its own
    // would be made for each.
    void URLDecodedTextInto(const char* text, const QByteArray& defaultValue, bool decoderChoice,
                            QByteArray& decoded) const;
    // Never "nil": over no node when the query selects none.
    XMLData GetXMLData(const QString& path) const;
    // The file that the file-location record held by the path's value leads to (the value is
    // percent-decoded first); nullopt for an empty record; the default when nothing is found.
    FolderItemRef GetFile(const QString& path, const FolderItemRef& defaultValue) const;
    // A reference made from that record; nullptr for an empty one; the default when nothing is
    // found.
    std::shared_ptr<SmartFolderItemZRQ> GetSmartFile(const QString& path,
                                                     const std::shared_ptr<SmartFolderItemZRQ>& defaultValue) const;

private:
    // The text of the first node the path selects, inside the document; null when none.
    const char* TextAt(const QString& path) const;
    QByteArray GetVariable(const QString& path, bool& found) const;

    XmlNode private_node;
};
