/*
 * Forwards the text to the installed speech handler, looked up anew at each call.
 */
#include "controls/Speech.h"

#include "controls/ControlServices.h"

namespace Speech {

void Speak(const QString& text, bool interrupt)
{
    if (const auto speak = ControlServices::Installed().Speak)
        speak(text, interrupt);
}

}  // namespace Speech
