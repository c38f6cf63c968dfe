#pragma once

#include "game/HighScoreEntry.h"
#include "windowing/WindowZRQ.h"

#include <cstdint>

class QKeyEvent;
class QLabel;
class QPushButton;
class StrayInputGuard;
class TextFieldUndo;

// The name dialog of a new high score: Add Me! records the typed name with the game's score
// (the table keeps at most ten entries), writes the table to the preference store and opens
// the high-score list; Cancel records nothing. Return presses Add Me!, Escape presses Cancel.
// It opens as a game ends, under the player's hands: the keys and clicks of its first moment,
// and keys held from the game, are not taken.
class wndNewHighScore : public WindowZRQ, public HighScoreEntry {
    Q_OBJECT
public:
    wndNewHighScore();
    ~wndNewHighScore() override;

    // The score to record; the game sets it on a new dialog before showing it.
    std::int32_t iTotalScore = 0;

    QLabel* lblInfo() const { return lblInfo_; }
    TextFieldUndo* txtName() const { return txtName_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnAddMe() const { return btnAddMe_; }
    const StrayInputGuard* InputGuard() const { return inputGuard_; }

    // What the end of a game asks of the dialog.
    std::int32_t TotalScore() const override { return iTotalScore; }
    void SetTotalScore(std::int32_t score) override { iTotalScore = score; }
    void ShowEntry() override;

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _CreateControls0();
    void btnCancel_Action(QPushButton* button);
    void btnAddMe_Action(QPushButton* button);

    QLabel* lblInfo_ = nullptr;
    TextFieldUndo* txtName_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnAddMe_ = nullptr;
    StrayInputGuard* inputGuard_ = nullptr;
};
