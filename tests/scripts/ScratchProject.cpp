/*
 * Sets up a throwaway CMake project in a temporary folder and runs copies of the program's scripts
 * in it. The constructor does all the preparation and sets ready_ as its last step, so a caller
 * checks Ready() before anything else. WriteGame and WriteTestProgram then replace one source file
 * each, and RunScript works on whatever sources and build results the earlier calls left in the
 * folder. That is how a test can follow a good build with a broken one.
 */
#include "ScratchProject.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <string>

namespace {

// Four minutes for one whole script, which may have to configure and compile the project from
// nothing.
constexpr int kScriptTimeoutMs = 240000;

const char* const kScripts[] = {"setup.sh", "run.sh", "test.sh"};

// The stand-ins on the PATH: every package counts as installed; installing one, or running
// anything as root, is an error of the script under test; the test display only reports.
const struct {
    const char* name;
    std::string body;
} kStandIns[] = {
    {"dpkg-query", "echo 'install ok installed'"},
    {"apt-get", "echo 'apt-get must not run here' >&2; exit 97"},
    {"sudo", "echo 'sudo must not run here' >&2; exit 97"},
    {"xvfb-run", "echo '" + std::string(kTestRunText) + "'"},
};

// #error stops the compiler and puts the text in its message, so a test can tell this failure from
// any other.
QByteArray BrokenLine()
{
    return QByteArray("#error ") + kCompileErrorText + "\n";
}

// The doubled escapes leave \n and the quotes in the written source: version 2 prints "the game
// runs, version 2" and a line end.
QByteArray GameSource(int version, bool compiles)
{
    QByteArray text = "#include <cstdio>\nint main() { std::printf(\"the game runs, version %d\\n\", " +
                      QByteArray::number(version) + "); }\n";
    return compiles ? text : text + BrokenLine();
}

}  // namespace

ScratchProject::ScratchProject()
{
    // An early return leaves ready_ false.
    if (!dir_.isValid())
        return;
    for (const char* script : kScripts) {
        const QString target = dir_.filePath(QStringLiteral("scripts/") + QLatin1String(script));
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy carries the permissions over, which RunScript needs because it starts the
        // script file directly.
        if (!QFile::copy(QStringLiteral(TOLVANE_SOURCE_DIR "/scripts/") + QLatin1String(script), target))
            return;
    }
    for (const auto& standIn : kStandIns) {
        const QString path = QStringLiteral("stand-ins/") + QLatin1String(standIn.name);
        Write(path, QByteArray("#!/bin/sh\n") + QByteArray::fromStdString(standIn.body) + "\n");
        QFile::setPermissions(dir_.filePath(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Write(QStringLiteral("CMakeLists.txt"),
          "cmake_minimum_required(VERSION 3.25)\n"
          "project(Scratch LANGUAGES CXX)\n"
          "set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)\n"
          "add_executable(tolvane main.cpp)\n"
          "add_executable(other other.cpp)\n"
          "enable_testing()\n"
          "add_test(NAME other COMMAND other)\n");
    WriteGame(1);
    WriteTestProgram(true);

    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("PATH"),
                        dir_.filePath(QStringLiteral("stand-ins")) + QLatin1Char(':') + environment_.value(QStringLiteral("PATH")));
    // The scripts' own settings come from the test, not from whoever runs it.
    for (const char* name : {"TOLVANE_BUILD_DIR", "TOLVANE_BUILD_TYPE", "TOLVANE_CMAKE_ARGS"})
        environment_.remove(QLatin1String(name));
    environment_.insert(QStringLiteral("TOLVANE_JOBS"), QStringLiteral("2"));
    environment_.insert(QStringLiteral("CCACHE_DISABLE"), QStringLiteral("1"));
    ready_ = true;
}

void ScratchProject::WriteGame(int version, bool compiles)
{
    Write(QStringLiteral("main.cpp"), GameSource(version, compiles));
}

void ScratchProject::WriteTestProgram(bool compiles)
{
    const QByteArray text = "int main() { return 0; }\n";
    Write(QStringLiteral("other.cpp"), compiles ? text : text + BrokenLine());
}

ScratchProject::Run ScratchProject::RunScript(const QString& name)
{
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The scripts find the project from their own place, not from the working folder.
    process.setWorkingDirectory(QDir::tempPath());
    process.start(dir_.filePath(QStringLiteral("scripts/") + name), {});
    Run run;
    if (!process.waitForFinished(kScriptTimeoutMs)) {
        // The second wait lets the killed process end before its remaining output is read and the
        // QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        run.output = QString::fromLocal8Bit(process.readAll()) + QStringLiteral("\n(the script did not end in time)");
        return run;
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    // An exit code means something only after a normal exit; a crash gives -1, as a timeout does
    // through Run's default.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

void ScratchProject::Write(const QString& relative, const QByteArray& text)
{
    const QString path = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}
