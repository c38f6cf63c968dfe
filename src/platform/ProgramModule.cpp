#include "platform/ProgramModule.h"

#include <QFile>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

ProgramModule::ProgramModule(QString fileName, const char* entry) : fileName_(std::move(fileName)), entry_(entry)
{
}

QString ProgramModule::Folder()
{
    // The executable itself, not the application object, so that code running before it or
    // without one finds the modules too.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return QString::fromStdString((executable.parent_path().parent_path() / "lib" / "tolvane").string());
}

void* ProgramModule::Entry()
{
    std::call_once(opened_, [this] { Open(); });
    return function_;
}

QString ProgramModule::Problem()
{
    std::call_once(opened_, [this] { Open(); });
    return problem_;
}

void ProgramModule::Open()
{
    const QString path = Folder() + QLatin1Char('/') + fileName_;
    // Never closed: objects of the module live until the program ends.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        problem_ = QStringLiteral("The program's module %1 could not be opened: %2").arg(path, QString::fromLocal8Bit(::dlerror()));
    } else if (!(function_ = ::dlsym(handle, entry_))) {
        problem_ = QStringLiteral("The program's module %1 lacks its entry %2.").arg(path, QLatin1String(entry_));
    }
}
