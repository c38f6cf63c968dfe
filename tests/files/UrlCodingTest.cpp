#include "files/UrlCoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Characters that make up escapes, good and malformed: digits and letters on both sides of
// the hexadecimal range, the percent sign itself, "+", a NUL and bytes above ASCII.
const QByteArray kAlphabet("%09afAFgG+z\x80\xff\0 ", 15);

// Every text of the given length over the alphabet, counted out like a number.
void ForEachText(int length, const std::function<void(const QByteArray&)>& visit)
{
    QByteArray text(length, kAlphabet[0]);
    std::vector<int> digits(std::size_t(length), 0);
    while (true) {
        visit(text);
        int position = 0;
        while (position < length && ++digits[std::size_t(position)] == kAlphabet.size()) {
            digits[std::size_t(position)] = 0;
            text[position] = kAlphabet[0];
            ++position;
        }
        if (position == length)
            return;
        text[position] = kAlphabet[digits[std::size_t(position)]];
    }
}

}  // namespace

TEST(UrlCoding, DecodingGivesTheLibrarysBytesForEveryShortText)
{
    for (int length = 0; length <= 4; ++length) {
        ForEachText(length, [](const QByteArray& text) {
            ASSERT_EQ(UrlCoding::Decode(text), QByteArray::fromPercentEncoding(text)) << text.toHex().toStdString();
        });
    }
}

TEST(UrlCoding, DecodingGivesTheLibrarysBytesForLongTexts)
{
    std::mt19937 random(20261227);
    std::uniform_int_distribution<int> pick(0, int(kAlphabet.size()) - 1);
    for (int round = 0; round < 2000; ++round) {
        QByteArray text;
        for (int i = 0, length = 5 + round % 60; i < length; ++i)
            text += kAlphabet[pick(random)];
        ASSERT_EQ(UrlCoding::Decode(text), QByteArray::fromPercentEncoding(text)) << text.toHex().toStdString();
    }
    EXPECT_EQ(UrlCoding::Decode("Level%201%3A%20snow%20%26%20ice"), "Level 1: snow & ice");
    EXPECT_EQ(UrlCoding::Decode(UrlCoding::Encode("caf\xC3\xA9 & more")), "caf\xC3\xA9 & more");
}
