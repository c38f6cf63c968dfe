#pragma once

#include <QString>
#include <functional>

class QWidget;
class TolvaneSS;
class wndGame;

// A game in play for the benchmarks that measure one: the game window shown with the shipped level
// set, a game started on the level that `pick` chooses, and the level's title dismissed with
// Return. The window goes when this does.
class GameInPlay {
public:
    using LevelPick = std::function<int(const TolvaneSS&)>;

    GameInPlay(const LevelPick& pick, int settleMs);
    ~GameInPlay();
    GameInPlay(const GameInPlay&) = delete;
    GameInPlay& operator=(const GameInPlay&) = delete;

    // Empty when the game is in play; else what went wrong.
    QString Failure() const { return failure_; }
    TolvaneSS* Surface() const { return surface_; }

    static void Key(QWidget* target, int key, bool down);

private:
    wndGame* window_ = nullptr;
    TolvaneSS* surface_ = nullptr;
    QString failure_;
};
