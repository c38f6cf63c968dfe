/*
 * Gives both report windows their size, frame and form. The constructor only stores the frame and
 * close box, and Layout applies them later, so a subclass passes them before it calls Constructor.
 * The form and the window share one fixed size.
 */
#include "bugreport/wndBugReporterBase.h"

#include "bugreport/ccBugReporter.h"

wndBugReporterBase::wndBugReporterBase(int frame, bool closeBox) : frame_(frame), closeBox_(closeBox)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void wndBugReporterBase::Layout()
{
    Placement = PlacementFrontWindowScreen;
    resize(ccBugReporter::kWidth, ccBugReporter::kHeight);
    MinWidth = 454;
    MinHeight = 444;
    MaxWidth = 32000;
    MaxHeight = 32000;
    Frame = frame_;
    setWindowTitle(QStringLiteral("Report a Bug"));
    CloseBox = closeBox_;
    Resizeable = false;
    MaximizeButton = false;
    MinimizeButton = false;
}

void wndBugReporterBase::CreateControls()
{
    _CreateControls0();
}

void wndBugReporterBase::_CreateControls0()
{
    // The window is the form's Qt parent and deletes it, so the plain pointer needs no delete
    // here.
    myBugReporter_ = new ccBugReporter(this);
    myBugReporter_->setObjectName(QStringLiteral("myBugReporter"));
    myBugReporter_->setGeometry(0, 0, ccBugReporter::kWidth, ccBugReporter::kHeight);
    myBugReporter_->FromCrash = false;
    myBugReporter_->_SetWindow(this);
}

void wndBugReporterBase::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}
