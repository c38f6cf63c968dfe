#include "setup/wndInitialSetup.h"

#include "common/Prefs.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/CanvasZRQ.h"
#include "controls/ControlLook.h"
#include "controls/DialogControls.h"
#include "controls/HTMLViewerZRQ.h"
#include "dialogs/WindowOpeners.h"
#include "common/UniversalExtensionWidgets.h"
#include "platform/BuildSettings.h"
#include "platform/FolderItemExtension.h"
#include "platform/WindowList.h"
#include "setup/MouseLabel.h"
#include "setup/SetupBackdrop.h"
#include "setup/SetupSteps.h"
#include "setup/SetupTexts.h"
#include "setup/wndAgreementConfirm.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <memory>

wndInitialSetup::wndInitialSetup() = default;

wndInitialSetup::~wndInitialSetup() = default;

// A fixed-size document window with a close box, centred on the front window's screen.
void wndInitialSetup::Layout()
{
    DialogControls::SetFixedDialogProperties(*this);
    Frame = DocumentFrame;
    CloseBox = true;
    Placement = PlacementFrontWindowScreen;
    setWindowTitle(QStringLiteral("First Time Setup"));
    SetSize(621, 418);
}

void wndInitialSetup::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

QLabel* wndInitialSetup::StepLabel(int step) const
{
    const std::array<QLabel*, SetupSteps::kStepCount> labels{lblIntroduction_, lblReleaseNotes_, lblLicenseAgreement_,
                                                             lblAdditional_};
    return labels.at(static_cast<std::size_t>(step));
}

CanvasZRQ* wndInitialSetup::StepIcon(int step) const
{
    const std::array<CanvasZRQ*, SetupSteps::kStepCount> icons{cvsIntroduction_, cvsReleaseNotes_,
                                                               cvsLicenseAgreement_, cvsAdditional_};
    return icons.at(static_cast<std::size_t>(step));
}

// --- start-up configuration ---------------------------------------------------------------

void wndInitialSetup::ConfigureControls()
{
    // Filling the controls writes nothing back.
    const QScopedValueRollback<bool> filling(assigningValues, true);
    lblApplicationName_->setText(QString::fromLatin1(BuildSettings::kProductName));
    lblAppVersion_->setText(SetupTexts::VersionText());
    chkDebugEnabled_->setChecked(Prefs::ShowDebugMenu.Read());
    chkSUCheckAtStartup_->setChecked(Prefs::CheckUpdatesAtStartup.Read());
    SetWindowFileZRQ(FolderItemExtension::BundleFolder());
    // The window is not marked as holding unsaved changes: here that mark is an asterisk in the
    // title (and the Window menu's item), which would only puzzle the user, and nothing else in
    // the program reads it.
    setWindowTitle(QString::fromLatin1(BuildSettings::kProductName) + QStringLiteral(" Setup"));
    ResetUndo();
    // Sets every step's icon and label as well.
    ChangePane(SetupSteps::Introduction);
}

// --- steps ----------------------------------------------------------------------------------

void wndInitialSetup::ChangePane(int step)
{
    switch (step) {
    case SetupSteps::Introduction:
        ShowIntroduction();
        break;
    case SetupSteps::ReleaseNotes:
        ShowReleaseNotes();
        break;
    case SetupSteps::LicenseAgreement:
        ShowLaterPage(step, SetupSteps::LicenseAgreementPage, QStringLiteral("Continue"), false);
        break;
    case SetupSteps::Additional:
        // Return presses Done.
        ShowLaterPage(step, SetupSteps::AdditionalPage, QStringLiteral("Done"), true);
        break;
    default:
        break;
    }
    currentIndex = step;
}

void wndInitialSetup::ShowIntroduction()
{
    panMain_->setCurrentIndex(SetupSteps::IntroductionPage);
    btnBack_->setVisible(false);
    SetForwardButton(QStringLiteral("Continue"), false);
    SetStepRows(SetupSteps::Introduction);
    // Just outside the window's bottom-right corner.
    htmlPage_->move(width(), height());
    panMain_->setVisible(true);
}

void wndInitialSetup::ShowReleaseNotes()
{
    panMain_->setVisible(false);
    // In the panel's place, at its own size.
    htmlPage_->move(panMain_->pos());
    LoadReleaseNotes();
    btnBack_->setVisible(true);
    SetForwardButton(QStringLiteral("Continue"), false);
    SetStepRows(SetupSteps::ReleaseNotes);
}

// A later step with a page of its own: the page shows, and the user may go back.
void wndInitialSetup::ShowLaterPage(int step, int page, const QString& forwardCaption, bool forwardIsDefault)
{
    // Just outside the window's top-left corner.
    htmlPage_->move(-htmlPage_->width(), -htmlPage_->height());
    panMain_->setVisible(true);
    panMain_->setCurrentIndex(page);
    btnBack_->setVisible(true);
    SetForwardButton(forwardCaption, forwardIsDefault);
    SetStepRows(step);
}

// Each icon gets a picture pair of its own; the rows up to the current one are enabled.
void wndInitialSetup::SetStepRows(int current)
{
    for (int row = 0; row < SetupSteps::kStepCount; ++row) {
        StepIcon(row)->SetBackdropZRQ(SetupSteps::IconPictures(SetupSteps::IconStateFor(row, current)));
        StepLabel(row)->setEnabled(row <= current);
    }
}

