#pragma once

#include <QString>

// Opens an address in the user's browser, or in the opener installed in its place
// (PlatformServices::OpenUrl, which tests install to see what was opened).
namespace UrlOpener {

bool ShowURL(const QString& url);

}  // namespace UrlOpener
