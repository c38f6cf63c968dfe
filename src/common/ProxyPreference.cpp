/*
 * Turns the stored proxy settings into a proxy or nothing, reading the preferences afresh at each
 * call.
 */
#include "common/ProxyPreference.h"

#include "common/Prefs.h"

#include <cmath>

namespace ProxyPreference {

bool IsUsablePort(double port)
{
    return std::isfinite(port) && port == std::floor(port) && port >= 1 && port <= 65535;
}

std::optional<Proxy> Configured()
{
    if (!Prefs::ProxyEnabled.Read())
        return std::nullopt;
    const QString address = Prefs::ProxyAddress.Read().trimmed();
    const double port = Prefs::ProxyPort.Read();
    if (address.isEmpty() || !IsUsablePort(port))
        return std::nullopt;
    // The port test has ruled out fractions and overflow, so this cast is exact.
    return Proxy{address, static_cast<std::uint16_t>(port)};
}

}  // namespace ProxyPreference
