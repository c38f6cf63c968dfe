#pragma once

#include <QString>
#include <cstdint>

// Texts for the error codes of the program's HTTP socket, in the message-box form: a title
// line that names the error and its code, a blank line, an explanation.
namespace ErrorCodeHandler {

// The empty text for the codes that carry no text of their own (101, 102, 104); "Unknown
// Socket Error" with the code for every code the socket layer does not name.
QString GetSocketErrorMsg(std::int32_t code);

// Everything up to the first line end of a text, or all of it when it has none.
QString FirstLine(const QString& text);

}  // namespace ErrorCodeHandler
