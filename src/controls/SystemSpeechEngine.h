#pragma once

#include <QString>

// The system's text-to-speech engine, reached through the speech module (SpeechModule), opened
// the first time the program speaks. It is linked into the program alone (not into the test
// programs, which hear speech through a handler of their own): the program's main hands it to
// the wiring.
namespace SystemSpeechEngine {

void Speak(const QString& text, bool interrupt);

}  // namespace SystemSpeechEngine