// Loaded anew at every visit; a missing or unreadable file gives a page that says so.
void wndInitialSetup::LoadReleaseNotes()
{
    if (!HTMLViewerZRQ::IsAvailable())
        return;
    const FolderItemRef notes =
        FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("HTML"), QStringLiteral("releasenotes.html")});
    if (!notes || !notes->Exists() || !notes->IsReadable() || !htmlPage_->LoadPage(*notes))
        htmlPage_->LoadTemporaryPageZRQ(SetupTexts::kReleaseNotesUnavailablePage);
}

void wndInitialSetup::SetForwardButton(const QString& caption, bool isDefault)
{
    btnForward_->setText(caption);
    btnForward_->setDefault(isDefault);
}

// --- navigation -----------------------------------------------------------------------------

void wndInitialSetup::btnForward_Action()
{
    switch (currentIndex) {
    case SetupSteps::Introduction:
        ChangePane(SetupSteps::ReleaseNotes);
        break;
    case SetupSteps::ReleaseNotes:
        ChangePane(SetupSteps::LicenseAgreement);
        break;
    case SetupSteps::LicenseAgreement:
        if (!HasAgreed)
            ShowAgreementSheet();
        if (HasAgreed)
            ChangePane(SetupSteps::Additional);
        break;
    case SetupSteps::Additional:
        Finished = true;
        close();
        break;
    default:
        break;
    }
}

void wndInitialSetup::btnBack_Action()
{
    if (currentIndex >= SetupSteps::ReleaseNotes && currentIndex <= SetupSteps::Additional)
        ChangePane(currentIndex - 1);
}

// A new sheet each time; this waits until it has closed.
void wndInitialSetup::ShowAgreementSheet()
{
    const auto sheet = std::make_unique<wndAgreementConfirm>();
    sheet->Constructor();
    sheet->wParent = this;
    sheet->ShowModalWithin(this);
}

void wndInitialSetup::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && btnForward_->isDefault() && btnForward_->isEnabled() && btnForward_->isVisible()) {
        btnForward_->click();
        return;
    }
    WindowZRQ::keyPressEvent(event);
}

// --- closing --------------------------------------------------------------------------------

bool wndInitialSetup::Event_CancelClose(bool)
{
    // The quit question is up: this request is refused without a word.
    if (wMsg_)
        return true;
    CloseAgreementSheets();
    if (Finished) {
        Prefs::CompletedInitialSetup.Write(true);
        return false;
    }
    return !UserChoosesToQuit();
}

void wndInitialSetup::CloseAgreementSheets()
{
    CloseOwnSheets<wndAgreementConfirm>();
}

// Asks on a sheet whether to give setup up; Quit stores that setup is not complete.
bool wndInitialSetup::UserChoosesToQuit()
{
    QMessageBox question(this);
    question.setIcon(QMessageBox::Critical);
    question.setText(SetupTexts::kQuitQuestion);
    question.setInformativeText(SetupTexts::kQuitQuestionExplanation);
    QPushButton* quit = question.addButton(SetupTexts::kQuitButtonCaption, QMessageBox::RejectRole);
    QPushButton* resume = question.addButton(SetupTexts::kResumeButtonCaption, QMessageBox::AcceptRole);
    question.setDefaultButton(resume);
    question.setEscapeButton(quit);
    question.setWindowModality(Qt::WindowModal);
    wMsg_ = &question;
    question.exec();
    wMsg_ = nullptr;
    const bool quitting = question.clickedButton() == quit;
    if (quitting)
        Prefs::CompletedInitialSetup.Write(false);
    return quitting;
}

// --- options, links and painting ------------------------------------------------------------

void wndInitialSetup::StoreOption(const Preference<bool>& option, const QCheckBox* box)
{
    if (assigningValues)
        return;
    option.Write(box->isChecked());
}

void wndInitialSetup::chkSUCheckAtStartup_Action()
{
    StoreOption(Prefs::CheckUpdatesAtStartup, chkSUCheckAtStartup_);
}

void wndInitialSetup::chkDebugEnabled_Action()
{
    StoreOption(Prefs::ShowDebugMenu, chkDebugEnabled_);
}

bool wndInitialSetup::lblHelpURL_MouseDown(int, int)
{
    SetTextColour(lblHelpURL_, QColor(0xFF0000));
    return true;
}

// Wherever the button is released: the address opens.
void wndInitialSetup::lblHelpURL_MouseUp(int, int)
{
    GlobalMethods::OpenAddress(lblHelpURL_->text());
    SetTextColour(lblHelpURL_, QColor(0x0000FF));
}

bool wndInitialSetup::lblAppVersion_MouseDown(int, int)
{
    const QString version = SetupTexts::VersionText();
    if (lblAppVersion_->text() == version)
        lblAppVersion_->setText(SetupTexts::kEasterEgg);
    else if (lblAppVersion_->text() == SetupTexts::kEasterEgg)
        lblAppVersion_->setText(version);
    return false;
}

void wndInitialSetup::Event_Paint(QPainter& g)
{
    const int scale = static_cast<int>(UniversalExtension::BackingScaleFactorZRQ(this));
    SetupBackdrop::Paint(g, size(), panMain_->geometry(), ControlLook::DarkBevelColor(), scale);
}
