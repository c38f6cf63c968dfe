/*
 * Gives the build's compiled-in version and server address as strings, with an environment
 * variable able to replace the address at run time.
 */
#include "platform/BuildSettings.h"

#include <QByteArray>
#include <QtGlobal>

namespace BuildSettings {

QString ShortVersion()
{
    return QStringLiteral(TOLVANE_VERSION);
}

QString ServerBaseUrl()
{
    QString url = qEnvironmentVariableIsSet("TOLVANE_SERVER_URL")
                      ? qEnvironmentVariable("TOLVANE_SERVER_URL")
                      : QStringLiteral(TOLVANE_SERVER_URL_DEFAULT);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString SupportPageUrl()
{
    return ServerBaseUrl() + QStringLiteral("/support/wiki/index.php/Tolvane");
}

}  // namespace BuildSettings
