#pragma once

#include "platform/FrameNames.h"

#include <QString>
#include <QStringList>
#include <array>
#include <exception>
#include <execinfo.h>
#include <string>

// The program's exceptions. Each carries the name of its kind (what the crash report shows as
// the exception's class), a message and an error number. Whatever nobody catches reaches the
// application's unhandled-exception path. Each also records the call stack where it was made
// (the frames only; they are named when Stack is asked for, which only the crash report does).
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int errorNumber = 0)
        : message_(std::move(message)), errorNumber_(errorNumber), what_(message_.toStdString())
    {
        frameCount_ = ::backtrace(frames_.data(), static_cast<int>(frames_.size()));
    }

    virtual QString ClassName() const { return QStringLiteral("RuntimeException"); }
    const QString& Message() const { return message_; }
    int ErrorNumber() const { return errorNumber_; }
    const char* what() const noexcept override { return what_.c_str(); }

    // The recorded call stack, innermost first, one entry per frame.
    QStringList Stack() const { return FrameNames(frames_.data(), frameCount_); }

private:
    static constexpr std::size_t kMaxFrames = 64;
    std::array<void*, kMaxFrames> frames_{};
    int frameCount_ = 0;
    QString message_;
    int errorNumber_;
    std::string what_;
};

#define TOLVANE_EXCEPTION_KIND(Kind)                                                   \
    class Kind : public RuntimeException {                                             \
    public:                                                                            \
        using RuntimeException::RuntimeException;                                      \
        QString ClassName() const override { return QStringLiteral(#Kind); }           \
    };

TOLVANE_EXCEPTION_KIND(NilObjectException)
TOLVANE_EXCEPTION_KIND(OutOfBoundsException)
TOLVANE_EXCEPTION_KIND(TypeMismatchException)
TOLVANE_EXCEPTION_KIND(InvalidArgumentException)
TOLVANE_EXCEPTION_KIND(UnsupportedOperationException)
TOLVANE_EXCEPTION_KIND(KeyNotFoundException)
TOLVANE_EXCEPTION_KIND(IOException)
TOLVANE_EXCEPTION_KIND(XmlException)
TOLVANE_EXCEPTION_KIND(ThreadEndException)

#undef TOLVANE_EXCEPTION_KIND
