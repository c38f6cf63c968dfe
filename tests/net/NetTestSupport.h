#pragma once

#include <QString>
#include <functional>
#include <ostream>

// Texts read as texts in the tests' messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Runs the event loop until the test holds or the time is up; whether it held.
bool SpinUntil(const std::function<bool()>& test, int milliseconds = 5000);
// Runs the event loop for a while.
void Spin(int milliseconds);
