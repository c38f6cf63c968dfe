#include "files/XmlTree.h"

pugi::xml_parse_result XmlTree::ParseInPlace(unsigned options)
{
    // data() makes the source this tree's own (it detaches a shared text once); afterwards the
    // source is only ever read, so that the values shared from it stay as the tree has them.
    // The parser is given the text with its terminating NUL, exactly the buffer it makes when
    // it copies.
    char* bytes = source_.data();
    return load_buffer_inplace(bytes, static_cast<size_t>(source_.size()) + 1, options);
}

bool XmlTree::Holds(const char* text) const
{
    // The source's own terminating NUL is the last place a text can end.
    const char* begin = source_.constData();
    return !source_.isEmpty() && text >= begin && text <= begin + source_.size();
}

QByteArray XmlTree::Bytes(const char* text) const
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
