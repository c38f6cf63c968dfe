/*
 * Turns property-list XML into a PropertyListValue tree and back, and reads and writes the files
 * that hold it. Read checks a file's state and size before taking its bytes, Parse runs pugixml
 * over them, and a Reader walks the resulting tree, even one cut short by a parse error, asking
 * IsWhole about keys and leaves. The Reader notes the first problem and goes on, so a damaged
 * document still yields its whole values. On the way out, WriteAtomically passes the text from
 * Serialize, built recursively by WriteValue, to AtomicFile.
 */
#include "platform/PropertyListFile.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace PropertyListFile {
namespace {

// Whitespace-only text is kept so that a string of spaces survives reading; the price is text
// nodes between elements, which the Reader has to skip. Line ends are not normalized, as parse_eol
// is left out.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata;

// What one read of a document knows: the bytes, whether the parser reached the end, and
// where it stopped when it did not.
struct Source {
    // The caller's bytes, not the copy that pugixml parses and alters in place, so IsWhole can
    // still search them for tags.
    const QByteArray& bytes;
    bool wellFormed;
    std::ptrdiff_t errorOffset;
};

// Whether the element was read to its end tag. In a document the parser gave up on, the
// elements still open at that point are the last child at each level; of those, a leaf is
// whole only when its end tag (or an empty-element tag) lies before the point of failure.
bool IsWhole(const pugi::xml_node& element, const Source& source)
{
    if (source.wellFormed)
        return true;
    // A later sibling at some level shows that the parser had already left this element or an
    // ancestor holding it, so its end tag was read.
    for (pugi::xml_node n = element; n && n.type() != pugi::node_document; n = n.parent())
        if (n.next_sibling())
            return true;
    // An offset below zero means pugixml knows no position for the element; it is then treated as
    // cut off.
    const std::ptrdiff_t start = element.offset_debug();
    if (start < 0 || start > source.errorOffset)
        return false;
    // The parser reports the offset of the last character it looked at.
    const QByteArray seen = source.bytes.left(source.errorOffset + 1);
    const qsizetype tagEnd = seen.indexOf('>', start);
    if (tagEnd < 0)
        return false;
    // Covers empty elements such as the true and false that WriteValue writes.
    if (seen.at(tagEnd - 1) == '/')
        return true;
    const QByteArray closing = "</" + QByteArray(element.name());
    for (qsizetype at = seen.indexOf(closing, tagEnd); at >= 0; at = seen.indexOf(closing, at + 1)) {
        // Only white space may stand between the name and '>'. In a search for the end of key, an
        // end tag named keys is passed over because an 's' follows, and one cut off before its '>'
        // does not count.
        qsizetype i = at + closing.size();
        while (i < seen.size() && std::strchr(" \t\r\n", seen.at(i)))
            ++i;
        if (i < seen.size() && seen.at(i) == '>')
            return true;
    }
    return false;
}

bool HasElementChildren(const pugi::xml_node& node)
{
    return node.find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; });
}

// Gives the first text or CDATA child; an element without one reads as an empty string.
QString TextOf(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.child_value());
}

