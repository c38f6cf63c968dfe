#pragma once

#include "net/HTTPSocketZRQ.h"
#include "windowing/ContainerZRQ.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <memory>

class CanvasZRQ;
class ccBugReporterLabel;
class ccBugReporterSocket;
class ccBugReporterTimer;
class ProgressWheel;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TextAreaUndo;
class TextFieldUndo;
class ThreadSystemReport;
class WindowZRQ;

// The bug report form, the one pane of both report windows. Three pages: the form (page 0),
// "Submitting report..." while a report is gathered and sent (page 1), and the thank-you page
// (page 2). Its opener sets FromCrash and TheCrashLog, may change texts and hide the ID field,
// then calls ConfigureControls (crash mode: the crash texts and buttons, the window's title) and
// shows the window. Submitting, polling the worker, the socket's answers and Save Report... are
// the installed ccBugReporterActions. When its window closes the form stops its poll timer, lets
// go of its worker (which is asked to end) and closes its socket: nothing changes after that.
class ccBugReporter : public ContainerZRQ {
    Q_OBJECT
public:
    enum Page { FormPage = 0, SendingPage = 1, ThankYouPage = 2 };
    static constexpr int kWidth = 523;
    static constexpr int kHeight = 499;

    explicit ccBugReporter(QWidget* parent = nullptr);
    ~ccBugReporter() override;

    bool FromCrash = false;
    QString TheCrashLog;

    // Puts the form into its mode; the opener's last step before showing the window.
    void ConfigureControls();

    // The window that holds the form; closing it closes the form (Event_Close).
    void _SetWindow(WindowZRQ* window);
    WindowZRQ* Window() const;

    QStackedWidget* panMain() const { return panMain_; }
    QLabel* lblBigBoldInfo() const { return lblBigBoldInfo_; }
    QLabel* lblShortHelp() const { return lblShortHelp_; }
    CanvasZRQ* cvsAppIcon() const { return cvsAppIcon_; }
    TextFieldUndo* txtName() const { return txtName_; }
    TextFieldUndo* txtEMail() const { return txtEMail_; }
    TextAreaUndo* txtReproducing() const { return txtReproducing_; }
    TextFieldUndo* txtNameOfFeature() const { return txtNameOfFeature_; }
    QLabel* lblID() const { return lblID_; }
    TextFieldUndo* txtFeatureID() const { return txtFeatureID_; }
    QPushButton* btnSubmitReport() const { return btnSubmitReport_; }
    QCheckBox* chkAlreadySubmitted() const { return chkAlreadySubmitted_; }
    ProgressWheel* arwBusy() const { return arwBusy_; }
    CanvasZRQ* cvsSmile() const { return cvsSmile_; }
    QCheckBox* chkIncludeProfile() const { return chkIncludeProfile_; }
    QPushButton* btnCloseQuitLeft() const { return btnCloseQuitLeft_; }
    QPushButton* btnCloseDone() const { return btnCloseDone_; }
    QPushButton* btnSaveReport() const { return btnSaveReport_; }
    ccBugReporterSocket* sktReport() const { return sktReport_.get(); }
    ccBugReporterTimer* tmrThreadCheckFinished() const { return tmrThreadCheckFinished_.get(); }
    // The caption labels, each under its name at its control-set index (nullptr at any other).
    QLabel* Label2(int index) const;
    QLabel* Label3(int index) const;
    QLabel* Label4(int index) const;
    QLabel* Label5(int index) const;
    QLabel* Label6(int index) const;
    QLabel* Label7(int index) const;
    QLabel* Label8(int index) const;
    QLabel* Label9(int index) const;

    // The worker of the submission under way (a new one for each submission).
    std::unique_ptr<ThreadSystemReport>& xSystemProfilerThread() { return xSystemProfilerThread_; }

    // Whether the form has closed with its window.
    bool IsClosed() const { return closed_; }

protected:
    void Event_Open() override;
    void Event_Resized() override;

    // The form's handlers.
    void cvsAppIcon_Open();
    void cvsSmile_Open();
    void btnSubmitReport_Action();
    void btnCloseQuitLeft_Action();
    void btnCloseDone_Action();
    void btnSaveReport_Action();
    void sktReport_PageReceived(const QString& url, int httpStatus, const InternetHeaders& headers,
                                const QByteArray& content);
    void sktReport_Error(int code);
    void tmrThreadCheckFinished_Action();
    void Event_Close();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void CreateFormPage(QWidget* page);
    void CreateSendingPage(QWidget* page);
    void CreateThankYouPage(QWidget* page);
    void CreateLabel(int row, QWidget* page);
    void SetTabOrder();
    void ConnectEvents();
    QLabel* LabelAt(const char* name, int index) const;
    void CloseWindow();

    QPointer<WindowZRQ> ownerWindow_;
    bool closed_ = false;
    QStackedWidget* panMain_ = nullptr;
    QLabel* lblBigBoldInfo_ = nullptr;
    QLabel* lblShortHelp_ = nullptr;
    CanvasZRQ* cvsAppIcon_ = nullptr;
    TextFieldUndo* txtName_ = nullptr;
    TextFieldUndo* txtEMail_ = nullptr;
    TextAreaUndo* txtReproducing_ = nullptr;
    TextFieldUndo* txtNameOfFeature_ = nullptr;
    QLabel* lblID_ = nullptr;
    TextFieldUndo* txtFeatureID_ = nullptr;
    QPushButton* btnSubmitReport_ = nullptr;
    QCheckBox* chkAlreadySubmitted_ = nullptr;
    ProgressWheel* arwBusy_ = nullptr;
    CanvasZRQ* cvsSmile_ = nullptr;
    QCheckBox* chkIncludeProfile_ = nullptr;
    QPushButton* btnCloseQuitLeft_ = nullptr;
    QPushButton* btnCloseDone_ = nullptr;
    QPushButton* btnSaveReport_ = nullptr;
    QList<ccBugReporterLabel*> labels_;
    std::unique_ptr<ccBugReporterSocket> sktReport_;
    std::unique_ptr<ccBugReporterTimer> tmrThreadCheckFinished_;
    std::unique_ptr<ThreadSystemReport> xSystemProfilerThread_;
};
