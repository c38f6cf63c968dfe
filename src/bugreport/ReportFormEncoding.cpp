#include "bugreport/ReportFormEncoding.h"

#include <QStringList>

namespace ReportFormEncoding {
namespace {

// The characters the report server expects escaped. The percent sign comes first in the
// server's list so that no escape is escaped again; one pass over the text gives the same.
constexpr char16_t kEscaped[] = u"%&=,/\\][{}`~-_()*^$#!+;<>\r\n";

bool IsEscaped(QChar c)
{
    for (const char16_t e : kEscaped)
        if (e != 0 && c.unicode() == e)
            return true;
    return false;
}

}  // namespace

QString EncodeFormText(const QString& text)
{
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        if (IsEscaped(c))
            encoded += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else if (c == QLatin1Char(' '))
            encoded += QLatin1Char('+');
        else
            encoded += c;
    }
    return encoded;
}

QByteArray Body(const QList<Field>& fields)
{
    QStringList pairs;
    for (const Field& field : fields)
        pairs << EncodeFormText(field.first) + QLatin1Char('=') + EncodeFormText(field.second);
    return pairs.join(QLatin1Char('&')).toUtf8();
}

}  // namespace ReportFormEncoding
