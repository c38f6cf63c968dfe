#pragma once

#include <QByteArray>

// Percent encoding of texts stored in XML documents.
namespace UrlCoding {

// Every byte except letters, digits and "-._~" becomes %XX.
QByteArray Encode(const QByteArray& text);
// Every %XX becomes its byte; "+" and malformed escapes stay as they are. The result is bytes,
// not necessarily valid UTF-8.
QByteArray Decode(const QByteArray& text);

}  // namespace UrlCoding
