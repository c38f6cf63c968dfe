#pragma once

#include <QString>
#include <QUrl>

// Addresses the program hands to the network or the browser: only web addresses (http or
// https, with a host). Text from the maker's server names them, and nothing else from there
// may open a file or start a program.
namespace WebAddress {

bool IsWebAddress(const QUrl& address);
bool IsWebAddress(const QString& address);

}  // namespace WebAddress
