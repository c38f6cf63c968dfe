#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The HTTP proxy that the preferences ask for: Prefs::ProxyEnabled, Prefs::ProxyAddress and
// Prefs::ProxyPort.
// The preferences window stores the port as typed; only a port a connection can use makes a
// proxy.
namespace ProxyPreference {

struct Proxy {
    QString Address;
    std::uint16_t Port = 0;
};

// Whether a stored port names a port a connection can use: a whole number from 1 to 65535.
bool IsUsablePort(double port);

// The proxy to use before a request: Prefs::ProxyEnabled set, an address given and a usable port;
// nullopt otherwise, and the request then goes without a proxy.
std::optional<Proxy> Configured();

}  // namespace ProxyPreference
