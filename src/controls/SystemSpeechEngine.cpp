#include "controls/SystemSpeechEngine.h"

#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextToSpeech>

namespace {

// Made on first use, owned by the application object so that it goes before Qt does.
QTextToSpeech* Engine()
{
    static QPointer<QTextToSpeech> engine;
    static bool tried = false;
    if (!engine && !tried && QCoreApplication::instance()) {
        tried = true;
        engine = new QTextToSpeech(QCoreApplication::instance());
        if (engine->state() == QTextToSpeech::Error)
            SystemLog::Write(QStringLiteral("Speech: the text-to-speech engine is not available"));
    }
    return engine;
}

}  // namespace

void SystemSpeechEngine::Speak(const QString& text, bool interrupt)
{
    QTextToSpeech* engine = Engine();
    if (!engine || engine->state() == QTextToSpeech::Error)
        return;
    if (interrupt)
        engine->stop();
    if (!text.trimmed().isEmpty())
        engine->say(text);
}
