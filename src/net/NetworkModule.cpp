#include "net/NetworkModule.h"

#include "platform/ProgramModule.h"
#include "platform/SystemLog.h"

namespace {

ProgramModule& Module()
{
    static ProgramModule module(QString::fromLatin1(NetworkModule::kFileName), NetworkModule::kEntry);
    return module;
}

}  // namespace

NetworkModule* NetworkModule::Get()
{
    static NetworkModule* const module = [] {
        auto entry = reinterpret_cast<NetworkModule* (*)()>(Module().Entry());
        if (!entry)
            SystemLog::Write(QStringLiteral("Update checks, web notices and bug reports cannot reach the server: ") +
                             Module().Problem());
        return entry ? entry() : nullptr;
    }();
    return module;
}

QString NetworkModule::Problem()
{
    return Module().Problem();
}
