#pragma once

#include <QStringList>

// Collects what the program writes to the system log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    const QStringList& Lines() const { return lines_; }
    bool Contains(const QString& text) const;

private:
    QStringList lines_;
};
