#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The body of the bug report post: name=value pairs joined by "&", with the report server's
// own escaping.
namespace ReportFormEncoding {

using Field = QPair<QString, QString>;

// The text with the 27 characters % & = , / \ ] [ { } ` ~ - _ ( ) * ^ $ # ! + ; < > CR LF
// written as %XX (upper-case hex), then every blank as "+". Everything else, letters beyond
// ASCII included, stays as it is.
QString EncodeFormText(const QString& text);

// The fields in their order as "name=value&name=value", in UTF-8.
QByteArray Body(const QList<Field>& fields);

}  // namespace ReportFormEncoding
