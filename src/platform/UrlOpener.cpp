#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace UrlOpener {
namespace {
Handler& Installed()
{
    static Handler handler;
    return handler;
}
}  // namespace

bool ShowURL(const QString& url)
{
    if (Installed())
        return Installed()(url);
    return QDesktopServices::openUrl(QUrl(url));
}

void SetHandler(Handler handler)
{
    Installed() = std::move(handler);
}

}  // namespace UrlOpener
