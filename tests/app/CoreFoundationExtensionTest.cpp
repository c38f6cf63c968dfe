/*
 * Pins down how property list values turn into booleans, numbers, text and dates, and how whole
 * dictionaries pass between QVariantMap and the stored form. The first three tests call the
 * converters directly; the last two go through CorePreferences, first in both directions and then
 * from hand-built stored values. A value with no sensible conversion gives false, 0, empty text or
 * no date, and a message appears when the caller asks for one. The tests build their values in
 * memory and share no data with each other.
 */
#include "PreferenceTestSupport.h"

#include "common/CoreFoundationExtension.h"
#include "common/CorePreferences.h"
#include "platform/PropertyListValue.h"
#include "platform/RuntimeException.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using CoreFoundationExtension::ToBooleanZRQ;
using CoreFoundationExtension::ToDoubleZRQ;
using CoreFoundationExtension::ToStringZRQ;
using V = PropertyListValue;

// Wraps one value in an array within a single expression, so that an array can stand in a table
// row or initialise a const.
PropertyListValue ArrayOf(PropertyListValue element)
{
    PropertyListValue a = V::EmptyArray();
    a.Append(std::move(element));
    return a;
}

TEST(CoreFoundationExtension, ScalarConversions)
{
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 14, 15), Qt::UTC);
    struct Case {
        const char* name;
        PropertyListValue value;
        bool boolean;
        double number;
        QString text;
    };
    // The three readings of a string are independent. "yes" and "abc" are true although their
    // number is 0, while "0.0" and "-0" are false because of their value. "12abc" gives 12, the
    // number it begins with, and is true.
    const Case cases[] = {
        {"string off", V::FromString("off"), false, 0, "off"},
        {"string No", V::FromString("No"), false, 0, "No"},
        {"string FALSE", V::FromString("FALSE"), false, 0, "FALSE"},
        {"empty string", V::FromString(""), false, 0, ""},
        {"string 0.0", V::FromString("0.0"), false, 0, "0.0"},
        {"string -0", V::FromString("-0"), false, 0, "-0"},
        {"string yes", V::FromString("yes"), true, 0, "yes"},
        {"string abc", V::FromString("abc"), true, 0, "abc"},
        {"string 12abc", V::FromString("12abc"), true, 12, "12abc"},
        {"string -2.5", V::FromString("-2.5"), true, -2.5, "-2.5"},
        {"integer 0", V::FromInteger(0), false, 0, "0"},
        {"integer -7", V::FromInteger(-7), true, -7, "-7"},
        {"real 0", V::FromReal(0.0), false, 0, "0"},
        {"real 2.50", V::FromReal(2.5), true, 2.5, "2.5"},
        {"real 1234.5", V::FromReal(1234.5), true, 1234.5, "1234.5"},
        {"whole real", V::FromReal(60.0), true, 60, "60"},
        {"true", V::FromBoolean(true), true, 1, "Yes"},
        {"false", V::FromBoolean(false), false, 0, "No"},
        {"date", V::FromDate(moment), false, 0, "2024-02-29 13:14:15"},
        {"data", V::FromData(QByteArray("\x0a\xff", 2)), false, 0, "0A FF"},
        {"empty data", V::FromData(QByteArray()), false, 0, ""},
        {"array", ArrayOf(V::FromString("x")), false, 0, ""},
        {"dictionary", V::EmptyDictionary(), false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is false here, so an array or a dictionary must fall back to false, 0
        // and empty text without asking for a message.
        EXPECT_EQ(ToBooleanZRQ(c.value, "", false), c.boolean);
        EXPECT_EQ(ToDoubleZRQ(c.value, "", false), c.number);
        EXPECT_EQ(ToStringZRQ(c.value, "", false, false), c.text);
    }
    // The fourth argument of ToStringZRQ chooses what a container reads as: empty text in the
    // table above, the type name in brackets here.
    EXPECT_EQ(ToStringZRQ(V::EmptyArray(), "", false, true), "[CFArray]");
    EXPECT_EQ(ToStringZRQ(V::EmptyDictionary(), "", false, true), "[CFDictionary]");
}

TEST(CoreFoundationExtension, DatesAreReadFromTheirCalendarFields)
{
    // Neither nil nor text that looks like a date gives a date. The text is not parsed; the value
    // itself has to be a date.
    EXPECT_FALSE(CoreFoundationExtension::ToLumoDateZRQ(V()).has_value());
    EXPECT_FALSE(CoreFoundationExtension::ToLumoDateZRQ(V::FromString("2024-01-01")).has_value());
    const auto date = CoreFoundationExtension::ToLumoDateZRQ(
        V::FromDate(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15), Qt::UTC)));
    ASSERT_TRUE(date.has_value());
    // Date and time are compared field by field, so 13:14:15 in UTC must come out as 13:14:15
    // whatever the time zone of the machine.
    EXPECT_EQ(date->date(), QDate(2024, 2, 29));
    EXPECT_EQ(date->time(), QTime(13, 14, 15));
}

