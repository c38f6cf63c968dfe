#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// The size of the test display's screen.
inline constexpr QSize kTestScreen{1280, 1024};

// Polls the test every 100 ms until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& test, int milliseconds);

// An X display of the test's own (so no other test's window comes between), with openbox.
class PrivateDisplay {
public:
    explicit PrivateDisplay(QSize screen = kTestScreen);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Whether the server and its window manager run; when not, Problem() says what failed.
    bool Up() const { return up_; }
    const QString& Problem() const { return problem_; }
    const QString& Name() const { return name_; }

    // Runs an X tool on the display; its standard output.
    QString Run(const QString& program, const QStringList& arguments) const;
    void Key(const QString& keys) const;
    // Holds the key down for a while: the game reads the keys' state once a frame.
    void Hold(const QString& key, int milliseconds) const;
    void Type(const QString& text) const;
    void Click(QPoint at) const;

    // The visible windows whose title is exactly the given one.
    QStringList WindowsNamed(const QString& title) const;
    // A window's size on the screen; empty when it is gone.
    QSize WindowSize(const QString& window) const;
    QString ActiveWindowName() const;
    // Gives the window the focus and presses the keys in it.
    void KeyInWindow(const QString& window, const QString& keys) const;
    // The whole screen.
    QImage Grab() const;
    // The whole screen once it is still (two grabs in a row show the same), or as it is when it
    // has not come to rest within the time.
    QImage SettledGrab(int milliseconds = 5000) const;
    // The screen once it differs from the picture and is still again: what a key press or a
    // click brought about. Empty when nothing changed within the time.
    QImage ChangedFrom(const QImage& before, int milliseconds = 10000) const;
    // The whole screen, also kept under the name in the screenshots folder.
    QImage Screenshot(const QString& name) const;
    // The screen once it is still, kept under the name.
    QImage SettledScreenshot(const QString& name) const;

private:
    bool StartServer(QSize screen);
    bool StartManager();

    QString name_;
    QString problem_;
    QProcess server_;
    QProcess manager_;
    bool up_ = false;
};
