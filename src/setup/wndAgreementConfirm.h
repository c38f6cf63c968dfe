#pragma once

#include "setup/wndInitialSetup.h"
#include "windowing/WindowZRQ.h"

#include <QPointer>
#include <array>

class QLabel;
class QPushButton;


// The sheet on the setup assistant that asks for consent to the licence agreement before setup
// goes on: Agree records the consent in the assistant, Read License goes back to the agreement
// text, and Disagree gives setup up (stored at once) and asks the assistant to close, which
// asks whether to quit. It has no close box and no default or cancel button.
class wndAgreementConfirm : public WindowZRQ {
    Q_OBJECT
public:
    wndAgreementConfirm();

    // The assistant that showed the sheet; set before the sheet is shown.
    QPointer<wndInitialSetup> wParent;

    QLabel* lblBigInfo(int index) const { return lblBigInfo_.at(static_cast<std::size_t>(index)); }
    QPushButton* btnReadLicense() const { return btnReadLicense_; }
    QPushButton* btnAgree() const { return btnAgree_; }
    QPushButton* btnDisagree() const { return btnDisagree_; }

    void btnReadLicense_Action();
    void btnAgree_Action();
    void btnDisagree_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    void CreateControls0();

    std::array<QLabel*, 2> lblBigInfo_{};
    QPushButton* btnReadLicense_ = nullptr;
    QPushButton* btnAgree_ = nullptr;
    QPushButton* btnDisagree_ = nullptr;
};
