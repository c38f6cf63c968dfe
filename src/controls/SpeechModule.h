#pragma once

#include <QString>

// The system's text-to-speech engine, built as a module of its own (libtolvane_speech.so, which
// alone links Qt's speech library) that the program opens the first time it speaks.
class SpeechModule {
public:
    virtual ~SpeechModule() = default;

    // Says the text, first silencing what is being said when interrupt is set; an empty text
    // only silences. False when the system has no engine that works.
    virtual bool Speak(const QString& text, bool interrupt) = 0;

    // The module's file and the name of its entry function, which returns its one SpeechModule.
    static constexpr const char* kFileName = "libtolvane_speech.so";
    static constexpr const char* kEntry = "TolvaneSpeechModule";
};
