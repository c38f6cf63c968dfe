#pragma once

#include <QString>
#include <functional>

// The program's speech output: speaks a text, cutting off what is being spoken when interrupt
// is set. The system's text-to-speech engine speaks; tests install a handler to hear what
// would be said.
namespace Speech {

void Speak(const QString& text, bool interrupt);

using Handler = std::function<void(const QString& text, bool interrupt)>;
// Replaces the engine (an empty handler puts the engine back).
void SetHandler(Handler handler);

}  // namespace Speech
