#pragma once

#include <QString>
#include <functional>

// Opens an address in the user's browser. Tests install a handler to see what was opened.
namespace UrlOpener {

bool ShowURL(const QString& url);

using Handler = std::function<bool(const QString& url)>;
// Replaces the browser (an empty handler puts the browser back).
void SetHandler(Handler handler);

}  // namespace UrlOpener
