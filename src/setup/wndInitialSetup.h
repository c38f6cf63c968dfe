#pragma once

#include "common/Preference.h"
#include "windowing/WindowZRQ.h"

#include <QPointer>
#include <array>

class ApplicationIconCanvas;
class CanvasZRQ;
class HTMLViewerZRQ;
class MouseLabel;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class TextAreaUndo;

// The first-run setup assistant. Start-up shows it modally on a launch at which
// Prefs::CompletedInitialSetup is False and goes on only when that preference is True once the
// window has closed. The user walks four steps with Continue and Go Back: Introduction,
// Release Notes, License Agreement (Continue asks for consent on a sheet) and Additional (two
// options stored as soon as they change), whose button reads Done. Closing the window before
// Done asks whether to quit.
class wndInitialSetup : public WindowZRQ {
    Q_OBJECT
public:
    wndInitialSetup();
    ~wndInitialSetup() override;

    // Fills a newly built, still hidden window: product name, version, options, title, step
    // icons and labels, and the Introduction step. Stores no preference.
    void ConfigureControls();
    // Puts the window into a step (0 to 3); any other value is only remembered.
    void ChangePane(int step);

    // The step shown.
    int CurrentIndex() const { return currentIndex; }
    // Whether ConfigureControls is filling the controls (the options store nothing meanwhile).
    bool AssigningValues() const { return assigningValues; }
    // The user agreed to the licence on the agreement sheet; never set back.
    bool HasAgreed = false;
    // The quit question while it is on screen, else nullptr.
    QMessageBox* wMsg() const { return wMsg_; }

    // The controls.
    QPushButton* btnForward() const { return btnForward_; }
    QPushButton* btnBack() const { return btnBack_; }
    QLabel* lblIntroduction() const { return lblIntroduction_; }
    QLabel* lblLicenseAgreement() const { return lblLicenseAgreement_; }
    QLabel* lblAdditional() const { return lblAdditional_; }
    CanvasZRQ* cvsIntroduction() const { return cvsIntroduction_; }
    CanvasZRQ* cvsLicenseAgreement() const { return cvsLicenseAgreement_; }
    CanvasZRQ* cvsAdditional() const { return cvsAdditional_; }
    QStackedWidget* panMain() const { return panMain_; }
    TextAreaUndo* txtSLA() const { return txtSLA_; }
    QLabel* lblSmallInfo(int index) const { return lblSmallInfo_.at(static_cast<std::size_t>(index)); }
    QCheckBox* chkSUCheckAtStartup() const { return chkSUCheckAtStartup_; }
    QLabel* lblSUDescrition() const { return lblSUDescrition_; }
    QCheckBox* chkDebugEnabled() const { return chkDebugEnabled_; }
    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblApplicationName() const { return lblApplicationName_; }
    QLabel* lblBigInfo(int index) const { return lblBigInfo_.at(static_cast<std::size_t>(index)); }
    MouseLabel* lblHelpURL() const { return lblHelpURL_; }
    MouseLabel* lblAppVersion() const { return lblAppVersion_; }
    CanvasZRQ* cvsReleaseNotes() const { return cvsReleaseNotes_; }
    QLabel* lblReleaseNotes() const { return lblReleaseNotes_; }
    HTMLViewerZRQ* htmlPage() const { return htmlPage_; }

    // The step rows from the top: label and icon of each step.
    QLabel* StepLabel(int step) const;
    CanvasZRQ* StepIcon(int step) const;

    // The controls' handlers.
    void btnForward_Action();
    void btnBack_Action();
    void chkSUCheckAtStartup_Action();
    void chkDebugEnabled_Action();
    bool lblHelpURL_MouseDown(int x, int y);
    void lblHelpURL_MouseUp(int x, int y);
    bool lblAppVersion_MouseDown(int x, int y);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Paint(QPainter& g) override;
    // Return and Enter press Continue while it is the default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls0();
    void CreateControls1();
    void CreateStepList();
    void CreateIntroductionPage();
    void CreateAdditionalPage();
    void CreateLicenseText();
    void CreateReleaseNotesViewer();
    QWidget* Page(int page) const;
    CanvasZRQ* MakeStepIcon(const QString& name, int top);
    QLabel* MakeStepLabel(const QString& name, int top, int step);
    QLabel* MakePageLabel(int page, const QString& name, const QRect& frame, const QString& text, const QFont& font);

    void ShowIntroduction();
    void ShowReleaseNotes();
    void ShowLaterPage(int step, int page, const QString& forwardCaption, bool forwardIsDefault);
    void SetStepRows(int current);
    void LoadReleaseNotes();
    void SetForwardButton(const QString& caption, bool isDefault);
    void ShowAgreementSheet();
    void CloseAgreementSheets();
    bool UserChoosesToQuit();
    void StoreOption(const Preference<bool>& option, const QCheckBox* box);
    static void SetTextColour(QLabel* label, const QColor& colour);

    int currentIndex = 0;
    bool assigningValues = false;
    bool Finished = false;
    QMessageBox* wMsg_ = nullptr;

    QPushButton* btnForward_ = nullptr;
    QPushButton* btnBack_ = nullptr;
    QLabel* lblIntroduction_ = nullptr;
    QLabel* lblLicenseAgreement_ = nullptr;
    QLabel* lblAdditional_ = nullptr;
    CanvasZRQ* cvsIntroduction_ = nullptr;
    CanvasZRQ* cvsLicenseAgreement_ = nullptr;
    CanvasZRQ* cvsAdditional_ = nullptr;
    QStackedWidget* panMain_ = nullptr;
    TextAreaUndo* txtSLA_ = nullptr;
    std::array<QLabel*, 1> lblSmallInfo_{};
    QCheckBox* chkSUCheckAtStartup_ = nullptr;
    QLabel* lblSUDescrition_ = nullptr;
    QCheckBox* chkDebugEnabled_ = nullptr;
    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblApplicationName_ = nullptr;
    std::array<QLabel*, 2> lblBigInfo_{};
    MouseLabel* lblHelpURL_ = nullptr;
    MouseLabel* lblAppVersion_ = nullptr;
    CanvasZRQ* cvsReleaseNotes_ = nullptr;
    QLabel* lblReleaseNotes_ = nullptr;
    HTMLViewerZRQ* htmlPage_ = nullptr;
};
