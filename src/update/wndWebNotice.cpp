/*
 * Builds the window for one web notice and turns its buttons into stored answers. Present creates
 * the window, fills it in while AssigningValues is up, then centres and shows it. Done and Ignore
 * record ThisUUID in separate lists before closing, while Remind Me Later just closes. Two sets of
 * anchors share the layout, one for the window's own controls and one for the viewer inside
 * Rectangle1, and the window's set has to be applied first.
 */
#include "update/wndWebNotice.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/DialogControls.h"
#include "controls/HTMLViewerZRQ.h"
#include "update/ControlAnchors.h"
#include "update/NoticeAnswers.h"
#include "update/ResizableDocument.h"
#include "update/WebNotice.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {

const QSize kLayoutSize{640, 475};
// In window coordinates at kLayoutSize: 96 + 524 = 620 leaves 20 to the right edge, and 42 + 343 =
// 385 leaves 12 above the check box at 397. Its size is also the base of frameAnchors_.
const QRect kFrame{96, 42, 524, 343};

}  // namespace

wndWebNotice::wndWebNotice()
    : anchors_(std::make_unique<ControlAnchors>(kLayoutSize)),
      frameAnchors_(std::make_unique<ControlAnchors>(kFrame.size()))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

// Defined where ControlAnchors is complete, which both unique_ptr members need for deleting.
wndWebNotice::~wndWebNotice() = default;

wndWebNotice* wndWebNotice::Present(const WebNotice& notice)
{
    auto* window = new wndWebNotice;
    window->Constructor();
    // The box's toggled signal is already connected after Constructor, so setting the box below
    // would otherwise write the preference just read.
    window->AssigningValues = true;
    // Done and Ignore record this number, so it is set before the window can be used.
    window->ThisUUID = notice.UUID;
    // The page comes from the server: the viewer runs no scripts and fetches nothing, and a
    // link goes to the browser only as a web address.
    window->htmlMessage()->LoadTemporaryPageZRQ(notice.Message);
    window->chkShowAnnouncements()->setChecked(
        Prefs::WebNoticesCheckEnabled.Read());
    window->AssigningValues = false;
    ResizableDocument::CentreOnMainScreen(*window);
    window->Show(true);
    return window;
}

void wndWebNotice::Layout()
{
    setWindowTitle(QString());
    ResizableDocument::SetProperties(*this, kLayoutSize, kLayoutSize);
}

void wndWebNotice::CreateControls()
{
    CreateControls0();
}

