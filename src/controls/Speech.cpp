#include "controls/Speech.h"

namespace {

Speech::Handler& InstalledHandler()
{
    static Speech::Handler handler;
    return handler;
}

Speech::Handler& Engine()
{
    static Speech::Handler engine;
    return engine;
}

}  // namespace

namespace Speech {

void Speak(const QString& text, bool interrupt)
{
    if (const Handler& handler = InstalledHandler())
        handler(text, interrupt);
    else if (const Handler& engine = Engine())
        engine(text, interrupt);
}

void SetHandler(Handler handler)
{
    InstalledHandler() = std::move(handler);
}

void SetEngine(Handler engine)
{
    Engine() = std::move(engine);
}

}  // namespace Speech
