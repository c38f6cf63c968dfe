#pragma once

#include <cstdint>
#include <functional>

// The window that takes a new high score's name, as the end of a game needs it. That window
// implements this interface; the game looks for an open one among the program's windows and
// otherwise asks the installed maker (GameServices::MakeHighScoreEntry) for a new one.
class HighScoreEntry {
public:
    virtual ~HighScoreEntry() = default;

    // The score that the entry records under the typed name.
    virtual std::int32_t TotalScore() const = 0;
    virtual void SetTotalScore(std::int32_t score) = 0;
    // Shows the window and brings it to the front.
    virtual void ShowEntry() = 0;

    // Makes a new, not yet shown entry; nullptr when none can be made.
    using Maker = std::function<HighScoreEntry*()>;

    // The frontmost open entry among the program's windows; nullptr when none is open.
    static HighScoreEntry* FindOpen();
    // A new entry from the installed maker; nullptr, with a log line, when there is none.
    static HighScoreEntry* Make();
};
