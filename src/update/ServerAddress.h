#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Addresses on the maker's web server, whose base is the build's setting (BuildSettings).
namespace ServerAddress {

// base + "/" + path + "?" + the keys and their URL-encoded values joined by "&", in order.
QString WithQuery(const QString& base, const QString& path, const QList<QPair<QString, QString>>& query);

}  // namespace ServerAddress
