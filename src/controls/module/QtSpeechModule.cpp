#include "controls/module/QtSpeechModule.h"

#include <QCoreApplication>
#include <QTextToSpeech>

QTextToSpeech* QtSpeechModule::Engine()
{
    if (!engine_ && !tried_ && QCoreApplication::instance()) {
        tried_ = true;
        engine_ = new QTextToSpeech(QCoreApplication::instance());
    }
    return engine_;
}

bool QtSpeechModule::Speak(const QString& text, bool interrupt)
{
    QTextToSpeech* engine = Engine();
    if (!engine || engine->state() == QTextToSpeech::Error)
        return false;
    if (interrupt)
        engine->stop();
    if (!text.trimmed().isEmpty())
        engine->say(text);
    return true;
}

// The module's entry, which the program finds by this name.
extern "C" Q_DECL_EXPORT SpeechModule* TolvaneSpeechModule()
{
    static QtSpeechModule module;
    return &module;
}
