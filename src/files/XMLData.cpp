#include "files/XMLData.h"

#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
#include "files/HtmlEntities.h"
#include "files/UrlCoding.h"
#include "platform/DateSeconds.h"
#include "platform/VariantConversion.h"

#include <algorithm>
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
std::optional<QByteArray> PlainPercentDecoded(QByteArrayView text)
{
    // Plain ASCII without NUL (most notes) passes at a glance; other text is looked at closely.
    const auto plain = [](QByteArrayView bytes) {
        return std::all_of(bytes.begin(), bytes.end(),
                           [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; }) ||
               (!bytes.contains('\0') && !bytes.startsWith("\xEF\xBB\xBF") && bytes.isValidUtf8());
    };
    if (!plain(text))
        return std::nullopt;
    QByteArray decoded = UrlCoding::Decode(text);
    if (!plain(decoded))
        return std::nullopt;
    return decoded;
}

// The hexadecimal digit's value as the decoder reads it: any other character stands for itself.
int EscapeDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return c;
}

// The common case of PlainPercentDecoded in one pass: a text of ASCII without NUL whose
// decoding is too. Decodes as UrlCoding::Decode does; nullopt as soon as a byte of the text or
// of its decoding is not plain ASCII, for the closer look.
std::optional<QByteArray> AsciiPercentDecoded(QByteArrayView text)
{
    const auto plain = [](unsigned char c) { return c != 0 && c < 0x80; };
    const qsizetype size = text.size();
    if (size == 0)
        return UrlCoding::Decode(text);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    QByteArray decoded(size, Qt::Uninitialized);
    char* out = decoded.data();
    for (qsizetype i = 0; i < size; ++i) {
        if (!plain(in[i]))
            return std::nullopt;
        // A percent sign with fewer than two characters after it stays as it is.
        if (in[i] == '%' && i + 2 < size) {
            if (!plain(in[i + 1]) || !plain(in[i + 2]))
                return std::nullopt;
            const auto byte = static_cast<unsigned char>((EscapeDigit(in[i + 1]) << 4) | EscapeDigit(in[i + 2]));
            if (!plain(byte))
                return std::nullopt;
            *out++ = static_cast<char>(byte);
            i += 2;
        } else {
            *out++ = static_cast<char>(in[i]);
        }
    }
    decoded.truncate(out - decoded.constData());
    return decoded;
}

// Reads from the text where it lies; the answer is always a text of its own.
QByteArray UrlDecoded(QByteArrayView text, bool decoderChoice)
{
    if (decoderChoice)
        return UrlCoding::Decode(text);
    if (std::optional<QByteArray> ascii = AsciiPercentDecoded(text))
        return std::move(*ascii);
    if (std::optional<QByteArray> plain = PlainPercentDecoded(text))
        return std::move(*plain);
    return UniversalExtension::DecodingFromURLZRQ(QString::fromUtf8(text)).toUtf8();
}

}  // namespace

XMLData::XMLData(XmlNode node) : private_node(std::move(node)) {}

const char* XMLData::TextAt(const QString& path) const
{
    return private_node.FirstXqlText(path);
}

QByteArray XMLData::GetVariable(const QString& path, bool& found) const
{
    const char* text = TextAt(path);
    found = text != nullptr;
    return found ? private_node.OwnerDocument()->Bytes(text) : QByteArray();
}

QByteArray XMLData::GetRawString(const QString& path, const QByteArray& defaultValue) const
{
    bool found = false;
    QByteArray text = GetVariable(path, found);
    if (found)
        return text;
    return defaultValue;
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
    const char* text = TextAt(path);
    if (!text)
        return defaultValue;
    return UrlDecoded(QByteArrayView(text, qstrlen(text)), decoderChoice);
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
    for (const XmlNode& child : holder.Children()) {
        if (child.IsElement() && child.ChildCount() > 0 && child.HasNameIgnoringCase(childName)) {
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
        if (const char* text = node.ListText())
            texts.append(node.OwnerDocument()->Bytes(text));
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
