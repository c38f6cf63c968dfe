#include "files/XMLData.h"

#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
#include "files/HtmlEntities.h"
#include "files/UrlCoding.h"
#include "platform/DateSeconds.h"
#include "platform/VariantConversion.h"

#include <algorithm>
#include <array>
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

// The value each ASCII byte stands for after a percent sign: a hexadecimal digit's value, any
// other character itself (only the low four bits of either are kept in the decoded byte).
constexpr std::array<unsigned char, 128> kEscapeDigits = [] {
    std::array<unsigned char, 128> digits{};
    for (int c = 0; c < 128; ++c) {
        if (c >= '0' && c <= '9')
            digits[size_t(c)] = static_cast<unsigned char>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digits[size_t(c)] = static_cast<unsigned char>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digits[size_t(c)] = static_cast<unsigned char>(c - 'A' + 10);
        else
            digits[size_t(c)] = static_cast<unsigned char>(c);
    }
    return digits;
}();

// Plain ASCII without NUL: 1 to 127, told by one comparison.
constexpr bool PlainAscii(unsigned c)
{
    return c - 1u < 0x7Fu;
}

// Decoded texts, carved one after another out of blocks of this thread's own: a level set
// decodes a short note for every level, and a block made once for many of them saves an
// allocation for each. Every text handed out shares its block, NUL-terminated as any text is;
// the block goes when the last text in it goes. Only the thread that carves writes to a block,
// and only to the part no text has been given yet.
class DecodedTexts {
public:
    // Room for a text of up to length bytes and its NUL.
    char* Room(qsizetype length)
    {
        if (block_.isNull() || used_ + length + 1 > block_.size()) {
            block_ = QByteArray(std::max(kBlockSize, length + 1), Qt::Uninitialized);
            used_ = 0;
        }
        // The block's own bytes, without the copy that writing through a shared text makes.
        return block_.data_ptr().data() + used_;
    }

    // The text written at begin, from the last Room, as bytes sharing the block.
    QByteArray Take(char* begin, qsizetype length)
    {
        begin[length] = '\0';
        used_ += length + 1;
        QByteArray shared = block_;
        QByteArray::DataPointer& view = shared.data_ptr();
        view.setBegin(begin);
        view.size = length;
        return shared;
    }

private:
    static constexpr qsizetype kBlockSize = 4096;
    QByteArray block_;
    qsizetype used_ = 0;
};

// The common case of PlainPercentDecoded in one pass: a text of ASCII without NUL whose
// decoding is too. Decodes as UrlCoding::Decode does into out, which has room for the text;
// answers the decoded length, or -1 as soon as a byte of the text or of its decoding is not
// plain ASCII, for the closer look.
qsizetype AsciiPercentDecodeTo(QByteArrayView text, char* out)
{
    const qsizetype size = text.size();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* const begin = out;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned c = in[i];
        if (!PlainAscii(c))
            return -1;
        // A percent sign with fewer than two characters after it stays as it is.
        if (c != '%' || i + 2 >= size) {
            *out++ = static_cast<char>(c);
            continue;
        }
        const unsigned high = in[i + 1];
        const unsigned low = in[i + 2];
        if (!PlainAscii(high) || !PlainAscii(low))
            return -1;
        const unsigned byte = ((unsigned(kEscapeDigits[high]) << 4) | kEscapeDigits[low]) & 0xFFu;
        if (!PlainAscii(byte))
            return -1;
        *out++ = static_cast<char>(byte);
        i += 2;
    }
    return out - begin;
}

// The same, as a text of its own.
std::optional<QByteArray> AsciiPercentDecoded(QByteArrayView text)
{
    if (text.isEmpty())
        return UrlCoding::Decode(text);
    thread_local DecodedTexts decodedTexts;
    char* const begin = decodedTexts.Room(text.size());
    const qsizetype length = AsciiPercentDecodeTo(text, begin);
    if (length < 0)
        return std::nullopt;
    return decodedTexts.Take(begin, length);
}

// Reads from the text where it lies; the answer never shares the document's bytes.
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
    return RawText(TextAt(path), defaultValue);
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
    return URLDecodedText(TextAt(path), defaultValue, decoderChoice);
}

void XMLData::FindChildTexts(std::span<const char* const> names, std::span<const char*> texts) const
{
    private_node.FirstChildTexts(names, texts);
}

QByteArray XMLData::RawText(const char* text, const QByteArray& defaultValue) const
{
    return text ? private_node.OwnerDocument()->Bytes(text) : defaultValue;
}

QByteArray XMLData::URLDecodedText(const char* text, const QByteArray& defaultValue, bool decoderChoice) const
{
    if (!text)
        return defaultValue;
    return UrlDecoded(QByteArrayView(text, qstrlen(text)), decoderChoice);
}

void XMLData::URLDecodedTextInto(const char* text, const QByteArray& defaultValue, bool decoderChoice,
                                 QByteArray& decoded) const
{
    const QByteArrayView view(text, text ? qstrlen(text) : 0);
    if (text && !decoderChoice && !view.isEmpty()) {
        // Room for the text, in the buffer itself when it has it: decoding never lengthens.
        decoded.resize(view.size());
        const qsizetype length = AsciiPercentDecodeTo(view, decoded.data());
        if (length >= 0) {
            decoded.truncate(length);
            return;
        }
    }
    decoded = URLDecodedText(text, defaultValue, decoderChoice);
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
