#pragma once

#include <QByteArray>

// Replaces HTML character references in UTF-8 text by the characters they stand for: numeric
// references (&#65; &#x41;) and the named entities of HTML 4 for Latin-1, punctuation and
// symbols. Unknown names and malformed references stay as written.
QByteArray DecodeHtmlEntities(const QByteArray& text);