// Takes decimal or 0x-prefixed hexadecimal text: "0x1F" gives 31. Text such as "12.5", or a number
// outside the signed 64-bit range, gives nullopt rather than a rounded or clamped value.
std::optional<std::int64_t> ParseInteger(const QString& text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qlonglong value = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16)
                                                                                    : t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> ParseReal(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (t == QLatin1String("inf") || t == QLatin1String("+inf") || t == QLatin1String("infinity") || t == QLatin1String("+infinity"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-inf") || t == QLatin1String("-infinity"))
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// White space goes first because the strict decoding would reject the line breaks of wrapped
// base64. A character outside Latin-1 becomes a zero byte, which is not base64 either, so the
// whole value is refused.
std::optional<QByteArray> ParseData(const QString& text)
{
    QByteArray compact;
    for (const QChar c : text)
        if (!c.isSpace())
            compact.append(c.toLatin1());
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Builds values from one parsed document. It keeps a reference to the Source, which must outlive
// it; Parse declares the Source first for that reason.
class Reader {
public:
    explicit Reader(const Source& source) : source_(source) {}

    // The value of one element; nil when it is not a whole, valid value. Problems are noted.
    // depth counts the containers around the element, the top value's being 0.
    PropertyListValue ReadValue(const pugi::xml_node& element, int depth = 0)
    {
        const std::string name = element.name();
        // Containers are not put to IsWhole: one in which the document breaks off still gives the
        // members read before the break.
        if (name == "dict" || name == "array") {
            // Containers deeper than any the program writes are damage; reading them would
            // only risk the stack.
            if (depth >= kMaxDepth) {
                Note(QStringLiteral("containers are nested deeper than %1 levels").arg(kMaxDepth));
                return {};
            }
            // The members are one level deeper than their container. With kMaxDepth at 64,
            // containers at depths 0 to 63 are read, and one at depth 64 becomes nil.
            return name == "dict" ? ReadDictionary(element, depth + 1) : ReadArray(element, depth + 1);
        }
        // This must come before the text is parsed, since a cut number can look valid: 1234 broken
        // off after 12 would read as 12.
        if (!IsWhole(element, source_)) {
            Note(QStringLiteral("the document ends inside <%1>").arg(QString::fromStdString(name)));
            return {};
        }
        // TextOf would return only part of such an element's text, so the value is dropped
        // instead.
        if (HasElementChildren(element)) {
            Note(QStringLiteral("<%1> holds markup").arg(QString::fromStdString(name)));
            return {};
        }
        const QString text = TextOf(element);
        if (name == "string")
            return PropertyListValue::FromString(text);
        if (name == "true")
            return PropertyListValue::FromBoolean(true);
        if (name == "false")
            return PropertyListValue::FromBoolean(false);
        if (name == "integer") {
            if (auto v = ParseInteger(text))
                return PropertyListValue::FromInteger(*v);
        } else if (name == "real") {
            if (auto v = ParseReal(text))
                return PropertyListValue::FromReal(*v);
        } else if (name == "date") {
            // The Z that WriteValue puts at the end of a date makes it read as UTC.
            const QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (moment.isValid())
                return PropertyListValue::FromDate(moment);
        } else if (name == "data") {
            if (auto v = ParseData(text))
                return PropertyListValue::FromData(*v);
        } else {
            Note(QStringLiteral("unknown element <%1>").arg(QString::fromStdString(name)));
            return {};
        }
        // Reached when the text of an integer, real, date or data element did not parse. The
        // quoted text is cut to 40 characters to keep the message short.
        Note(QStringLiteral("<%1> holds \"%2\", which is not a valid value").arg(QString::fromStdString(name), text.left(40)));
        return {};
    }

    const QString& Problem() const { return problem_; }

private:
    // Items that read as nil are left out and later ones move up: 1, a bad integer and 3 give an
    // array of two, 1 and 3.
    PropertyListValue ReadArray(const pugi::xml_node& element, int depth)
    {
        PropertyListValue array = PropertyListValue::EmptyArray();
        for (const pugi::xml_node& child : element.children())
            if (child.type() != pugi::node_element)
                continue;
            else if (PropertyListValue v = ReadValue(child, depth); !v.IsNil())
                array.Append(std::move(v));
        return array;
    }

    // Reads keys and values as pairs of neighbouring elements. A pair whose value reads as nil is
    // left out, and a repeated key keeps its first place but takes the last valid value.
    PropertyListValue ReadDictionary(const pugi::xml_node& element, int depth)
    {
        PropertyListValue dict = PropertyListValue::EmptyDictionary();
        pugi::xml_node child = NextElement(element.first_child());
        while (child) {
            // A key cut off in the middle would file a value under a wrong name. Anything that is
            // not a whole key is stepped over by one element, so that reading can resume at the
            // next key.
            if (std::strcmp(child.name(), "key") != 0 || !IsWhole(child, source_)) {
                Note(QStringLiteral("<dict> holds <%1> where a key belongs").arg(QString::fromUtf8(child.name())));
                child = NextElement(child.next_sibling());
                continue;
            }
            const QString key = TextOf(child);
            const pugi::xml_node valueNode = NextElement(child.next_sibling());
            if (!valueNode) {
                Note(QStringLiteral("the key \"%1\" has no value").arg(key));
                break;
            }
            if (PropertyListValue v = ReadValue(valueNode, depth); !v.IsNil())
                dict.Set(key, std::move(v));
            child = NextElement(valueNode.next_sibling());
        }
        return dict;
    }

    // Returns the node itself when it is an element, otherwise the next sibling that is one, or a
    // null node at the end. Without it, white space between tags would be taken for a key or
    // value.
    static pugi::xml_node NextElement(pugi::xml_node node)
    {
        while (node && node.type() != pugi::node_element)
            node = node.next_sibling();
        return node;
    }

    // Later problems often follow from the first, so only that one is kept.
    void Note(const QString& problem)
    {
        if (problem_.isEmpty())
            problem_ = problem;
    }

    const Source& source_;
    QString problem_;
};

// Seventeen significant digits are enough to read back exactly the same double; 0.1 is written as
// 0.10000000000000001. The words for special values are ones ParseReal accepts.
QString RealText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    return QString::number(value, 'g', 17);
}

// Appends the element for one value to parent and calls itself for the members of containers. Nil
// has no XML form and adds nothing.
void WriteValue(pugi::xml_node parent, const PropertyListValue& value)
{
    auto leaf = [&parent](const char* name, const QString& text) {
        parent.append_child(name).text().set(text.toUtf8().constData());
    };
    switch (value.Type()) {
    case PropertyListValue::Kind::Nil:
        return;
    case PropertyListValue::Kind::String: leaf("string", value.StringValue()); return;
    case PropertyListValue::Kind::Boolean: parent.append_child(value.BooleanValue() ? "true" : "false"); return;
    case PropertyListValue::Kind::Integer: leaf("integer", QString::number(value.Integer64Value())); return;
    case PropertyListValue::Kind::Real: leaf("real", RealText(value.DoubleValue())); return;
    case PropertyListValue::Kind::Date:
        // The Z is literal text, so the moment must be converted to UTC before it is formatted.
        leaf("date", value.DateValue().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
        return;
    case PropertyListValue::Kind::Data: leaf("data", QString::fromLatin1(value.DataValue().toBase64())); return;
    case PropertyListValue::Kind::Array: {
        pugi::xml_node array = parent.append_child("array");
        for (int i = 0; i < value.Count(); ++i)
            WriteValue(array, value.Item(i));
        return;
    }
    case PropertyListValue::Kind::Dictionary: {
        pugi::xml_node dict = parent.append_child("dict");
        for (int i = 0; i < value.Count(); ++i) {
            // Skipped before the key is written: a key without a value would make a reader take
            // the following key for its value.
            if (value.Value(i).IsNil())
                continue;
            dict.append_child("key").text().set(value.Key(i).toUtf8().constData());
            WriteValue(dict, value.Value(i));
        }
        return;
    }
    }
}

// Gathers the output in memory; pugixml may deliver it in several pieces, so each call appends.
class ByteWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size)); }
    QByteArray bytes;
};

}  // namespace

