/*
 * Builds the update pane and keeps it in step with the shared UpdateCheckStatus, which holds the
 * message, the date, the progress and the launch switch. The constructor makes the controls first
 * and then connects the status's signals to them, mostly through the Show methods. User input goes
 * the other way: the box writes the switch to the status, and the button starts a check whose
 * reports come back as signals. LoadSettings copies the current values in, since the signals tell
 * only of later changes. The flag assigningValues keeps values set by code from being written
 * back.
 */
#include "prefs/ccSoftwareUpdate.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/UpdateCheckStatus.h"
#include "controls/DialogControls.h"
#include "dialogs/UpdateCheckStarter.h"
#include "files/XMLExtension.h"
#include "platform/BuildSettings.h"
#include "prefs/PaneControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>

using PaneControls::Font;
using PaneControls::Lines;

ccSoftwareUpdate::ccSoftwareUpdate(QWidget* parent) : ContainerZRQ(parent)
{
    Layout();
    CreateControls();
    // Must come after CreateControls: it connects a signal to lblLastThisCheck_ and, while a check
    // runs, uses the bar, the date label and the button at once.
    FollowStatus();
}

void ccSoftwareUpdate::Layout()
{
    setObjectName(QStringLiteral("ccSoftwareUpdate"));
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
}

void ccSoftwareUpdate::CreateControls()
{
    _CreateControls0();
}

void ccSoftwareUpdate::_CreateControls0()
{
    // The placeholder in brackets stays in the text until LoadSettings puts the product's name in.
    lblDescription_ = PaneControls::MakeLabel(
        this, QStringLiteral("lblDescription"), QRect(20, 14, 441, 34),
        QStringLiteral("Software Update checks for new and updated versions of [PRODUCT_NAME] by requesting information "
                       "from our website."),
        Font::System, Qt::AlignLeft, Lines::Wrapped);

    chkSUCheckAtStartup_ = PaneControls::MakeCheckBox(this, QStringLiteral("chkSUCheckAtStartup"), QRect(20, 68, 441, 20),
                                                      QStringLiteral("Check for updates on launch"));
    // toggled fires for setChecked in code as well as for a click, which is why the handler tests
    // assigningValues first.
    connect(chkSUCheckAtStartup_, &QCheckBox::toggled, this, [this] { chkSUCheckAtStartup_Action(chkSUCheckAtStartup_); });

    btnUpdateCheck_ = DialogControls::MakeButton(this, QStringLiteral("btnUpdateCheck"), QRect(185, 104, 110, 20),
                                                 QStringLiteral("Check Now"));
    btnUpdateCheck_->setAutoDefault(false);
    connect(btnUpdateCheck_, &QPushButton::clicked, this, [this] { btnUpdateCheck_Action(btnUpdateCheck_); });

    Separator1_ = PaneControls::MakeSeparator(this, QStringLiteral("Separator1"), QRect(20, 140, 441, 2));

    lblBigInfo1_ = PaneControls::MakeLabel(this, QStringLiteral("lblBigInfo"), QRect(20, 154, 74, 17),
                                           QStringLiteral("Last check:"), Font::System, Qt::AlignRight);
    lblLastThisCheck_ = PaneControls::MakeLabel(this, QStringLiteral("lblLastThisCheck"), QRect(102, 154, 359, 17),
                                                QStringLiteral("Not checked."), Font::System, Qt::AlignLeft);

    // Shares the row at y = 176 with lblLastChecked_, and both end at x = 461. The bar starts
    // hidden and ShowChecking swaps the two, so they do not overlap on screen.
    progUpdates_ = new QProgressBar(this);
    progUpdates_->setObjectName(QStringLiteral("progUpdates"));
    progUpdates_->setGeometry(103, 176, 358, 20);
    progUpdates_->setRange(0, 100);
    progUpdates_->setValue(0);
    progUpdates_->setTextVisible(false);
    progUpdates_->hide();

    lblLastChecked_ = PaneControls::MakeLabel(this, QStringLiteral("lblLastChecked"), QRect(102, 176, 359, 14),
                                              QStringLiteral("Last Checked: Never"), Font::SmallSystem, Qt::AlignLeft);
}

