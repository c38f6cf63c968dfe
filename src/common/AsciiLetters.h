#pragma once

// Letter case of plain ASCII, for the comparisons that take a quick way when both sides are
// ASCII and go through full Unicode case folding otherwise: on ASCII the two agree.
namespace AsciiLetters {

constexpr char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

}  // namespace AsciiLetters
