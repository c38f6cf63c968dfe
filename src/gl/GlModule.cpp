#include "gl/GlModule.h"

#include "platform/ProgramModule.h"
#include "platform/SystemLog.h"

namespace {

ProgramModule& Module()
{
    static ProgramModule module(QString::fromLatin1(GlModule::kFileName), GlModule::kEntry);
    return module;
}

}  // namespace

GlModule* GlModule::Get()
{
    static GlModule* const module = [] {
        auto entry = reinterpret_cast<GlModule* (*)()>(Module().Entry());
        if (!entry)
            SystemLog::Write(QStringLiteral("OpenGL cannot draw on widgets or off screen: ") + Module().Problem());
        return entry ? entry() : nullptr;
    }();
    return module;
}

QString GlModule::Problem()
{
    return Module().Problem();
}
