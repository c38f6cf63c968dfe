#pragma once

#include <QString>

#include <mutex>

// A part of the program built as a shared module of its own and opened on first use, so that
// the libraries it links (Qt's network library, the speech library and what they pull in) are
// not mapped and relocated at every start. Modules live in lib/tolvane/ beside the program's
// bin/ folder, in the build tree as where it is installed; each one has one entry function,
// found by name, that hands out the module's interface.
class ProgramModule {
public:
    // fileName: the module's file ("libtolvane_network.so"); entry: its entry function's name.
    ProgramModule(QString fileName, const char* entry);
    ProgramModule(const ProgramModule&) = delete;
    ProgramModule& operator=(const ProgramModule&) = delete;

    // The entry function, the module opened at the first call from any thread; nullptr when
    // the module is missing or unusable (Problem says why, for the feature's own message).
    void* Entry();
    // Why Entry is nullptr, for the message of the feature that needs the module.
    QString Problem();

    // The folder the modules are looked for in: lib/tolvane under the executable's folder's parent.
    static QString Folder();

private:
    void Open();

    const QString fileName_;
    const char* const entry_;
    std::once_flag opened_;
    void* function_ = nullptr;
    QString problem_;
};