void wndWebNotice::CreateControls0()
{
    using namespace DialogControls;
    using Edge = ControlAnchors::Edge;
    cvsAppIcon_ = PlaceAppIcon(this, 20, 14);
    lblBigInfo_ = MakeLabel(this, QStringLiteral("lblBigInfo"), QRect(96, 14, 524, 17),
                            QStringLiteral("You have received an important web notification from Pelmar Software, Inc."),
                            BoldSystemFont());
    lblBigInfo_->setAutoFillBackground(true);
    lblBigInfo_->setTextInteractionFlags(Qt::NoTextInteraction);

    // The white frame the notice shows in, with a grey border.
    Rectangle1_ = new QFrame(this);
    Rectangle1_->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    Rectangle1_->setLineWidth(1);
    // A plain box frame draws its line in the WindowText colour, and the Window colour fills the
    // inside once autoFillBackground is on; hence these two roles.
    QPalette frame = Rectangle1_->palette();
    frame.setColor(QPalette::Window, Qt::white);
    frame.setColor(QPalette::WindowText, QColor(179, 179, 179));
    Rectangle1_->setPalette(frame);
    Rectangle1_->setAutoFillBackground(true);
    // As a child of the frame, the viewer is placed from the frame's top left corner, not the
    // window's.
    htmlMessage_ = new HTMLViewerZRQ(Rectangle1_);
    htmlMessage_->setObjectName(QStringLiteral("htmlMessage"));
    htmlMessage_->setFrameShape(QFrame::NoFrame);
    // One point is left free on every side so that the border stays visible: a frame of 524 by 343
    // gives a viewer of 522 by 341 at (1, 1).
    frameAnchors_->Lock(htmlMessage_, QRect(1, 1, kFrame.width() - 2, kFrame.height() - 2), ControlAnchors::AllEdges);

    chkShowAnnouncements_ =
        MakeCheckBox(this, QStringLiteral("chkShowAnnouncements"), QRect(96, 397, 433, 18),
                     QStringLiteral("Continue to show important announcements from us"), GlobalMethods::SystemFont());
    btnIgnore_ = MakeButton(this, QStringLiteral("btnIgnore"), QRect(96, 435, 80, 20), QStringLiteral("Ignore"));
    btnRemindMeLater_ =
        MakeButton(this, QStringLiteral("btnRemindMeLater"), QRect(387, 435, 141, 20), QStringLiteral("Remind Me Later"));
    btnDone_ = MakeButton(this, QStringLiteral("btnDone"), QRect(540, 435, 80, 20), QStringLiteral("Done"));
    btnDone_->setDefault(true);

    anchors_->Lock(lblBigInfo_, lblBigInfo_->geometry(), Edge::Left | Edge::Top | Edge::Right);
    // The frame has had no rectangle so far; kFrame supplies it here.
    anchors_->Lock(Rectangle1_, kFrame, Edge::AllEdges);
    for (QWidget* control : std::initializer_list<QWidget*>{chkShowAnnouncements_, btnIgnore_})
        anchors_->Lock(control, control->geometry(), Edge::Left | Edge::Bottom);
    for (QWidget* control : std::initializer_list<QWidget*>{btnRemindMeLater_, btnDone_})
        anchors_->Lock(control, control->geometry(), Edge::Right | Edge::Bottom);

    // Return and Enter press Done, Escape and Ctrl+. press Remind Me Later.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, btnDone_, &QPushButton::click);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)})
        connect(new QShortcut(keys, this), &QShortcut::activated, btnRemindMeLater_, &QPushButton::click);

    // The order of these calls makes the chain, as every call continues from the control the one
    // before ended with.
    setTabOrder(htmlMessage_, chkShowAnnouncements_);
    setTabOrder(chkShowAnnouncements_, btnIgnore_);
    setTabOrder(btnIgnore_, btnRemindMeLater_);
    setTabOrder(btnRemindMeLater_, btnDone_);

    connect(btnDone_, &QPushButton::clicked, this, &wndWebNotice::btnDone_Action);
    connect(btnRemindMeLater_, &QPushButton::clicked, this, &wndWebNotice::btnRemindMeLater_Action);
    connect(btnIgnore_, &QPushButton::clicked, this, &wndWebNotice::btnIgnore_Action);
    connect(chkShowAnnouncements_, &QCheckBox::toggled, this, &wndWebNotice::chkShowAnnouncements_Action);
}

void wndWebNotice::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndWebNotice::Event_Resized()
{
    // The frame has to get its new size first, because the second call reads it. In the other
    // order the viewer would be laid out for the frame's previous size.
    anchors_->Apply(size());
    frameAnchors_->Apply(Rectangle1_->size());
}

void wndWebNotice::Event_Resizing()
{
    Event_Resized();
}

void wndWebNotice::btnDone_Action()
{
    NoticeAnswers::Record(Prefs::WebNoticesAcknowledged, ThisUUID);
    close();
}

void wndWebNotice::btnRemindMeLater_Action()
{
    // Leaves both lists untouched, so the notice stays unanswered and can be shown again.
    close();
}

void wndWebNotice::btnIgnore_Action()
{
    // Differs from Done only in the list, which keeps the two answers apart.
    NoticeAnswers::Record(Prefs::WebNoticesIgnored, ThisUUID);
    close();
}

void wndWebNotice::chkShowAnnouncements_Action()
{
    if (AssigningValues)
        return;
    // Takes effect at once, whichever button closes the window afterwards.
    Prefs::WebNoticesCheckEnabled.Write(chkShowAnnouncements_->isChecked());
}