// The status is shared and may outlive the pane. Each connection has the pane or its label as
// receiver, so Qt drops it when that object is destroyed.
void ccSoftwareUpdate::FollowStatus()
{
    UpdateCheckStatus& status = UpdateCheckStatus::Shared();
    connect(&status, &UpdateCheckStatus::CheckingChanged, this, &ccSoftwareUpdate::ShowChecking);
    connect(&status, &UpdateCheckStatus::ProgressChanged, this, &ccSoftwareUpdate::ShowProgress);
    connect(&status, &UpdateCheckStatus::MessageChanged, lblLastThisCheck_, &QLabel::setText);
    connect(&status, &UpdateCheckStatus::LastCheckChanged, this, &ccSoftwareUpdate::ShowLastCheck);
    connect(&status, &UpdateCheckStatus::CheckAtLaunchChanged, this, &ccSoftwareUpdate::ShowCheckAtLaunch);
    // A pane built while a check runs joins it; an idle one keeps its laid-out bar.
    if (status.Checking()) {
        // Only the running state and the progress are caught up here; the message and the date
        // wait for LoadSettings or the next signal.
        ShowChecking(true);
        ShowProgress(status.Progress(), status.ProgressMaximum());
    }
}

// One flag drives all three controls, so the date and the bar are never shown together, and the
// button cannot start a second check while one is reported.
void ccSoftwareUpdate::ShowChecking(bool checking)
{
    lblLastChecked_->setVisible(!checking);
    progUpdates_->setVisible(checking);
    btnUpdateCheck_->setEnabled(!checking);
}

void ccSoftwareUpdate::ShowProgress(int value, int maximum)
{
    // The maximum first: a value past the old one would not be taken.
    progUpdates_->setMaximum(maximum);
    // With the bar still at 0 to 100, a report of 250 out of 400 would be ignored if the value
    // went in first. A maximum of 0 makes Qt show a busy bar, as the minimum is 0 too.
    progUpdates_->setValue(value);
}

void ccSoftwareUpdate::ShowLastCheck(const QDateTime& moment)
{
    // An invalid moment stands for no recorded check and reads "Never".
    lblLastChecked_->setText(moment.isValid() ? XMLExtension::NiceDateZRQ(moment, true) : QStringLiteral("Never"));
}

void ccSoftwareUpdate::ShowCheckAtLaunch(bool on)
{
    // What the status holds is stored already.
    const QScopedValueRollback<bool> filling(assigningValues, true);
    // setChecked emits toggled before it returns, so the handler runs while the flag is still true
    // and writes nothing. The rollback then restores the flag's earlier value, not simply false.
    chkSUCheckAtStartup_->setChecked(on);
}

QLabel* ccSoftwareUpdate::lblBigInfo(int index) const
{
    return index == 1 ? lblBigInfo1_ : nullptr;
}

void ccSoftwareUpdate::LoadSettings()
{
    // Filling the controls writes nothing back.
    const QScopedValueRollback<bool> filling(assigningValues, true);
    // Works on the label's own text, so a second call finds no placeholder and leaves the text as
    // it is.
    lblDescription_->setText(
        lblDescription_->text().replace(QStringLiteral("[PRODUCT_NAME]"), QString::fromLatin1(BuildSettings::kProductName)));
    const UpdateCheckStatus& status = UpdateCheckStatus::Shared();
    lblLastThisCheck_->setText(status.Message());
    ShowLastCheck(status.LastCheck());
    chkSUCheckAtStartup_->setChecked(status.CheckAtLaunch());
}

// Runs for a change by the user and for one made by code; only the first gets past the flag. If
// the status answers with CheckAtLaunchChanged, ShowCheckAtLaunch sets the state the box already
// has, which raises no further toggled.
void ccSoftwareUpdate::chkSUCheckAtStartup_Action(QCheckBox* box)
{
    if (assigningValues)
        return;
    // Read at the next launch, which then runs its silent check or not; every window that
    // shows the switch follows.
    UpdateCheckStatus::Shared().SetCheckAtLaunch(box->isChecked());
}

void ccSoftwareUpdate::btnUpdateCheck_Action(QPushButton*)
{
    // The button stays enabled here: the status disables it for the checks that report to it.
    GlobalMethods::StartUpdateCheck(true);
}

void ccSoftwareUpdate::Event_Open()
{
    // Takes the laid-out height whatever height the parent gave, and keeps the width.
    resize(width(), kHeight);
}

void ccSoftwareUpdate::CentreCheckButton()
{
    // At the laid-out width this is (481 - 110) / 2.0 = 185.5. Dividing by 2.0 keeps the half, so
    // ToInt32 settles the pixel rather than integer division.
    const int left = GlobalMethods::ToInt32((width() - btnUpdateCheck_->width()) / 2.0);
    btnUpdateCheck_->move(left, btnUpdateCheck_->y());
}

void ccSoftwareUpdate::Event_Resizing()
{
    CentreCheckButton();
}

// Centres again for the final width. The position depends only on the current widths, so a
// repeated call moves nothing.
void ccSoftwareUpdate::Event_Resized()
{
    CentreCheckButton();
}
