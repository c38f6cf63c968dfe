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
