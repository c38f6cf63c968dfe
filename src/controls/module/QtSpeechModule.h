#pragma once

#include "controls/SpeechModule.h"

#include <QPointer>

class QTextToSpeech;

// The speech module's one object: Qt's text-to-speech engine, made on first use and owned by
// the application object, so that it goes before Qt does.
class QtSpeechModule : public SpeechModule {
public:
    bool Speak(const QString& text, bool interrupt) override;

private:
    QTextToSpeech* Engine();

    QPointer<QTextToSpeech> engine_;
    bool tried_ = false;
};
