/*
 * Free functions that keep no state between calls: they convert lists, bytes and numbers to and
 * from text, fill menus, paint gradients and test a control's class. Bytes of undeclared encoding
 * go through a chain of guesses from strict to lenient, and URL decoding ends in that same chain.
 * Both number formatters take the sign off before they group the digits. The gradient painter asks
 * GradientLineColor for the colour of one line at a time.
 */
#include "common/UniversalExtension.h"

#include "platform/MenuItem.h"
#include "platform/RuntimeException.h"
#include "platform/VariantConversion.h"

#include <QAction>
#include <QIcon>
#include <QMetaObject>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <optional>
#include <memory>

namespace UniversalExtension {
namespace {

// Stateless makes a character cut off at the end of the bytes count as an error, so truncated
// input is refused as well as malformed input.
std::optional<QString> DecodeStrictly(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Malformed sequences become replacement characters here, so the caller gets a text whatever the
// bytes are.
QString DecodeLoosely(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding);
    return decoder.decode(bytes);
}

// UTF-16 text of mostly Latin letters has a zero in the high byte of most of its code units;
// 8-bit text of an even length almost never does.
bool HasUtf16ZeroPattern(const QByteArray& bytes, bool littleEndian)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return false;
    const qsizetype units = bytes.size() / 2;
    qsizetype zeroHigh = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const char low = bytes[2 * i + (littleEndian ? 0 : 1)];
        const char high = bytes[2 * i + (littleEndian ? 1 : 0)];
        // A unit of two zero bytes is no evidence for either byte order, so it is not counted.
        if (high == 0 && low != 0)
            ++zeroHigh;
    }
    // At least half of the units must fit: of 3 units, 2 are enough (4 >= 3) and 1 is not (2 < 3).
    return zeroHigh * 2 >= units;
}

// A byte order mark settles the matter: if the strict decoding it calls for fails, no other order
// is tried and the result is nullopt. Without a mark, little endian is tested before big endian.
std::optional<QString> DecodeUtf16IfEvident(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeStrictly(bytes, QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeStrictly(bytes, QStringConverter::Utf16BE);
    if (HasUtf16ZeroPattern(bytes, true))
        return DecodeStrictly(bytes, QStringConverter::Utf16LE);
    if (HasUtf16ZeroPattern(bytes, false))
        return DecodeStrictly(bytes, QStringConverter::Utf16BE);
    return std::nullopt;
}

// "1234567" grouped by thousands: "1,234,567".
QString GroupThousands(const QString& digits)
{
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits is left: with 7 digits, before
        // indexes 1 and 4. A minus sign would be counted as a digit ("-123" would become "-,123"),
        // so callers pass digits without it.
        if (i > 0 && (n - i) % 3 == 0)
            grouped.append(QLatin1Char(','));
        grouped.append(digits[i]);
    }
    return grouped;
}

double Blend(double weightTo, double to, double weightFrom, double from)
{
    return weightTo * to + weightFrom * from;
}

// A grey has no hue of its own; the blend counts it as hue 0.
double HueOf(const QColor& c)
{
    const double hue = c.hsvHueF();
    return hue < 0 ? 0.0 : hue;
}

}  // namespace

QString JoinIntegerArrayZRQ(const QList<std::int32_t>& values, const QString& separator)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const std::int32_t v : values)
        texts.append(QString::number(v));
    return texts.join(separator);
}

QList<std::int32_t> SplitIntegerArrayZRQ(const QString& text, const QString& separator)
{
    // Splitting an empty text would give one empty piece; returning early makes the empty list
    // survive a join and split. Empty pieces inside a text do count, so "1,,2" gives three values.
    QList<std::int32_t> values;
    if (text.isEmpty())
        return values;
    QStringList pieces;
    if (separator.isEmpty()) {
        // With no separator every character is a piece of its own.
        for (const QChar c : text)
            pieces.append(QString(c));
    } else {
        pieces = text.split(separator);
    }
    for (const QString& piece : pieces)
        values.append(VariantConversion::DoubleToInt32(VariantConversion::Val(piece)));
    return values;
}

void AddSeparatorZRQ(MenuItem& menu)
{
    auto item = std::make_unique<MenuItem>();
    item->SetText(QStringLiteral("-"));
    item->AutoEnable = false;
    item->SetEnabled(false);
    menu.Append(std::move(item));
}

void AppendZRQ(MenuItem& menu, const QString& text, const QVariant& tag, bool enabled, const PicturePtr& icon,
               bool checked, const QString& name, bool autoEnable)
{
    auto item = std::make_unique<MenuItem>();
    if (icon)
        item->Action()->setIcon(QIcon(QPixmap::fromImage(icon->ComposedImage())));
    item->SetText(text);
    item->Tag = tag;
    item->SetEnabled(enabled);
    // A QAction shows a check only when it is checkable, so that comes before the check itself. An
    // item appended unchecked is not made checkable here.
    if (checked)
        item->Action()->setCheckable(true);
    item->SetChecked(checked);
    item->Name = name;
    item->AutoEnable = autoEnable;
    menu.Append(std::move(item));
}

