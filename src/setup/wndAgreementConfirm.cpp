/*
 * Builds the consent sheet and carries its answer to the assistant through wParent. Each button
 * closes the sheet, but only Agree sets HasAgreed, so after Read License the assistant stays on
 * the agreement step. Disagree also stores that setup is incomplete and closes the assistant. The
 * assistant sets wParent before showing the sheet and reads HasAgreed once the sheet has closed.
 */
#include "setup/wndAgreementConfirm.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "controls/DialogControls.h"
#include "setup/wndInitialSetup.h"

#include <QLabel>
#include <QPushButton>

wndAgreementConfirm::wndAgreementConfirm() = default;

void wndAgreementConfirm::Layout()
{
    DialogControls::SetFixedDialogProperties(*this);
    Frame = SheetFrame;
    Placement = PlacementDefault;
    setWindowTitle(QString());
    // Leaves a margin of 20 around the controls: 20 + 465 + 20 = 505 across, and 138 + 20 + 20 =
    // 178 down.
    SetSize(505, 178);
}

void wndAgreementConfirm::CreateControls()
{
    CreateControls0();
}

void wndAgreementConfirm::CreateControls0()
{
    using namespace DialogControls;
    // Both labels carry the same object name; their index in the array tells them apart.
    lblBigInfo_[0] = MakeLabel(this, QStringLiteral("lblBigInfo"), QRect(20, 22, 465, 34),
                               QStringLiteral("To continue the initial setup for this software you must agree to the "
                                              "terms of the software license agreement."),
                               BoldSystemFont());
    lblBigInfo_[1] = MakeLabel(
        this, QStringLiteral("lblBigInfo"), QRect(20, 76, 465, 34),
        QStringLiteral("Click agree to continue or click Disagree to cancel setup and quit the software."),
        GlobalMethods::SystemFont());
    btnReadLicense_ = MakeButton(this, QStringLiteral("btnReadLicense"), QRect(20, 138, 119, 20),
                                 QStringLiteral("Read License"));
    btnAgree_ = MakeButton(this, QStringLiteral("btnAgree"), QRect(390, 138, 95, 20), QStringLiteral("Agree"));
    btnDisagree_ = MakeButton(this, QStringLiteral("btnDisagree"), QRect(283, 138, 95, 20), QStringLiteral("Disagree"));
    // Neither Return nor Escape answers the sheet: the user has to choose one of the three.
    for (QPushButton* button : {btnReadLicense_, btnAgree_, btnDisagree_}) {
        button->setDefault(false);
        // Cleared as well as the default flag, since in a dialog an auto-default button becomes
        // the default when it gets the focus.
        button->setAutoDefault(false);
    }
    setTabOrder(btnReadLicense_, btnAgree_);
    // Continues the chain from Agree, so Tab reaches Agree before Disagree although Disagree
    // stands to its left.
    setTabOrder(btnAgree_, btnDisagree_);
    connect(btnReadLicense_, &QPushButton::clicked, this, [this] { btnReadLicense_Action(); });
    connect(btnAgree_, &QPushButton::clicked, this, [this] { btnAgree_Action(); });
    connect(btnDisagree_, &QPushButton::clicked, this, [this] { btnDisagree_Action(); });
}

void wndAgreementConfirm::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndAgreementConfirm::btnReadLicense_Action()
{
    close();
}

void wndAgreementConfirm::btnAgree_Action()
{
    // wParent is a QPointer: it is null when it was not set or the assistant has been destroyed,
    // and the sheet then just closes.
    if (wParent)
        wParent->HasAgreed = true;
    close();
}

void wndAgreementConfirm::btnDisagree_Action()
{
    // Stored first: whatever the user answers to the quit question, setup is not complete.
    Prefs::CompletedInitialSetup.Write(false);
    // Closed before the assistant, whose own close() may put up the quit question as another
    // sheet.
    close();
    if (wParent)
        wParent->close();
}
