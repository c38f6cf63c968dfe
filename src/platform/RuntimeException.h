#pragma once

#include <QString>
#include <exception>
#include <string>

// The program's exceptions. Each carries the name of its kind (what the crash report shows as
// the exception's class), a message and an error number. Whatever nobody catches reaches the
// application's unhandled-exception path.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(QString message = {}, int errorNumber = 0)
        : message_(std::move(message)), errorNumber_(errorNumber), what_(message_.toStdString()) {}

    virtual QString ClassName() const { return QStringLiteral("RuntimeException"); }
    const QString& Message() const { return message_; }
    int ErrorNumber() const { return errorNumber_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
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
