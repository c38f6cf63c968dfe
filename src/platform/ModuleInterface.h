#pragma once

#include "platform/ProgramModule.h"
#include "platform/SystemLog.h"

#include <QString>

// The one interface a program module hands out (its file Interface::kFileName, its entry
// function Interface::kEntry), opened at the first call from any thread. When the module cannot
// be opened, the system log says once what the program goes without and why.
template <class Interface>
class ModuleInterface {
public:
    // lost: what goes missing without the module, ending where the reason follows.
    static Interface* Get(const QString& lost)
    {
        static Interface* const module = [&] {
            auto entry = reinterpret_cast<Interface* (*)()>(File().Entry());
            if (!entry)
                SystemLog::Write(lost + File().Problem());
            return entry ? entry() : nullptr;
        }();
        return module;
    }
    // Why Get gives nullptr.
    static QString Problem() { return File().Problem(); }

private:
    static ProgramModule& File()
    {
        static ProgramModule file(QString::fromLatin1(Interface::kFileName), Interface::kEntry);
        return file;
    }
};
