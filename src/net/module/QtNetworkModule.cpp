/*
 * Hands out HTTP transports built on Qt and a plain-value snapshot of the machine's network
 * interfaces. The exported entry returns the one module object, and its caller reaches both
 * services through the base class. The module keeps no state: a transport belongs to whoever asked
 * for it, and the interfaces are read afresh on each call.
 */
#include "net/module/QtNetworkModule.h"

#include "net/NetworkErrors.h"
#include "net/module/QtHTTPTransport.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QNetworkReply>

namespace {

using Reply = QNetworkReply;
// A Qt whose enum differs in one of these values stops the build here, instead of letting an error
// be misread at run time. Of the content and server errors only the first and last are compared.
static_assert(NetworkErrors::kNoError == Reply::NoError && NetworkErrors::kConnectionRefused == Reply::ConnectionRefusedError &&
              NetworkErrors::kRemoteHostClosed == Reply::RemoteHostClosedError &&
              NetworkErrors::kHostNotFound == Reply::HostNotFoundError && NetworkErrors::kTimeout == Reply::TimeoutError &&
              NetworkErrors::kOperationCanceled == Reply::OperationCanceledError &&
              NetworkErrors::kProxyConnectionRefused == Reply::ProxyConnectionRefusedError &&
              NetworkErrors::kProxyConnectionClosed == Reply::ProxyConnectionClosedError &&
              NetworkErrors::kProxyNotFound == Reply::ProxyNotFoundError &&
              NetworkErrors::kProxyTimeout == Reply::ProxyTimeoutError &&
              NetworkErrors::kFirstContentError == Reply::ContentAccessDenied &&
              NetworkErrors::kLastContentError == Reply::UnknownContentError &&
              NetworkErrors::kProtocolUnknown == Reply::ProtocolUnknownError &&
              NetworkErrors::kProtocolInvalidOperation == Reply::ProtocolInvalidOperationError &&
              NetworkErrors::kFirstServerError == Reply::InternalServerError &&
              NetworkErrors::kLastServerError == Reply::UnknownServerError,
              "the HTTP socket's numbers of the network library's failures are the library's own");

NetworkInterfaceFacts FactsOf(const QNetworkInterface& i)
{
    NetworkInterfaceFacts facts;
    facts.Name = i.name();
    facts.HardwareAddress = i.hardwareAddress();
    facts.IsUp = i.flags() & QNetworkInterface::IsUp;
    facts.IsRunning = i.flags() & QNetworkInterface::IsRunning;
    facts.IsLoopBack = i.flags() & QNetworkInterface::IsLoopBack;
    // IPv6 entries are listed too, with the last field false; an interface without addresses keeps
    // an empty list.
    for (const QNetworkAddressEntry& entry : i.addressEntries())
        facts.Addresses.append({entry.ip().toString(), entry.netmask().toString(),
                                entry.ip().protocol() == QAbstractSocket::IPv4Protocol});
    return facts;
}

}  // namespace

std::unique_ptr<HTTPTransport> QtNetworkModule::MakeTransport()
{
    return std::make_unique<QtHTTPTransport>();
}

// Interfaces that are down and loopback ones are included, so a caller that wants neither must
// test the flags.
QList<NetworkInterfaceFacts> QtNetworkModule::Interfaces()
{
    QList<NetworkInterfaceFacts> all;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        all.append(FactsOf(i));
    return all;
}

// The module's entry, which the program finds by this name.
extern "C" Q_DECL_EXPORT NetworkModule* TolvaneNetworkModule()
{
    // Built on the first call; the caller borrows the pointer and must not delete it.
    static QtNetworkModule module;
    return &module;
}
