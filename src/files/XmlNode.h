#pragma once

#include "files/XmlTree.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <pugixml.hpp>

class XmlNode;
using XmlNodeList = std::vector<XmlNode>;

// One node of an XML document (element, text, CDATA, comment, processing instruction, the
// document itself) or one attribute. A node keeps its document alive: copies share it, and the
// document goes when the last node over it goes. A default-constructed node is no node.
// Names and values are the document's text as UTF-8 bytes, exactly as parsed.
class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<XmlTree> document, pugi::xpath_node node);

    bool IsNull() const { return kind_ == Kind::None; }
    explicit operator bool() const { return !IsNull(); }
    bool IsAttribute() const { return kind_ == Kind::Attribute; }
    bool IsElement() const;

    // An element's or attribute's name; empty for text and the document.
    QByteArray Name() const;
    // Whether Name() compares equal to name with letter case ignored, as QString compares
    // them; plain ASCII names are compared without a copy.
    bool HasNameIgnoringCase(const QString& name) const;
    // The text of a text, CDATA, comment or processing-instruction node, an attribute's value;
    // empty for an element.
    QByteArray Value() const;

    int ChildCount() const;
    // The child at a zero-based index; no node when out of range.
    XmlNode Child(int index) const;
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;

    // The children in document order, for a range-for: the node the loop is given is reused
    // for each child, so walking makes no new node over the document for each one.
    class ChildIterator;
    class ChildRange;
    ChildRange Children() const;

    // The nodes an XPath query selects with this node as its context node, in document order.
    // The empty query selects nothing; a malformed one raises XmlException.
    XmlNodeList Xql(const QString& query) const;
    // The first node Xql gives for the query, or no node; the same answer without the list.
    XmlNode FirstXql(const QString& query) const;
    // The same node as a bare handle, for a reader that looks at it at once while this node
    // keeps the document alive: no node over the document is made for it.
    pugi::xpath_node FirstXqlHandle(const QString& query) const;
    // The text that first node stands for, inside the document (valid while the document
    // lives): an attribute's value or the value of an element's first child; null when the
    // query selects nothing, an empty element or another kind of node.
    const char* FirstXqlText(const QString& query) const;
    // The text this node stands for in such a list, the same way.
    const char* ListText() const;
    // What FirstXqlText gives for each of several queries of one child name, found in one walk
    // of the children instead of one walk per name: texts[i] for names[i], each a plain element
    // name (as "note" is) compared byte for byte. For a reader that asks the same few names of
    // every record. names and texts are of one size, at most kMaxChildTexts.
    static constexpr size_t kMaxChildTexts = 32;
    void FirstChildTexts(std::span<const char* const> names, std::span<const char*> texts) const;

    // This element's own attribute of that name; nullopt when it has none.
    std::optional<QByteArray> GetAttribute(const QByteArray& name) const;
    void SetAttribute(const QByteArray& name, const QByteArray& value);

    // The node as XML text (an attribute as name="value").
    QByteArray ToString() const;

    // New last children of this node (an element or the document).
    XmlNode AppendElement(const QByteArray& name);
    XmlNode AppendText(const QByteArray& value);

    const std::shared_ptr<XmlTree>& OwnerDocument() const { return document_; }
    pugi::xpath_node Handle() const;

    bool operator==(const XmlNode& other) const { return node_ == other.node_ && attribute_ == other.attribute_; }

private:
    // What the handle holds, read once: readers ask it of every node they pass.
    enum class Kind : unsigned char { None, Node, Attribute };

    std::shared_ptr<XmlTree> document_;
    // The node itself, or an attribute and the element that has it: the parts of the XPath
    // handle kept apart, so that readers reach the node without a call into the library.
    pugi::xml_node node_;
    pugi::xml_attribute attribute_;
    Kind kind_ = Kind::None;
};

class XmlNode::ChildIterator {
public:
    explicit ChildIterator(XmlNode node) : node_(std::move(node)) {}
    const XmlNode& operator*() const { return node_; }
    const XmlNode* operator->() const { return &node_; }
    ChildIterator& operator++()
    {
        node_.node_ = node_.node_.next_sibling();
        if (!node_.node_)
            node_.kind_ = Kind::None;
        return *this;
    }
    // Only the end is compared with: the walk is over when its node is no node.
    bool operator!=(const ChildIterator& end) const { return node_.IsNull() != end.node_.IsNull(); }

private:
    XmlNode node_;
};

class XmlNode::ChildRange {
public:
    explicit ChildRange(XmlNode first) : first_(std::move(first)) {}
    ChildIterator begin() const { return ChildIterator(first_); }
    ChildIterator end() const { return ChildIterator(XmlNode()); }

private:
    XmlNode first_;
};

inline XmlNode::ChildRange XmlNode::Children() const
{
    return ChildRange(FirstChild());
}