QString ToEnglishZRQ(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString DecodingFromURLZRQ(const QString& text)
{
    // The escapes are turned back into raw bytes first, because one character may span several of
    // them: "%C3%A9" is valid UTF-8 for "é", while a lone "%E9" is not and reaches the same letter
    // through Latin-1.
    return EnsureUTF8EncodingZRQ(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString EnsureUTF8EncodingZRQ(const QByteArray& bytes, TextEncoding encoding)
{
    QString text;
    switch (encoding) {
    case TextEncoding::UTF8:
        // Already the program's encoding: kept as it is, NUL characters included.
        return DecodeLoosely(bytes, QStringConverter::Utf8);
    case TextEncoding::UTF16LE: text = DecodeLoosely(bytes, QStringConverter::Utf16LE); break;
    case TextEncoding::UTF16BE: text = DecodeLoosely(bytes, QStringConverter::Utf16BE); break;
    case TextEncoding::UTF16: text = DecodeLoosely(bytes, QStringConverter::Utf16); break;
    case TextEncoding::SystemDefault: text = DecodeLoosely(bytes, QStringConverter::Latin1); break;
    case TextEncoding::None:
        // UTF-8 comes first because its strict decoding rejects most other text. Plain ASCII
        // stored as UTF-16 without a mark passes it too, with a NUL beside each letter. "Hé" in
        // UTF-16LE (48 00 E9 00) fails it, and the zero pattern then finds the byte order.
        if (auto utf8 = DecodeStrictly(bytes, QStringConverter::Utf8))
            text = *utf8;
        else if (auto utf16 = DecodeUtf16IfEvident(bytes))
            text = *utf16;
        else
            // Every byte is a character in Latin-1, so this always succeeds.
            text = DecodeLoosely(bytes, QStringConverter::Latin1);
        break;
    }
    // This also completes the guess above: the bytes 48 00 69 00 pass as UTF-8 with two NULs and
    // become "Hi" here.
    text.remove(QChar(u'\0'));
    return text;
}

QString HexPadZRQ(const QString& digits)
{
    if (digits.isEmpty())
        return QStringLiteral("00");
    if (digits.size() == 1)
        return QLatin1Char('0') + digits;
    return digits;
}

QString ToStringZRQ(double value, bool grouped)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fractions are rounded to four places, so 2.5 goes from "2.5000" to "2.5", and 1234.5 grouped
    // gives "1,234.5".
    if (value != std::floor(value)) {
        QString text = QString::number(std::fabs(value), 'f', 4);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        // The point stops the stripping of zeros: 10.00001 becomes "10.0000", then "10.", then
        // "10", and keeps its own zero.
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        if (grouped) {
            const qsizetype point = text.indexOf(QLatin1Char('.'));
            const QString whole = point < 0 ? text : text.left(point);
            text = GroupThousands(whole) + (point < 0 ? QString() : text.mid(point));
        }
        // A tiny negative such as -0.00001 rounds to "0" and must not come out as "-0".
        const bool zero = text == QLatin1String("0");
        return (value < 0 && !zero ? QStringLiteral("-") : QString()) + text;
    }
    // A whole number is never grouped; zero (of either sign) is "0".
    return value == 0 ? QStringLiteral("0") : QString::number(value, 'f', 0);
}

QString ToStringZRQ(std::int32_t value, bool grouped)
{
    if (!grouped)
        return QString::number(value);
    // Widened to 64 bits before negating, since the smallest 32-bit value has no positive
    // counterpart: it gives "-2,147,483,648".
    const QString digits = QString::number(static_cast<std::int64_t>(value) < 0 ? -static_cast<std::int64_t>(value)
                                                                                : static_cast<std::int64_t>(value));
    return (value < 0 ? QStringLiteral("-") : QString()) + GroupThousands(digits);
}

QColor GradientLineColor(int line, int lastLine, const QColor& fromColor, const QColor& toColor)
{
    // Both ends return the given colours untouched by the HSV conversion, and a lastLine of 0
    // never reaches the divisions below.
    if (lastLine == 0 || line == 0)
        return fromColor;
    if (line == lastLine)
        return toColor;
    const double wTo = static_cast<double>(line) / lastLine;
    const double wFrom = static_cast<double>(lastLine - line) / lastLine;
    const QColor from = fromColor.toHsv();
    const QColor to = toColor.toHsv();
    auto unit = [](double x) { return std::clamp(x, 0.0, 1.0); };
    // Hue is blended as a plain number, not the shorter way round the colour circle: halfway
    // between 0.9 and 0.1 lies 0.5.
    double hue = Blend(wTo, HueOf(to), wFrom, HueOf(from));
    hue = hue - std::floor(hue);
    return QColor::fromHsvF(static_cast<float>(hue),
                            static_cast<float>(unit(Blend(wTo, to.hsvSaturationF(), wFrom, from.hsvSaturationF()))),
                            static_cast<float>(unit(Blend(wTo, to.valueF(), wFrom, from.valueF()))))
        .toRgb();
}

void PaintGradientZRQ(QPainter& g, int firstLine, int lastLine, int top, const QColor& fromColor,
                      const QColor& toColor, int left, int right)
{
    if (right == -1 && g.device())
        right = g.device()->width();
    for (int i = firstLine; i <= lastLine; ++i) {
        // Width 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
        g.setPen(QPen(GradientLineColor(i, lastLine, fromColor, toColor), 0));
        g.drawLine(left, top + i, right, top + i);
    }
}

bool ControlClassMatchesZRQ(const QObject* control, const QString& className)
{
    if (!control)
        throw NilObjectException(QStringLiteral("ControlClassMatchesZRQ was called on a nil control."));
    // Walks from the control's own class up to its bases, so a QPushButton also matches "QWidget".
    // The comparison is exact, including case and any namespace.
    for (const QMetaObject* type = control->metaObject(); type; type = type->superClass())
        if (QString::fromLatin1(type->className()) == className)
            return true;
    return false;
}

}  // namespace UniversalExtension
