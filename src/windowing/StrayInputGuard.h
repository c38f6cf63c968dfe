#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

#include <cstdint>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// A window that opens while the player is still at the game's keys (the end of a game) would
// take the drop key, tapped on or held, or a click meant for the sleigh as the answer to its
// buttons, and close before it was read. The guard keeps from the window it watches every key
// press and release and every mouse press of the first moment after the window shows, and every
// event of a key or button that went down before that moment was over, until it is released.
// Keys and clicks that begin after the first moment reach the window as usual. The moment
// begins when the window shows and again when it first becomes the active window, which is
// when the keys reach it (a window manager may take a while to bring it up).
class StrayInputGuard final : public QObject {
public:
    static constexpr std::int64_t kFirstMomentMicroseconds = 500000;

    // Watches the window (it becomes the guard's parent); the first moment begins each time
    // the window shows, and again when it first becomes active after that.
    explicit StrayInputGuard(QWidget* window);
    ~StrayInputGuard() override;

    // Begins the first moment again, and once more when the window next becomes active: for a
    // window brought to the front while already shown.
    void Restart();
    // Whether the first moment is over.
    bool Settled() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BeginMoment();
    bool Inside(QObject* object) const;
    bool KeepsKey(const QKeyEvent& event);
    bool KeepsMouse(const QMouseEvent& event);

    QWidget* window_;
    std::int64_t since_ = 0;
    bool awaitingActivation_ = true;
    // Keys and buttons seen going down after the first moment, and not yet released.
    QSet<std::uint32_t> freshKeys_;
    int freshButtons_ = 0;
    // When each key held from before was last seen released.
    QHash<std::uint32_t, quint64> heldKeyReleases_;
};
