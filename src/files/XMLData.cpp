#include "files/XMLData.h"

#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
#include "files/HtmlEntities.h"
#include "files/UrlCoding.h"
#include "platform/DateSeconds.h"
#include "platform/VariantConversion.h"

#include <cmath>
#include <limits>

namespace {

// Whole numbers wrap into 32 bits, as a negative colour number does.
double Val(const QByteArray& text)
{
    return VariantConversion::Val(QString::fromUtf8(text));
}

std::uint32_t ToUInt32(double value)
{
    if (std::isnan(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(value)));
}

// The percent-decoded bytes when the text routine would give them back unchanged: the text
// and its decoding both valid UTF-8, without NUL characters and without a leading byte-order
// mark (which the text routine drops). Saves the round trips through QString for every note.
std::optional<QByteArray> PlainPercentDecoded(const QByteArray& text)
{
    const auto plain = [](const QByteArray& bytes) {
        return !bytes.contains('\0') && !bytes.startsWith("\xEF\xBB\xBF") && QByteArrayView(bytes).isValidUtf8();
    };
    if (!plain(text))
        return std::nullopt;
    QByteArray decoded = QByteArray::fromPercentEncoding(text);
    if (!plain(decoded))
        return std::nullopt;
    return decoded;
}

QByteArray UrlDecoded(const QByteArray& text, bool decoderChoice)
{
    if (decoderChoice)
        return UrlCoding::Decode(text);
    if (std::optional<QByteArray> plain = PlainPercentDecoded(text))
        return *plain;
    return UniversalExtension::DecodingFromURLZRQ(QString::fromUtf8(text)).toUtf8();
}

// The text a node stands for in a list: an attribute's value, or the value of an element's
// first child; nullopt for an empty element and any other node.
std::optional<QByteArray> TextOf(const pugi::xpath_node& node)
{
    if (const pugi::xml_attribute attribute = node.attribute())
        return QByteArray(attribute.value());
    const pugi::xml_node element = node.node();
    if (element.type() == pugi::node_element) {
        if (const pugi::xml_node first = element.first_child())
            return QByteArray(first.value());
    }
    return std::nullopt;
}

}  // namespace

XMLData::XMLData(XmlNode node) : private_node(std::move(node)) {}

QByteArray XMLData::GetVariable(const QString& path, bool& found) const
{
    found = false;
    if (!Exists())
        return {};
    const pugi::xpath_node first = private_node.FirstXqlHandle(path);
    if (!first)
        return {};
    std::optional<QByteArray> text = TextOf(first);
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
    return found ? VariantConversion::DoubleToInt32(Val(text)) : defaultValue;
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
    return private_node.FirstXql(path);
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
    return Exists() && !private_node.FirstXql(path).IsNull();
}

QByteArrayList XMLData::GetRawStrings(const QString& path) const
{
    QByteArrayList texts;
    if (!Exists())
        return texts;
    for (const XmlNode& node : private_node.Xql(path)) {
        if (std::optional<QByteArray> text = TextOf(node.Handle()))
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
    return found ? UniversalExtension::EnsureUTF8EncodingZRQ(DecodeHtmlEntities(text)).toUtf8() : defaultValue;
}

XMLData XMLData::GetXMLData(const QString& path) const
{
    return XMLData(GetNode(path));
}