// The value and the problem are independent: a damaged document can give both. Only the first
// element inside plist is read, and complete is true only when neither pugixml nor the Reader
// found a problem.
ParseResult Parse(const QByteArray& document)
{
    ParseResult result;
    pugi::xml_document doc;
    // The encoding is fixed to UTF-8 so that pugixml does not guess or convert, and its offsets
    // can be used on the original bytes.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(document.constData(), static_cast<size_t>(document.size()), kParseOptions, pugi::encoding_utf8);
    const Source source{document, static_cast<bool>(parsed), parsed.offset};

    const pugi::xml_node plist = doc.document_element();
    if (!plist || std::strcmp(plist.name(), "plist") != 0) {
        result.problem = parsed ? QStringLiteral("it is not a property list")
                                : QStringLiteral("it is not a property list (%1 at byte %2)")
                                      .arg(QString::fromUtf8(parsed.description()))
                                      .arg(parsed.offset);
        return result;
    }
    pugi::xml_node top = plist.find_child([](const pugi::xml_node& c) { return c.type() == pugi::node_element; });
    Reader reader(source);
    if (top)
        result.value = reader.ReadValue(top);
    // A parser error takes precedence over the Reader's note, which may be just a consequence of
    // it.
    if (!parsed)
        result.problem = QStringLiteral("%1 at byte %2").arg(QString::fromUtf8(parsed.description())).arg(parsed.offset);
    else if (!top)
        result.problem = QStringLiteral("the property list is empty");
    else
        result.problem = reader.Problem();
    result.complete = result.problem.isEmpty();
    return result;
}

// A nil value gives a plist without content, which Parse reports as empty.
QByteArray Serialize(const PropertyListValue& value)
{
    pugi::xml_document doc;
    // Written as a node to state the encoding; format_no_declaration keeps pugixml from adding a
    // default one.
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    WriteValue(plist, value);
    ByteWriter writer;
    // One element a line and no indentation: indentation by depth would make the file of a
    // deeply nested value grow with the square of its depth.
    doc.save(writer, "", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}

// Status Read says only that the bytes were obtained. They may still be damaged, so callers need
// to look at parsed.complete too.
ReadResult Read(const QString& path)
{
    ReadResult result;
    RegularFile file(path.toStdString());
    switch (file.State()) {
    case RegularFile::Status::Missing: return result;
    case RegularFile::Status::Unreadable:
        result.status = ReadResult::Status::Unreadable;
        result.problem = file.ErrorText();
        return result;
    case RegularFile::Status::NotRegular:
        result.status = ReadResult::Status::Unreadable;
        result.problem = QStringLiteral("it is %1, not a regular file").arg(file.KindName());
        return result;
    case RegularFile::Status::Open: break;
    }
    // Checked before ReadAll, so that an oversized file is never loaded; one of exactly
    // kLargestFile bytes is still read.
    if (file.Size() > kLargestFile) {
        result.status = ReadResult::Status::Unreadable;
        result.problem = QStringLiteral("it is larger than %1 bytes").arg(kLargestFile);
        return result;
    }
    const std::optional<QByteArray> bytes = file.ReadAll();
    if (!bytes) {
        result.status = ReadResult::Status::Unreadable;
        result.problem = file.ErrorText();
        return result;
    }
    result.status = ReadResult::Status::Read;
    result.parsed = Parse(*bytes);
    return result;
}

// Returns false at the first step that fails, with the reason in error if the caller gave one.
bool WriteAtomically(const QString& path, const PropertyListValue& value, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("the folder %1 could not be created").arg(info.absolutePath()));
    if (const auto failure = AtomicFile::WriteWhole(path.toStdString(), Serialize(value)))
        return fail(failure->text);
    return true;
}

}  // namespace PropertyListFile
