/*
 * Builds a fixed-size warning dialog in code and handles its two buttons and its closing. Layout
 * sets up the window, and CreateControls places and connects the controls. The two ways out
 * differ: continuing closes the window and so passes through Event_CancelClose, while quitting
 * ends the process without reaching it.
 */
#include "app/wndSuggestUpgrade.h"

#include "common/Prefs.h"
#include "controls/DialogControls.h"
#include "common/GlobalMethods.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

wndSuggestUpgrade::wndSuggestUpgrade() = default;

void wndSuggestUpgrade::Layout()
{
    setWindowTitle(QStringLiteral("Unsupported Operating System"));
    DialogControls::SetFixedDialogProperties(*this);
    Placement = PlacementFrontWindowScreen;
    SetSize(458, 186);
}

void wndSuggestUpgrade::CreateControls()
{
    CreateControls0();
}

void wndSuggestUpgrade::CreateControls0()
{
    using namespace DialogControls;
    cvsAppIcon_ = PlaceAppIcon(this, 20, 14);
    // The text column starts at x = 96 and is 346 wide, so it ends at 442 and leaves 16 of the
    // window's 458 free on the right.
    lblBigBoldInfo_ = MakeLabel(
        this, QStringLiteral("lblBigBoldInfo"), QRect(96, 14, 346, 34),
        QStringLiteral("This application is not supported on this version of your operating system."),
        BoldSystemFont());
    lblSmallInfo_ = MakeLabel(this, QStringLiteral("lblSmallInfo"), QRect(96, 54, 346, 42),
                              QStringLiteral("Please check the system requirements. Launch will continue; however, keep "
                                             "in mind, some features may simply not work or cause the program to become "
                                             "unstable."),
                              GlobalMethods::SmallSystemFont());
    for (QLabel* label : {lblBigBoldInfo_, lblSmallInfo_})
        label->setAutoFillBackground(true);

    chkTigerWarning_ = MakeCheckBox(this, QStringLiteral("chkTigerWarning"), QRect(96, 108, 346, 18),
                                    QStringLiteral("Continue to show this warning"), GlobalMethods::SmallSystemFont());
    // Starts clear whatever preference is stored, so continuing without touching the box writes
    // false.
    chkTigerWarning_->setChecked(false);

    btnQuit_ = MakeButton(this, QStringLiteral("btnQuit"), QRect(96, 146, 69, 20), QStringLiteral("Quit"));
    btnSubmitReport_ =
        MakeButton(this, QStringLiteral("btnSubmitReport"), QRect(333, 146, 105, 20), QStringLiteral("Continue..."));
    // Neither button is the default or the cancel button: Return and Escape press neither.
    for (QPushButton* button : {btnQuit_, btnSubmitReport_}) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }

    setTabOrder(chkTigerWarning_, btnQuit_);
    setTabOrder(btnQuit_, btnSubmitReport_);
    connect(btnQuit_, &QPushButton::clicked, this, [this] { btnQuit_Action(); });
    connect(btnSubmitReport_, &QPushButton::clicked, this, [this] { btnSubmitReport_Action(); });
}

void wndSuggestUpgrade::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndSuggestUpgrade::btnQuit_Action()
{
    // At once: the window does not close, and nothing of the program's quit handling runs.
    std::fflush(nullptr);
    // _Exit runs no static destructors or atexit functions and need not flush the C streams, which
    // is why fflush comes first. The check box is not stored on this path.
    std::_Exit(0);
}

void wndSuggestUpgrade::btnSubmitReport_Action()
{
    close();
}

bool wndSuggestUpgrade::Event_CancelClose(bool)
{
    // Saved on the way out; the false returned next means that the close is not cancelled.
    Prefs::ShowUnsupportedWarning.Write(chkTigerWarning_->isChecked());
    return false;
}
