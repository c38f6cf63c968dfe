/*
 * Builds the name dialog and carries its outcome to the high-score table. Keyboard shortcuts click
 * the buttons instead of calling the handlers, so each outcome has one path whether it comes from
 * a key or the mouse. The score to record travels in iTotalScore, which has to be set before Add
 * Me! is pressed, and ShowEntry is the way in because it restarts the input guard before showing.
 */
#include "windows/wndNewHighScore.h"

#include "game/LocalPreferences.h"
#include "controls/TextFieldUndo.h"
#include "windows/CoreEngine.h"
#include "game/HighScoreTable.h"
#include "windowing/StrayInputGuard.h"
#include "windowing/TextFit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

wndNewHighScore::wndNewHighScore()
{
    setObjectName(QStringLiteral("wndNewHighScore"));
    // The window deletes itself once closed, so it must be made with new, and a pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    inputGuard_ = new StrayInputGuard(this);
}

wndNewHighScore::~wndNewHighScore() = default;

void wndNewHighScore::Layout()
{
    setWindowTitle(QStringLiteral("New High Score!"));
    resize(408, 123);
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    Placement = PlacementFrontWindowScreen;
    Frame = MovableModalFrame;
    CloseBox = false;
    MinimizeButton = false;
    MaximizeButton = false;
    Resizeable = false;
    // Qt takes up a window's modality when the window is shown, so this has to be set before Show.
    setWindowModality(Qt::ApplicationModal);
}

void wndNewHighScore::CreateControls()
{
    _CreateControls0();
}

void wndNewHighScore::_CreateControls0()
{
    lblInfo_ = new QLabel(QStringLiteral("Enter your name below to join the hall of fame."), this);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    lblInfo_->setGeometry(20, 14, 368, 17);
    lblInfo_->setWordWrap(true);
    lblInfo_->setTextInteractionFlags(Qt::NoTextInteraction);

    txtName_ = new TextFieldUndo(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setGeometry(20, 43, 368, 22);

    btnCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    btnCancel_->setGeometry(211, 83, 78, 20);
    btnCancel_->setAutoDefault(false);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { btnCancel_Action(btnCancel_); });

    btnAddMe_ = new QPushButton(QStringLiteral("Add Me!"), this);
    btnAddMe_->setObjectName(QStringLiteral("btnAddMe"));
    // Ends at 301 + 87 = 388, the right edge of the label and the name field (20 + 368), which
    // leaves a margin of 20 in the width of 408.
    btnAddMe_->setGeometry(301, 83, 87, 20);
    btnAddMe_->setDefault(true);
    connect(btnAddMe_, &QPushButton::clicked, this, [this] { btnAddMe_Action(btnAddMe_); });

    TextFit::GrowLabels(*this, {lblInfo_});
    setTabOrder(txtName_, btnCancel_);
    setTabOrder(btnCancel_, btnAddMe_);
    txtName_->setFocus();
}

void wndNewHighScore::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndNewHighScore::ShowEntry()
{
    // A dialog still open from an earlier game comes forward under the player's hands again.
    inputGuard_->Restart();
    Show(true);
    // A dialog that was already open may have its focus on a button, so typing is led back to the
    // name.
    txtName_->setFocus();
}

// Return and Enter press the default button, Escape the cancel button (the name field passes
// them on after its own handling).
void wndNewHighScore::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnAddMe_->click();
        break;
    case Qt::Key_Escape:
        btnCancel_->click();
        break;
    default:
        WindowZRQ::keyPressEvent(event);
        // Returns before the accept below, so the base class's decision on other keys stands.
        return;
    }
    event->accept();
}

void wndNewHighScore::btnCancel_Action(QPushButton*)
{
    close();
}

void wndNewHighScore::btnAddMe_Action(QPushButton*)
{
    // The entry has to be in the table before the save, or the written preferences would lack it.
    HighScoreTable::AddEntry(LocalPreferences::HighScores(), txtName_->text(), iTotalScore);
    // On the disk at once: a crash, a kill or a power cut later in the run loses no score.
    LocalPreferences::SaveLocalPreferences();
    // The application-modal dialog goes first, as it would block input to the list. Qt defers the
    // deletion to the event loop, so the handler can still finish.
    close();
    CoreEngine::ShowHighScores();
}
