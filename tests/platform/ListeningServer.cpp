/*
 * Connects the program's sound output to a private server and records what arrives there. Listen
 * has to succeed first; Hears and Records then poll the growing recording through WaitFor until it
 * holds enough or the time is up. ShippedSamples supplies the clips to search for.
 */
#include "ListeningServer.h"

#include "platform/AudioOutput.h"
#include "platform/WaveFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QtEndian>

bool ListeningServer::Listen(QString* why)
{
    if (!Server.IsRunning() && !Server.Start(why))
        return false;
    AudioOutput::Shared().Start();
    // The output is on this server once the server has its stream (it may still be on a server
    // of an earlier test that has just gone, or be waiting to ask again).
    if (!WaitFor([this] { return Server.PlaybackStreams() > 0; }, 5000)) {
        *why = QStringLiteral("the program's output did not reach the server");
        return false;
    }
    return Recorder.Start(why);
}

bool ListeningServer::WaitFor(const std::function<bool()>& test, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!test()) {
        // The condition is tried before the clock, so one that already holds succeeds even with a
        // limit of 0.
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(10);
    }
    return true;
}

bool ListeningServer::Hears(const Samples& clip, std::size_t from, std::size_t count, int milliseconds) const
{
    return WaitFor([&] { return RecordedSound::FindEveryWhole(Recorder.Samples(), clip, from).size() >= count; },
                   milliseconds);
}

bool ListeningServer::Records(std::size_t samples, int milliseconds) const
{
    // The target is fixed before the wait: with 1000 samples recorded and 500 asked for, it waits
    // for 1500.
    const std::size_t target = Recorder.Count() + samples;
    return WaitFor([&] { return Recorder.Count() >= target; }, milliseconds);
}

Samples ListeningServer::ShippedSamples(const QString& relative)
{
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const std::optional<WaveFormat> format = WaveFile::ParseHeader(bytes);
    // The loop below reads one 16-bit value per sample, so other formats give an empty result, as
    // an unreadable file does.
    if (!format || format->BitsPerSample != 16 || format->Channels != 1)
        return {};
    // Two bytes make a sample: 10 data bytes give 5.
    Samples samples(format->DataBytes / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<std::int16_t>(bytes.constData() + format->DataOffset + 2 * i);
    return samples;
}
