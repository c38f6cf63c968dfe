#pragma once

#include <QString>
#include <functional>

// The program's speech output: speaks a text, cutting off what is being spoken when interrupt
// is set. The program installs the system's text-to-speech engine at start; tests install a
// handler to hear what would be said. Without either nothing is spoken.
namespace Speech {

void Speak(const QString& text, bool interrupt);

using Handler = std::function<void(const QString& text, bool interrupt)>;
// Replaces the engine for a while (an empty handler puts the engine back).
void SetHandler(Handler handler);
// The engine itself.
void SetEngine(Handler engine);

}  // namespace Speech
