/*
 * Runs the bug report form between its construction and its closing: it fills in the user's
 * details, switches texts and buttons to crash mode, and hands clicks, socket answers and timer
 * ticks to the installed ccBugReporterActions. The constructor builds the controls before anything
 * else can use them, so the opener can then call _SetWindow and ConfigureControls and show the
 * window. Both the closing of the owner window and the destruction of the form lead to
 * Event_Close, whose closed_ flag makes later socket answers and ticks do nothing.
 */
#include "bugreport/ccBugReporter.h"

#include "bugreport/ThreadSystemReport.h"
#include "bugreport/ccBugReporterActions.h"
#include "bugreport/ccBugReporterSocket.h"
#include "bugreport/ccBugReporterTimer.h"
#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "controls/CanvasZRQ.h"
#include "controls/TextFieldUndo.h"
#include "windowing/WindowZRQ.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

ccBugReporter::ccBugReporter(QWidget* parent) : ContainerZRQ(parent)
{
    Layout();
    CreateControls();
}

ccBugReporter::~ccBugReporter()
{
    // A form that goes without its window having closed (its window was deleted) still stops.
    Event_Close();
}

void ccBugReporter::_SetWindow(WindowZRQ* window)
{
    // The old window's Closed must no longer reach this form, or closing it would close a form
    // that has moved to another window.
    if (ownerWindow_)
        disconnect(ownerWindow_, &WindowZRQ::Closed, this, nullptr);
    ownerWindow_ = window;
    sktReport_->_SetWindow(window);
    tmrThreadCheckFinished_->_SetWindow(window);
    if (window)
        connect(window, &WindowZRQ::Closed, this, &ccBugReporter::Event_Close);
}

WindowZRQ* ccBugReporter::Window() const
{
    return ownerWindow_;
}

void ccBugReporter::Event_Open()
{
    cvsAppIcon_->OpenControl();
    cvsSmile_->OpenControl();
}

void ccBugReporter::ConfigureControls()
{
    const QStringList user = GlobalMethods::GetUserInfo();
    // value() gives an empty string for an index past the end, so a short list leaves the field
    // empty instead of failing.
    txtName_->setText(user.value(0));
    txtEMail_->setText(user.value(1));
    if (!FromCrash)
        return;
    lblBigBoldInfo_->setText(QStringLiteral("This program has become unstable and must be closed."));
    btnCloseQuitLeft_->setVisible(true);
    btnCloseQuitLeft_->setText(QStringLiteral("Quit Now"));
    btnCloseQuitLeft_->resize(95, btnCloseQuitLeft_->height());
    // A form without an owner window, or whose owner window is gone, titles its top-level widget
    // instead.
    if (QWidget* window = ownerWindow_ ? static_cast<QWidget*>(ownerWindow_) : this->window())
        window->setWindowTitle(QStringLiteral("Tolvane has crashed!"));
    btnCloseDone_->setText(QStringLiteral("Quit"));
    btnSaveReport_->setVisible(true);
}

void ccBugReporter::cvsAppIcon_Open()
{
    cvsAppIcon_->SetBackdropZRQ(std::make_shared<PictureZRQ>(ProjectPictures::picReportABug(),
                                                             ProjectPictures::picReportABug2x()));
}

void ccBugReporter::cvsSmile_Open()
{
    cvsSmile_->SetBackdropZRQ(std::make_shared<PictureZRQ>(ProjectPictures::picSmile128(),
                                                           ProjectPictures::picSmile1282x()));
}

void ccBugReporter::btnSubmitReport_Action()
{
    if (ccBugReporterActions* actions = ccBugReporterActions::Current())
        actions->SubmitReport(*this);
}

void ccBugReporter::btnCloseQuitLeft_Action()
{
    CloseWindow();
}

void ccBugReporter::btnCloseDone_Action()
{
    CloseWindow();
}

void ccBugReporter::btnSaveReport_Action()
{
    if (ccBugReporterActions* actions = ccBugReporterActions::Current())
        actions->SaveReport(*this);
}

void ccBugReporter::sktReport_PageReceived(const QString&, int, const InternetHeaders&, const QByteArray& content)
{
    if (ccBugReporterActions* actions = ccBugReporterActions::Current(); actions && !closed_)
        actions->PageReceived(*this, content);
}

void ccBugReporter::sktReport_Error(int code)
{
    if (ccBugReporterActions* actions = ccBugReporterActions::Current(); actions && !closed_)
        actions->SocketError(*this, code);
}

void ccBugReporter::tmrThreadCheckFinished_Action()
{
    if (ccBugReporterActions* actions = ccBugReporterActions::Current(); actions && !closed_)
        actions->PollWorker(*this);
}

void ccBugReporter::CloseWindow()
{
    // An owner window reports its closing through Closed, which runs Event_Close. Without one the
    // top-level widget is closed, unless that is the form itself.
    if (ownerWindow_)
        ownerWindow_->close();
    else if (QWidget* window = this->window(); window && window != this)
        window->close();
}

void ccBugReporter::Event_Close()
{
    if (closed_)
        return;
    // Set first, so that a call made while the steps below run, or the destructor's later one,
    // returns at once.
    closed_ = true;
    tmrThreadCheckFinished_->SetMode(Timer::ModeOff);
    // Asked to end, never waited for: the window closes at once.
    ThreadSystemReport::Abandon(std::move(xSystemProfilerThread_));
    sktReport_->CloseZRQ();
}
