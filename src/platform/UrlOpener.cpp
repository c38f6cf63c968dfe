/*
 * Passes the address to the installed opener, or to Qt's desktop services when there is none, and
 * returns the result.
 */
#include "platform/UrlOpener.h"

#include "platform/PlatformServices.h"

#include <QDesktopServices>
#include <QUrl>

namespace UrlOpener {

bool ShowURL(const QString& url)
{
    if (const auto open = PlatformServices::Installed().OpenUrl)
        return open(url);
    return QDesktopServices::openUrl(QUrl(url));
}

}  // namespace UrlOpener
