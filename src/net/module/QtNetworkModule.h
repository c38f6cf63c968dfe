#pragma once

#include "net/NetworkModule.h"

// The network module's one object: Qt's network library behind the program's interface.
class QtNetworkModule : public NetworkModule {
public:
    std::unique_ptr<HTTPTransport> MakeTransport() override;
    QList<NetworkInterfaceFacts> Interfaces() override;
};
