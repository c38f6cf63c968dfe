#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Percent encoding of texts stored in XML documents.
namespace UrlCoding {

// Every byte except letters, digits and "-._~" becomes %XX.
QByteArray Encode(const QByteArray& text);
// Every %XX becomes its byte and "+" stays as it is, exactly as QByteArray::fromPercentEncoding
// decodes: a percent sign among the last two characters stays, and one followed by other
// characters than hexadecimal digits takes them as digits all the same. The result is bytes,
// not necessarily valid UTF-8.
QByteArray Decode(QByteArrayView text);

}  // namespace UrlCoding
