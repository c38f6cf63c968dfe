#pragma once

// The numbers of the network library's failures (Qt's QNetworkReply::NetworkError) that the
// HTTP socket tells apart. The socket is built without that library, which the network module
// alone links; the module checks these numbers against the library's own at compile time.
namespace NetworkErrors {

constexpr int kNoError = 0;
constexpr int kConnectionRefused = 1;
constexpr int kRemoteHostClosed = 2;
constexpr int kHostNotFound = 3;
constexpr int kTimeout = 4;
constexpr int kOperationCanceled = 5;
constexpr int kProxyConnectionRefused = 101;
constexpr int kProxyConnectionClosed = 102;
constexpr int kProxyNotFound = 103;
constexpr int kProxyTimeout = 104;
// The failures that are answers of the server: a status it sent.
constexpr int kFirstContentError = 201;   // ContentAccessDenied
constexpr int kLastContentError = 299;    // UnknownContentError
constexpr int kProtocolUnknown = 301;
constexpr int kProtocolInvalidOperation = 302;
constexpr int kFirstServerError = 401;    // InternalServerError
constexpr int kLastServerError = 499;     // UnknownServerError

}  // namespace NetworkErrors
