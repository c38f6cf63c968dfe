/*
 * Builds a request address from a base, a path and a list of query pairs.
 */
#include "update/ServerAddress.h"

#include <QUrl>

namespace ServerAddress {

QString WithQuery(const QString& base, const QString& path, const QList<QPair<QString, QString>>& query)
{
    QString address = base + QLatin1Char('/') + path;
    // Turns into "&" after the first pair, so an empty list leaves no "?" at the end.
    QChar separator = QLatin1Char('?');
    for (const auto& [key, value] : query) {
        // Only the value is encoded ("Mac OS" becomes "Mac%20OS"); keys must be fit for a URL as
        // they are.
        address += separator + key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
        separator = QLatin1Char('&');
    }
    return address;
}

}  // namespace ServerAddress
