#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// Asks the test every tenth of a second until it answers true or the time is up.
bool WaitUntil(const std::function<bool()>& test, int milliseconds);

// An X display of the test's own (so no other test's window comes between), with openbox.
class PrivateDisplay {
public:
    explicit PrivateDisplay(QSize screen = QSize(1280, 1024));
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool Up() const { return up_; }
    const QString& Name() const { return name_; }

    // Runs an X tool on the display; its standard output.
    QString Run(const QString& program, const QStringList& arguments) const;
    void Key(const QString& keys) const;
    void Hold(const QString& key, int milliseconds) const;
    void Type(const QString& text) const;
    void Click(QPoint at) const;
    // The visible windows whose title is exactly the given one.
    QStringList WindowsNamed(const QString& title) const;
    QString ActiveWindowName() const;
    // The whole screen, kept under the name in the build tree's "screenshots" folder.
    QImage Screenshot(const QString& name) const;

private:
    QString name_;
    QProcess server_;
    QProcess manager_;
    bool up_ = false;
};
