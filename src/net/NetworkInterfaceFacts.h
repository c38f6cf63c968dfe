#pragma once

#include <QList>
#include <QString>

// One network interface of the machine as the network module reads it.
struct NetworkInterfaceFacts {
    struct Address {
        QString IP;
        QString Netmask;
        bool IsIPv4 = false;
    };
    QString Name;
    // "AA:BB:CC:DD:EE:FF"; empty for an interface without one.
    QString HardwareAddress;
    bool IsUp = false;
    bool IsRunning = false;
    bool IsLoopBack = false;
    QList<Address> Addresses;
};
