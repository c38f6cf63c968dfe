#include "files/XMLData.h"

#include "common/GlobalMethods.h"
#include "files/EncodedText.h"
#include "files/HtmlEntities.h"
#include "files/UrlCoding.h"
#include "platform/DateSeconds.h"

#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c, int base)
{
    if (base == 16)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return c >= '0' && c < static_cast<char>('0' + base);
}

// The number a text begins with (leading blanks skipped; decimal with fraction and exponent,
// or &h, &o and &b whole numbers); 0 when it begins with none.
double Val(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i + 1 < text.size() && text[i] == '&') {
        const char kind = static_cast<char>(text[i + 1] | 0x20);
        const int base = kind == 'h' ? 16 : kind == 'o' ? 8 : kind == 'b' ? 2 : 0;
        if (base != 0) {
            double value = 0;
            for (qsizetype j = i + 2; j < text.size() && IsDigit(text[j], base); ++j)
                value = value * base + QByteArray(1, text[j]).toInt(nullptr, 16);
            return value;
        }
    }
    const qsizetype start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && IsDigit(text[i], 10))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i], 10))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j], 10)) {
            while (j < text.size() && IsDigit(text[j], 10))
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0;  // overflow gives not ok: no usable number
}

// The fraction dropped toward zero, held inside the type's range (a number beyond it cannot
// come from any file the program writes).
std::int32_t ToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

// Whole numbers wrap into 32 bits, as a negative colour number does.
std::uint32_t ToUInt32(double value)
{
    if (std::isnan(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(value)));
}

QByteArray UrlDecoded(const QByteArray& text, bool decoderChoice)
{
    return decoderChoice ? UrlCoding::Decode(text) : UrlCoding::DecodeToUtf8(text);
}

// The text a node stands for in a list: an attribute's value, or the value of an element's
// first child; nullopt for an empty element and any other node.
std::optional<QByteArray> TextOf(const XmlNode& node)
{
    if (node.IsAttribute())
        return node.Value();
    if (node.IsElement() && node.ChildCount() > 0)
        return node.FirstChild().Value();
    return std::nullopt;
}

}  // namespace

XMLData::XMLData(XmlNode node) : private_node(std::move(node)) {}

QByteArray XMLData::GetVariable(const QString& path, bool& found) const
{
    found = false;
    if (!Exists())
        return {};
    const XmlNodeList nodes = private_node.Xql(path);
    if (nodes.empty())
        return {};
    std::optional<QByteArray> text = TextOf(nodes.front());
    found = text.has_value();
    return text.value_or(QByteArray());
}

QByteArray XMLData::GetRawString(const QString& path, const QByteArray& defaultValue) const
{
    bool found = false;
    QByteArray text = GetVariable(path, found);
    return found ? text : defaultValue;
}

std::int32_t XMLData::GetInteger(const QString& path, std::int32_t defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    return found ? ToInt32(Val(text)) : defaultValue;
}

double XMLData::GetDouble(const QString& path, double defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    return found ? Val(text) : defaultValue;
}

bool XMLData::GetBoolean(const QString& path, bool defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    return found ? GlobalMethods::CBool(QString::fromUtf8(text)) : defaultValue;
}

QByteArray XMLData::GetURLDecodedString(const QString& path, const QByteArray& defaultValue, bool decoderChoice) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    return found ? UrlDecoded(text, decoderChoice) : defaultValue;
}

XmlNode XMLData::GetNode(const QString& path) const
{
    if (!Exists())
        return {};
    if (path.isEmpty())
        return private_node;
    const XmlNodeList nodes = private_node.Xql(path);
    return nodes.empty() ? XmlNode() : nodes.front();
}

QColor XMLData::GetColor(const QString& path, const QColor& defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    if (!found)
        return defaultValue;
    const std::uint32_t value = ToUInt32(Val(text));
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

bool XMLData::Exists() const
{
    return !private_node.IsNull();
}

QByteArrayList XMLData::GetArray(const QString& path, const QString& childName, bool decode, bool decoderChoice) const
{
    QByteArrayList texts;
    const XmlNode holder = GetNode(path);
    if (holder.IsNull())
        return texts;
    for (XmlNode child = holder.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.IsElement() && child.ChildCount() > 0 &&
            QString::fromUtf8(child.Name()).compare(childName, Qt::CaseInsensitive) == 0) {
            const QByteArray text = child.FirstChild().Value();
            texts.append(decode ? UrlDecoded(text, decoderChoice) : text);
        }
    }
    return texts;
}

QDateTime XMLData::GetDate(const QString& path, const QDateTime& defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    if (!found)
        return defaultValue;
    const double seconds = Val(text);
    if (std::isnan(seconds) || std::fabs(seconds) > 1.0e15)
        return DateSeconds::FromTotalSeconds(0);
    return DateSeconds::FromTotalSeconds(static_cast<std::int64_t>(std::trunc(seconds)));
}

QByteArray XMLData::ToString() const
{
    return private_node.ToString();
}

bool XMLData::HasValue(const QString& path) const
{
    return Exists() && !private_node.Xql(path).empty();
}

QByteArrayList XMLData::GetRawStrings(const QString& path) const
{
    QByteArrayList texts;
    if (!Exists())
        return texts;
    for (const XmlNode& node : private_node.Xql(path)) {
        if (std::optional<QByteArray> text = TextOf(node))
            texts.append(*text);
    }
    return texts;
}

QByteArray XMLData::GetAttribute(const QString& name, const QByteArray& defaultValue) const
{
    if (!Exists())
        return defaultValue;
    const std::optional<QByteArray> value = private_node.GetAttribute(name.toUtf8());
    return value && !value->isEmpty() ? *value : defaultValue;
}

QByteArray XMLData::GetElementName() const
{
    return private_node.Name();
}

QByteArray XMLData::GetHTMLDecodedString(const QString& path, const QByteArray& defaultValue) const
{
    bool found = false;
    const QByteArray text = GetVariable(path, found);
    return found ? Utf8Repaired(DecodeHtmlEntities(text)) : defaultValue;
}

XMLData XMLData::GetXMLData(const QString& path) const
{
    return XMLData(GetNode(path));
}
