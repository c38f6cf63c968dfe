/*
 * Decodes character references in one pass over the bytes. DecodeHtmlEntities cuts out the text
 * between "&" and the next ";" and gives it to Resolve, which reads a number or looks the name up
 * in EntityTable. A code point of 0 means "no reference", and the "&" is then copied like any
 * other byte. Decoded text is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
 */
#include "files/HtmlEntities.h"

#include <QHash>
#include <QString>

namespace {

// Code points 160 to 255, in order.
constexpr const char* kLatin1Names[] = {
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
    "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
    "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",
    "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute",
    "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash",
    "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc",
    "atilde", "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute",
    "icirc", "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash",
    "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};

struct NamedEntity {
    const char* name;
    char32_t codePoint;
};

constexpr NamedEntity kOtherNames[] = {
    {"quot", 34}, {"amp", 38}, {"apos", 39}, {"lt", 60}, {"gt", 62}, {"OElig", 338}, {"oelig", 339},
    {"Scaron", 352}, {"scaron", 353}, {"Yuml", 376}, {"fnof", 402}, {"circ", 710}, {"tilde", 732},
    {"ensp", 8194}, {"emsp", 8195}, {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205}, {"lrm", 8206},
    {"rlm", 8207}, {"ndash", 8211}, {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218},
    {"ldquo", 8220}, {"rdquo", 8221}, {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226},
    {"hellip", 8230}, {"permil", 8240}, {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249},
    {"rsaquo", 8250}, {"oline", 8254}, {"frasl", 8260}, {"euro", 8364}, {"trade", 8482}, {"larr", 8592},
    {"uarr", 8593}, {"rarr", 8594}, {"darr", 8595}, {"harr", 8596}, {"minus", 8722}, {"infin", 8734},
    {"ne", 8800}, {"le", 8804}, {"ge", 8805}, {"loz", 9674}, {"spades", 9824}, {"clubs", 9827},
    {"hearts", 9829}, {"diams", 9830}};

// Built on the first call and shared afterwards. Names are case-sensitive, which keeps "dagger"
// and "Dagger" apart.
const QHash<QByteArray, char32_t>& EntityTable()
{
    static const QHash<QByteArray, char32_t> table = [] {
        QHash<QByteArray, char32_t> names;
        char32_t codePoint = 160;
        // The code point comes from the position in the list, so a name left out or moved would
        // shift all that follow: "nbsp" is 160, "iexcl" 161, "yuml" 255.
        for (const char* name : kLatin1Names)
            names.insert(name, codePoint++);
        for (const NamedEntity& entity : kOtherNames)
            names.insert(entity.name, entity.codePoint);
        return names;
    }();
    return table;
}

bool IsValidCodePoint(char32_t value)
{
    // Zero is refused because Resolve uses it for failure; the surrogates D800 to DFFF are no
    // characters of their own and have no UTF-8 form.
    return value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
}

// The code point of the reference body between "&" and ";", or 0 when it names none.
char32_t Resolve(const QByteArray& body)
{
    if (body.startsWith('#')) {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const QByteArray digits = body.mid(hex ? 2 : 1);
        // Eight digits are more than the highest code point needs (10FFFF, or 1114111 in decimal),
        // leaving room for a few leading zeros.
        if (digits.isEmpty() || digits.size() > 8)
            return 0;
        bool ok = false;
        const uint value = digits.toUInt(&ok, hex ? 16 : 10);
        return ok && IsValidCodePoint(value) ? value : 0;
    }
    return EntityTable().value(body, 0);
}

}  // namespace

QByteArray DecodeHtmlEntities(const QByteArray& text)
{
    // Room for "#x" and eight digits; the names in the tables are all shorter.
    constexpr qsizetype kLongestReference = 10;
    QByteArray result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // For "&#65;" at 0 the semicolon is at 4 and the body is "#65", giving "A". In "&x &lt;"
        // the first "&" finds the same semicolon as the second; its body "x &lt" names nothing, so
        // only that "&" is copied and "&lt;" is still decoded in its turn.
        const qsizetype semicolon = text[i] == '&' ? text.indexOf(';', i + 1) : -1;
        if (semicolon > i + 1 && semicolon - i - 1 <= kLongestReference) {
            const char32_t codePoint = Resolve(text.mid(i + 1, semicolon - i - 1));
            if (codePoint != 0) {
                result += QString::fromUcs4(&codePoint, 1).toUtf8();
                i = semicolon + 1;
                continue;
            }
        }
        // Copying single bytes keeps UTF-8 intact, since "&" and ";" never occur inside a
        // multi-byte character.
        result += text[i];
        ++i;
    }
    return result;
}
