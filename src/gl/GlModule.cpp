/*
 * Delegates opening the module and reporting its failure to the shared ModuleInterface template.
 */
#include "gl/GlModule.h"

#include "platform/ModuleInterface.h"

GlModule* GlModule::Get()
{
    return ModuleInterface<GlModule>::Get(QStringLiteral("OpenGL cannot draw on widgets or off screen: "));
}

QString GlModule::Problem()
{
    return ModuleInterface<GlModule>::Problem();
}
