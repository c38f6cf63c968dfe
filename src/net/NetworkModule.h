#pragma once

#include "net/HTTPTransport.h"
#include "net/NetworkInterfaceFacts.h"

#include <QList>
#include <QString>

#include <memory>

// The program's access to the network, built as a module of its own (libtolvane_network.so,
// which alone links Qt's network library) and opened the first time a request is sent or the
// machine's interfaces are read: nothing of it is loaded at start.
class NetworkModule {
public:
    virtual ~NetworkModule() = default;

    virtual std::unique_ptr<HTTPTransport> MakeTransport() = 0;
    virtual QList<NetworkInterfaceFacts> Interfaces() = 0;

    // The module, opened at the first call from any thread; nullptr when it cannot be opened.
    static NetworkModule* Get();
    // Why Get gives nullptr.
    static QString Problem();
    // The module's file and the name of its entry function, which returns the module's one
    // NetworkModule.
    static constexpr const char* kFileName = "libtolvane_network.so";
    static constexpr const char* kEntry = "TolvaneNetworkModule";
};
