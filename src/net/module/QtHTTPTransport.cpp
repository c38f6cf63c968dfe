/*
 * Sends requests through one access manager and wraps each reply in an exchange that the caller
 * owns. A table from reply to exchange lets the manager's one credentials signal reach the right
 * exchange. The proxy belongs to the manager, so it has to be set before Send.
 */
#include "net/module/QtHTTPTransport.h"

#include "net/module/QtHTTPExchange.h"

#include <QAuthenticator>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

QtHTTPTransport::QtHTTPTransport() : manager_(std::make_unique<QNetworkAccessManager>())
{
    // The exchange of the reply answers; a proxy that asks for credentials gets none:
    // proxyAuthenticationRequired stays unanswered.
    QObject::connect(manager_.get(), &QNetworkAccessManager::authenticationRequired, manager_.get(),
                     [this](QNetworkReply* reply, QAuthenticator* authenticator) {
                         const QPointer<QtHTTPExchange> exchange = exchanges_.value(reply);
                         QString name;
                         QString password;
                         // If the authenticator is left untouched, Qt has no credentials to send
                         // and the reply ends with an authentication error.
                         if (exchange && exchange->Authenticate(name, password)) {
                             authenticator->setUser(name);
                             authenticator->setPassword(password);
                         }
                     });
}

QtHTTPTransport::~QtHTTPTransport() = default;

void QtHTTPTransport::SetProxy(const QString& address, quint16 port)
{
    // An address with port 0 also goes direct. NoProxy clears an earlier proxy and overrides an
    // application-wide one.
    if (address.isEmpty() || port == 0)
        manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        manager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, address, port));
}

void QtHTTPTransport::ConnectToHost(const QString& address, quint16 port)
{
    manager_->connectToHost(address, port);
}

std::unique_ptr<HTTPExchange> QtHTTPTransport::Send(const Request& request, HTTPExchange::Events events)
{
    QNetworkRequest message{QUrl(request.Url)};
    // The caller's headers go in first, so the Accept-Encoding and, for a post, the content type
    // set below replace its own.
    for (const auto& [name, value] : request.Headers)
        message.setRawHeader(name, value);
    // Unpacked answers, so that the announced length is the length that arrives.
    message.setRawHeader("Accept-Encoding", "identity");
    // A redirect from https to http is refused and ends the reply with an error.
    message.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    message.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = nullptr;
    if (request.Post) {
        message.setHeader(QNetworkRequest::ContentTypeHeader, request.ContentType);
        reply = manager_->post(message, request.Content);
    } else {
        reply = manager_->get(message);
    }
    auto exchange = std::make_unique<QtHTTPExchange>(reply, std::move(events));
    exchanges_.insert(reply, exchange.get());
    // The pointer serves only as a key here, as the reply is already being destroyed. The entry
    // can outlast the exchange, which leaves its reply to be deleted later by the event loop.
    QObject::connect(reply, &QObject::destroyed, manager_.get(), [this, reply] { exchanges_.remove(reply); });
    return exchange;
}
