/*
 * Pins down how text and QVariants turn into numbers, strings and booleans, each result given by a
 * literal. The tests share no state, so cases can be added or reordered freely.
 */
#include "platform/VariantConversion.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(VariantConversion, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number: "5-3" gives 5, and
    // "1e" gives 1 because an exponent without digits is left out. Text with no number at its
    // front gives 0.
    const std::pair<const char*, double> cases[] = {
        {"", 0},        {"abc", 0},      {"12", 12},     {"  12abc", 12}, {"-7", -7},    {"+3", 3},
        {"2.5x", 2.5},  {".5", 0.5},     {"1e3", 1000},  {"1e", 1},       {"-", 0},      {"5-3", 5},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(VariantConversion::Val(QString::fromLatin1(text)), expected) << text;
    EXPECT_TRUE(VariantConversion::IsNumeric(" 0.0 "));
    EXPECT_TRUE(VariantConversion::IsNumeric("-0"));
    // Val takes 12 from this text, but IsNumeric wants the whole text to be a number.
    EXPECT_FALSE(VariantConversion::IsNumeric("12abc"));
    EXPECT_FALSE(VariantConversion::IsNumeric(""));
}

TEST(VariantConversion, ValuesReadAsOtherTypes)
{
    EXPECT_EQ(VariantConversion::DoubleToInt32(2.9), 2);
    EXPECT_EQ(VariantConversion::DoubleToInt32(-2.9), -2);
    // Out of range the result stops at 2147483647; a plain cast of 1e12 would be undefined
    // behaviour.
    EXPECT_EQ(VariantConversion::DoubleToInt32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(VariantConversion::DoubleToInt32(std::numeric_limits<double>::quiet_NaN()), 0);

    EXPECT_EQ(VariantConversion::ToString(QVariant()), "");
    EXPECT_EQ(VariantConversion::ToString(true), "True");
    EXPECT_EQ(VariantConversion::ToString(42), "42");
    EXPECT_EQ(VariantConversion::ToString(2.5), "2.5");
    EXPECT_EQ(VariantConversion::ToString(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))), "2001-02-03 04:05:06");

    EXPECT_EQ(VariantConversion::ToInt32(QString("77 points")), 77);
    EXPECT_EQ(VariantConversion::ToInt32(true), 1);
    EXPECT_EQ(VariantConversion::ToInt32(9.99), 9);
    EXPECT_EQ(VariantConversion::ToInt32(QVariant()), 0);

    EXPECT_EQ(VariantConversion::ToDouble(QString("1.5kg")), 1.5);
    EXPECT_EQ(VariantConversion::ToDouble(60), 60.0);

    EXPECT_TRUE(VariantConversion::ToBoolean(QString("TRUE")));
    EXPECT_TRUE(VariantConversion::ToBoolean(QString("3")));
    // Neither the word true nor a leading number, so it reads as false.
    EXPECT_FALSE(VariantConversion::ToBoolean(QString("yes please")));
    EXPECT_FALSE(VariantConversion::ToBoolean(0));
    EXPECT_TRUE(VariantConversion::ToBoolean(0.5));
}

}  // namespace
