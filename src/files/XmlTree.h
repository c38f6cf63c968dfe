#pragma once

#include <QByteArray>

#include <pugixml.hpp>

// A parsed XML tree and, when it was parsed inside them, the bytes it was parsed from. The
// parser then leaves every name and value of the tree in those bytes, terminated in place, so
// a reader can be handed a value that shares them instead of a copy of it (a level set's
// layouts are most of its file). Shared bytes stay as long as any value shares them.
class XmlTree : public pugi::xml_document {
public:
    XmlTree() = default;
    // The tree to be parsed inside source, by ParseInPlace.
    explicit XmlTree(QByteArray source) : source_(std::move(source)) {}

    pugi::xml_parse_result ParseInPlace(unsigned options);
    // A text of this tree as bytes: sharing the source when it lies there, a copy otherwise.
    QByteArray Bytes(const char* text) const;
    // Whether the text lies in the source. The parser overwrites such a text in place when it
    // is given a value no longer than it, so a writer must not set it: values read before
    // would change with it.
    bool Holds(const char* text) const;

private:
    QByteArray source_;
};

// Inline: readers ask for every value they read.
inline bool XmlTree::Holds(const char* text) const
{
    // The source's own terminating NUL is the last place a text can end.
    const char* begin = source_.constData();
    return !source_.isEmpty() && text >= begin && text <= begin + source_.size();
}

inline QByteArray XmlTree::Bytes(const char* text) const
{
    const qsizetype length = qstrlen(text);
    // A value the tree was given later, or one converted out of another encoding, lies
    // elsewhere and is copied.
    if (!Holds(text))
        return QByteArray(text, length);
    // The same allocation as the source, seen from the value's first byte to its terminating
    // NUL: writing to either copies first, as with any shared text.
    QByteArray shared = source_;
    QByteArray::DataPointer& view = shared.data_ptr();
    view.setBegin(const_cast<char*>(text));
    view.size = length;
    return shared;
}
