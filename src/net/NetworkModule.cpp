/*
 * Both calls forward to the shared module loader; Get also passes the text naming what fails
 * without the network.
 */
#include "net/NetworkModule.h"

#include "platform/ModuleInterface.h"

NetworkModule* NetworkModule::Get()
{
    return ModuleInterface<NetworkModule>::Get(
        QStringLiteral("Update checks, web notices and bug reports cannot reach the server: "));
}

QString NetworkModule::Problem()
{
    return ModuleInterface<NetworkModule>::Problem();
}
