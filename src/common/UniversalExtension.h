#pragma once

#include "common/TextEncoding.h"
#include "common/WindowDimensionsZRQ.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>

class MenuItem;
class QObject;
class QPainter;

// Small operations on the runtime's types that the whole program uses. The members that
// measure widgets (label heights, a window's backing scale) live in UniversalExtensionWidgets.h.
namespace UniversalExtension {

// Integer lists packed into text: "3-0--9" is 3, 0 and -9 joined with "-".
QString JoinIntegerArrayZRQ(const QList<std::int32_t>& values, const QString& separator);
// The empty text gives no elements; every other piece gives its leading number, 0 when it
// begins with none.
QList<std::int32_t> SplitIntegerArrayZRQ(const QString& text, const QString& separator);

// Menu items, appended to the given menu.
void AddSeparatorZRQ(MenuItem& menu);
// icon: the normal-resolution picture of the item's icon pair; nullptr for none.
void AppendZRQ(MenuItem& menu, const QString& text, const QVariant& tag, bool enabled, const PicturePtr& icon,
               bool checked, const QString& name, bool autoEnable);

// "Yes" or "No".
QString ToEnglishZRQ(bool value);
// Percent-decoded, then made valid text as EnsureUTF8EncodingZRQ does.
QString DecodingFromURLZRQ(const QString& text);
// Bytes made valid text. Declared UTF-8 is taken as it is. Undeclared bytes are read as
// UTF-8 when they are valid UTF-8, as UTF-16 only when they carry a byte-order mark or the
// zero bytes of UTF-16 text, and otherwise in the system's 8-bit encoding (Latin-1). NUL
// characters are removed from everything but declared UTF-8.
QString EnsureUTF8EncodingZRQ(const QByteArray& bytes, TextEncoding encoding = TextEncoding::None);
// Hex digits of one byte padded to two: "" gives "00", "A" gives "0A"; longer texts stay.
QString HexPadZRQ(const QString& digits);

// Numbers as text. Grouping uses "," every three digits and "." as the decimal point, the
// same on every system; zero is "0".
QString ToStringZRQ(double value, bool grouped);
QString ToStringZRQ(std::int32_t value, bool grouped);

// Fills lines firstLine to lastLine (y = top + line) from x = left to x = right (-1: the
// device's width) with colours blended from fromColor to toColor in hue, saturation and value.
void PaintGradientZRQ(QPainter& g, int firstLine, int lastLine, int top, const QColor& fromColor,
                      const QColor& toColor, int left, int right);
// The blended colour of one line (the pure part of the gradient).
QColor GradientLineColor(int line, int lastLine, const QColor& fromColor, const QColor& toColor);

// Whether the control's class, or any class it derives from, is named className.
bool ControlClassMatchesZRQ(const QObject* control, const QString& className);

}  // namespace UniversalExtension
