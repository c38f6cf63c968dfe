/*
 * Speaks through a separately loaded speech module. Module() opens it at the first call and
 * remembers the outcome, so a failed load is not tried again. Speak hands each text to the module
 * and logs a failing engine once, however many texts fail.
 */
#include "controls/SystemSpeechEngine.h"

#include "controls/SpeechModule.h"
#include "platform/ProgramModule.h"
#include "platform/SystemLog.h"

namespace {

// The module, opened at the first call; nullptr without it (the log says why, once).
SpeechModule* Module()
{
    static SpeechModule* const module = [] {
        ProgramModule file(QString::fromLatin1(SpeechModule::kFileName), SpeechModule::kEntry);
        // Entry() gives an untyped address; the cast must match the signature that SpeechModule
        // states for its entry function.
        auto entry = reinterpret_cast<SpeechModule* (*)()>(file.Entry());
        if (!entry)
            SystemLog::Write(QStringLiteral("Speech: nothing can be spoken: ") + file.Problem());
        return entry ? entry() : nullptr;
    }();
    return module;
}

}  // namespace

void SystemSpeechEngine::Speak(const QString& text, bool interrupt)
{
    static bool told = false;
    SpeechModule* module = Module();
    if (module && !module->Speak(text, interrupt) && !told) {
        told = true;
        SystemLog::Write(QStringLiteral("Speech: the text-to-speech engine is not available"));
    }
}
