#include "common/ProxyPreference.h"

#include "common/CorePreferences.h"

#include <cmath>

namespace ProxyPreference {

bool IsUsablePort(double port)
{
    return std::isfinite(port) && port == std::floor(port) && port >= 1 && port <= 65535;
}

std::optional<Proxy> Configured()
{
    if (!CorePreferences::GetPrefsBoolValue(QStringLiteral("ProxyEnabled")))
        return std::nullopt;
    const QString address = CorePreferences::GetPrefsStrValue(QStringLiteral("ProxyAddress")).trimmed();
    const double port = CorePreferences::GetPrefsNumberValue(QStringLiteral("ProxyPort"));
    if (address.isEmpty() || !IsUsablePort(port))
        return std::nullopt;
    return Proxy{address, static_cast<std::uint16_t>(port)};
}

}  // namespace ProxyPreference
