#pragma once

#include <QString>

// The program's speech output: speaks a text, cutting off what is being spoken when interrupt
// is set, through the installed speech (ControlServices::Speak). Without one nothing is spoken.
namespace Speech {

void Speak(const QString& text, bool interrupt);

}  // namespace Speech
