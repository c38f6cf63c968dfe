#pragma once

#include "game/HighScoreEntry.h"

#include <QWidget>

// A name entry as the game sees one: a window that remembers its score and how often it was
// shown.
class FakeHighScoreEntry : public QWidget, public HighScoreEntry {
public:
    std::int32_t TotalScore() const override { return score; }
    void SetTotalScore(std::int32_t value) override { score = value; }
    void ShowEntry() override
    {
        ++shown;
        show();
        raise();
    }

    std::int32_t score = 0;
    int shown = 0;
};
