/*
 * The text form parses strictly, so a malformed address comes out invalid and fails the check made
 * on the QUrl.
 */
#include "net/WebAddress.h"

namespace WebAddress {

bool IsWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

bool IsWebAddress(const QString& address)
{
    return IsWebAddress(QUrl(address, QUrl::StrictMode));
}

}  // namespace WebAddress
