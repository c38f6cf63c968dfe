#include "ProgramRun.h"

#include "platform/PropertyListFile.h"

ProgramRun::ProgramRun(const PrivateDisplay& display, const TempDir& home, ProgramStart start)
    : home_(QString::fromStdString(home.Path().string())), env_(PrivateProgramEnvironment(home, start))
{
    env_.insert(QStringLiteral("DISPLAY"), display.Name());
    // Whatever the program keeps in the temporary folder (a channel between its launches, say)
    // is this run's own.
    home.MakeFolder("tmp");
    env_.insert(QStringLiteral("TMPDIR"), home_ + QStringLiteral("/tmp"));
    // The media back end unloads its plug-ins before the program ends, so in the sanitizer
    // build the memory they keep shows as leaks of unnamed modules; these runs check
    // behaviour, the test programs check leaks of the same code in process.
    env_.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process_.setProcessEnvironment(env_);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
}

ProgramRun::~ProgramRun()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(5000);
}

void ProgramRun::SetEnvironment(const QString& name, const QString& value)
{
    if (value.isEmpty())
        env_.remove(name);
    else
        env_.insert(name, value);
    process_.setProcessEnvironment(env_);
}

bool ProgramRun::Start(const QStringList& arguments)
{
    process_.start(executable_, arguments);
    return process_.waitForStarted(10000);
}

bool ProgramRun::Running()
{
    errors_ += QString::fromUtf8(process_.readAllStandardError());
    return process_.state() == QProcess::Running;
}

const QString& ProgramRun::Errors()
{
    Running();
    return errors_;
}

bool ProgramRun::EndsCleanly(int milliseconds)
{
    const bool ended = process_.waitForFinished(milliseconds);
    Running();
    return ended && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

std::optional<int> ProgramRun::LaunchAgain(const QStringList& arguments)
{
    QProcess second;
    second.setProcessEnvironment(env_);
    second.start(executable_, arguments);
    const bool ended = second.waitForStarted(10000) && second.waitForFinished(30000);
    errors_ += QString::fromUtf8(second.readAllStandardError());
    if (!ended) {
        second.kill();
        second.waitForFinished(5000);
        return std::nullopt;
    }
    if (second.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return second.exitCode();
}

QList<ProgramRun::StoredScore> ProgramRun::StoredHighScores() const
{
    const QString preferences = home_ + QStringLiteral("/config/Pelmar Software/Tolvane/com.pelmar.tolvane.plist");
    const PropertyListFile::ReadResult stored = PropertyListFile::Read(preferences);
    QList<StoredScore> scores;
    if (stored.status != PropertyListFile::ReadResult::Status::Read)
        return scores;
    const PropertyListValue table = stored.parsed.value.ValueFor(QStringLiteral("HighScores"));
    for (int i = 0; table.IsArray() && i < table.Count(); ++i) {
        const PropertyListValue& entry = table.Item(i);
        scores.append({entry.ValueFor(QStringLiteral("Name")).StringValue(),
                       entry.ValueFor(QStringLiteral("Score")).Integer64Value()});
    }
    return scores;
}
