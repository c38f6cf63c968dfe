#pragma once

// The encoding a run of bytes is declared to be in; None when nobody has said.
enum class TextEncoding { None, UTF8, UTF16LE, UTF16BE, UTF16, SystemDefault };