TEST(CoreFoundationExtension, DiagnosticsOnlyOnRequest)
{
    // Collects the messages meant for the user, which lets the test count them and read their
    // text.
    PreferenceFolders folders;
    const PropertyListValue array = ArrayOf(V::FromInteger(1));
    EXPECT_FALSE(ToBooleanZRQ(array, "Flag", false));
    EXPECT_TRUE(folders.Messages().isEmpty());

    EXPECT_FALSE(ToBooleanZRQ(array, "Flag", true));
    EXPECT_EQ(ToDoubleZRQ(array, "", true), 0.0);
    // The bracketed type name is returned and the failure is still reported, so this call adds the
    // third message.
    EXPECT_EQ(ToStringZRQ(array, "Flag", true, true), "[CFArray]");
    ASSERT_EQ(folders.Messages().size(), 3);
    const QStringList lines = folders.Messages()[0].split('\n');
    // The XML dump spans several lines of its own, hence a lower bound and not an exact count.
    // Stopping here keeps the indexes below in range.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "Failed to convert the CFObject \"Flag\" into a boolean");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Type: CFArray");
    EXPECT_TRUE(lines[3].startsWith("Type ID: "));
    EXPECT_TRUE(lines[4].startsWith("XML: <?xml"));
    EXPECT_TRUE(folders.Messages()[1].startsWith("CFObjectMBS.ToDoubleZRQ() was not able to convert an object to a double.\n"));
    EXPECT_TRUE(folders.Messages()[2].startsWith("CFObjectMBS.ToStringZRQ() was not able to convert an object to a string.\n"));
}

TEST(CoreFoundationExtension, DictionariesRoundTripWithTheirTypeRules)
{
    const QDateTime moment(QDate(2020, 1, 2), QTime(3, 4, 5));
    // One entry for each type rule. The whole number 2.0 and the float 1.5 show whether the kind
    // of number survives, and 5000000000 is above 2147483647, the largest 32-bit integer.
    const QVariantMap original{
        {"int", 7},
        {"double", 2.0},
        {"single", QVariant::fromValue(1.5f)},
        {"bool", true},
        {"text", "hello"},
        {"empty", ""},
        {"date", moment},
        {"long", QVariant::fromValue<qlonglong>(5000000000LL)},
        {"nested", QVariantMap{{"deep", QVariantMap{{"x", -1}}}}},
        {"list", QVariantList{QVariantMap{{"a", 1}}, QVariantMap{{"b", 2}}}},
    };
    const PropertyListValue stored = CorePreferences::LumoDictToCFDict(original);
    EXPECT_EQ(stored.ValueFor("int"), V::FromInteger(7));
    // 2.0 must stay a real. If it were stored as the integer 2, it would come back as an int and
    // the type check below would fail.
    EXPECT_EQ(stored.ValueFor("double"), V::FromReal(2.0));
    EXPECT_FALSE(stored.HasKey("empty"));
    const QVariantMap back = CorePreferences::LumoDictFromCFDict(stored);
    EXPECT_EQ(back.value("int").typeId(), QMetaType::Int);
    EXPECT_EQ(back.value("int"), QVariant(7));
    EXPECT_EQ(back.value("double").typeId(), QMetaType::Double);
    // A float comes back as a double. 1.5 is exact in both types, so the comparison needs no
    // tolerance.
    EXPECT_EQ(back.value("single").typeId(), QMetaType::Double);
    EXPECT_EQ(back.value("single").toDouble(), 1.5);
    EXPECT_EQ(back.value("bool"), QVariant(true));
    EXPECT_EQ(back.value("text"), QVariant("hello"));
    EXPECT_FALSE(back.contains("empty"));
    // Dates and 64-bit integers do not keep their type on this way: both come back as text.
    EXPECT_EQ(back.value("date"), QVariant("2020-01-02 03:04:05"));
    EXPECT_EQ(back.value("long"), QVariant("5000000000"));
    EXPECT_EQ(back.value("nested").toMap().value("deep").toMap().value("x"), QVariant(-1));
    const QVariantList list = back.value("list").toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].toMap().value("b"), QVariant(2));

    // A list may hold dictionaries, as "list" above does. A list of plain integers is refused with
    // an exception and not silently dropped.
    EXPECT_THROW(CorePreferences::LumoDictToCFDict(QVariantMap{{"bad", QVariantList{1, 2}}}), TypeMismatchException);
}

TEST(CoreFoundationExtension, StoredDictionariesReadDataAsHexAndDropOtherArrayElements)
{
    PropertyListValue d = V::EmptyDictionary();
    d.Set("data", V::FromData(QByteArray("\x01\xab", 2)));
    PropertyListValue mixed = V::EmptyArray();
    // The text and the integer 9 stand before and between the two dictionaries, so the test sees
    // both that they are dropped and that the order of the rest is kept.
    mixed.Append(V::FromString("skip"));
    PropertyListValue first = V::EmptyDictionary();
    first.Set("n", V::FromInteger(1));
    mixed.Append(first);
    mixed.Append(V::FromInteger(9));
    PropertyListValue second = V::EmptyDictionary();
    second.Set("n", V::FromInteger(2));
    mixed.Append(second);
    d.Set("mixed", mixed);
    d.Set("when", V::FromDate(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC)));
    const QVariantMap read = CorePreferences::LumoDictFromCFDict(d);
    EXPECT_EQ(read.value("data"), QVariant("01 AB"));
    const QVariantList elements = read.value("mixed").toList();
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0].toMap().value("n"), QVariant(1));
    EXPECT_EQ(elements[1].toMap().value("n"), QVariant(2));
    // A value stored as a real date comes back as a date, unlike the one written from a map in the
    // test above. The expected value is in local time: the calendar fields 5:06:07 are kept, not
    // the UTC instant.
    EXPECT_EQ(read.value("when").toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
}

}  // namespace
