/*
 * Builds and runs the window that offers an update. Offer creates it, lets Constructor build it,
 * fills in the feed's version, address and notes, and then shows it. Both boxes store their state
 * from their toggled signals, so code that sets a box raises assigningValues around the change.
 * Ignore just closes, while Download passes the address through a web address check before the
 * browser gets it. The label texts hold placeholders filled in at two places: ^0 in Offer and
 * $APPNAME in Event_Open.
 */
#include "update/wndUpdateAvailable.h"

#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/UpdateCheckStatus.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/DialogControls.h"
#include "controls/HTMLViewerZRQ.h"
#include "dialogs/WindowOpeners.h"
#include "platform/BuildSettings.h"
#include "update/ControlAnchors.h"
#include "update/ResizableDocument.h"
#include "update/UpdateFeed.h"
#include "net/WebAddress.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace {

// The rectangles in CreateControls0 are meant for this size, and anchors_ is built with it, so
// change them together. The Download button, for example, ends at 426 + 104 = 530 and 460 + 20 =
// 480, which leaves 20 to the right and below.
const QSize kLayoutSize{550, 500};

QString ProductName()
{
    return QString::fromLatin1(BuildSettings::kProductName);
}

// Works on the label's present text, so a token can be filled in once; a later call with the same
// token finds nothing to replace.
void ReplaceInLabel(QLabel* label, const QString& token, const QString& value)
{
    label->setText(label->text().replace(token, value));
}

}  // namespace

wndUpdateAvailable::wndUpdateAvailable() : anchors_(std::make_unique<ControlAnchors>(kLayoutSize))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

// Defaulted here and not in the header, because the unique_ptr needs the complete ControlAnchors
// type to delete it.
wndUpdateAvailable::~wndUpdateAvailable() = default;

wndUpdateAvailable* wndUpdateAvailable::Offer(const UpdateFeed& feed)
{
    // The window deletes itself on closing, so the pointer returned to the caller is dangling from
    // then on.
    auto* window = new wndUpdateAvailable;
    // The control pointers are null until CreateControls has run, so this comes before anything
    // that uses them.
    window->Constructor();
    ReplaceInLabel(window->lblCurrentVersion(), QStringLiteral("^0"), feed.Version);
    window->downloadURL = feed.DownloadAddress;
    // Needed before the user can tick the "do not remind" box, whose handler stores this text.
    window->foundVersion = feed.Version;
    // Ticking the box emits toggled, and with the flag up the handler returns without writing back
    // the version just read. The former value is restored, not false, so that an outer guard would
    // stay in force.
    const bool saved = window->assigningValues;
    window->assigningValues = true;
    const QString ignored = Prefs::SoftwareUpdateIgnoreVersion.Read();
    // Case does not count: a stored "2.0B1" ticks the box for an offered "2.0b1".
    if (ignored.compare(feed.Version, Qt::CaseInsensitive) == 0)
        window->chkDoNotRemind()->setChecked(true);
    window->assigningValues = saved;
    // The notes come from the server: the viewer runs no scripts and fetches nothing.
    if (HTMLViewerZRQ::IsAvailable())
        window->htmlReleaseNotes()->LoadTemporaryPageZRQ(UpdateFeed::ReleaseNotesPage(feed.ReleaseNotes));
    ResizableDocument::CentreOnMainScreen(*window);
    window->Show(true);
    return window;
}

void wndUpdateAvailable::Layout()
{
    setWindowTitle(QStringLiteral("Update Available"));
    ResizableDocument::SetProperties(*this, kLayoutSize, QSize(500, 368));
}

void wndUpdateAvailable::CreateControls()
{
    CreateControls0();
}

void wndUpdateAvailable::CreateControls0()
{
    using namespace DialogControls;
    using Edge = ControlAnchors::Edge;
    cvsAppIcon_ = PlaceAppIcon(this, 20, 15);

    lblMessage_ = MakeLabel(this, QStringLiteral("lblMessage"), QRect(104, 15, 426, 34),
                            QStringLiteral("There is an update for $APPNAME available and ready for download!"),
                            BoldSystemFont());
    lblDetails_ = MakeLabel(this, QStringLiteral("lblDetails"), QRect(104, 55, 426, 56),
                            QStringLiteral("Before downloading please carefully read all of the release notes since "
                                           "your installed version of this software. Ensure your computer meets the "
                                           "minimum requirements for the new version, and be aware of any possible "
                                           "paid upgrades. The upgrade engine does not automatically alert you to "
                                           "these."),
                            GlobalMethods::SmallSystemFont());
    // Stays empty until Event_Open writes the running version into it.
    lblThixVersionName_ = MakeLabel(this, QStringLiteral("lblThixVersionName"), QRect(104, 123, 426, 14), QString(),
                                    GlobalMethods::SmallSystemFont());
    QFont heading = BoldSystemFont();
    heading.setPointSize(12);
    lblCurrentVersion_ = MakeLabel(this, QStringLiteral("lblCurrentVersion"), QRect(104, 149, 426, 17),
                                   QStringLiteral("What's new in $APPNAME ^0:"), heading);
    lblCurrentVersion_->setWordWrap(false);
    htmlReleaseNotes_ = new HTMLViewerZRQ(this);
    htmlReleaseNotes_->setObjectName(QStringLiteral("htmlReleaseNotes"));

    chkUpdates_ = MakeCheckBox(this, QStringLiteral("chkUpdates"), QRect(104, 397, 376, 18),
                               QStringLiteral("Check for updates on launch"), GlobalMethods::SystemFont());
    chkDoNotRemind_ = MakeCheckBox(this, QStringLiteral("chkDoNotRemind"), QRect(104, 422, 376, 18),
                                   QStringLiteral("Do not automatically remind me again for this version"),
                                   GlobalMethods::SystemFont());
    btnIgnore_ = MakeButton(this, QStringLiteral("btnIgnore"), QRect(104, 460, 75, 20), QStringLiteral("Ignore"));
    btnClose_ = MakeButton(this, QStringLiteral("btnClose"), QRect(426, 460, 104, 20), QStringLiteral("Download"));
    btnClose_->setDefault(true);

    // The geometry passed on is the one just given for kLayoutSize, so the controls must not be
    // moved between their creation and these calls.
    for (QLabel* label : {lblMessage_, lblDetails_, lblThixVersionName_, lblCurrentVersion_})
        anchors_->Lock(label, label->geometry(), Edge::Left | Edge::Top | Edge::Right);
    // The element type is spelled out because the controls are of different classes, and a plain
    // braced list could not be deduced from them.
    for (QWidget* control : std::initializer_list<QWidget*>{chkUpdates_, chkDoNotRemind_, btnIgnore_})
        anchors_->Lock(control, control->geometry(), Edge::Left | Edge::Bottom);
    anchors_->Lock(btnClose_, btnClose_->geometry(), Edge::Right | Edge::Bottom);
    // The viewer was made without a rectangle and gets it here. It ends at 170 + 215 = 385, which
    // leaves 12 above the first box at 397.
    anchors_->Lock(htmlReleaseNotes_, QRect(104, 170, 426, 215), Edge::AllEdges);

    // Return presses Download and Escape presses Ignore wherever the focus is in the window.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, btnClose_, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, btnIgnore_,
            &QPushButton::click);

    // Every call puts its second control right after its first, so the chain depends on the calls
    // running in this order, from the notes to Download.
    setTabOrder(htmlReleaseNotes_, chkUpdates_);
    setTabOrder(chkUpdates_, chkDoNotRemind_);
    setTabOrder(chkDoNotRemind_, btnIgnore_);
    setTabOrder(btnIgnore_, btnClose_);

    // Sets the box before its toggled signal is connected; later changes come through
    // ShowCheckAtLaunch, which has its own guard.
    chkUpdates_Open();
    // The launch switch is shown in the preferences too: the box follows it from wherever it changes.
    connect(&UpdateCheckStatus::Shared(), &UpdateCheckStatus::CheckAtLaunchChanged, this,
            &wndUpdateAvailable::ShowCheckAtLaunch);
    connect(chkUpdates_, &QCheckBox::toggled, this, &wndUpdateAvailable::chkUpdates_Action);
    connect(chkDoNotRemind_, &QCheckBox::toggled, this, &wndUpdateAvailable::chkDoNotRemind_Action);
    connect(btnIgnore_, &QPushButton::clicked, this, &wndUpdateAvailable::btnIgnore_Action);
    connect(btnClose_, &QPushButton::clicked, this, &wndUpdateAvailable::btnClose_Action);
}

void wndUpdateAvailable::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndUpdateAvailable::Event_Open()
{
    lblThixVersionName_->setText(QStringLiteral("This Version: ") + BuildSettings::ShortVersion());
    // Replaces only the program's name; the ^0 in the heading belongs to Offer, and as the tokens
    // differ, either replacement may come first.
    ReplaceInLabel(lblMessage_, QStringLiteral("$APPNAME"), ProductName());
    ReplaceInLabel(lblCurrentVersion_, QStringLiteral("$APPNAME"), ProductName());
}

void wndUpdateAvailable::Event_Resized()
{
    anchors_->Apply(size());
}

void wndUpdateAvailable::Event_Resizing()
{
    // The same step as in Event_Resized, so the controls also follow the window while its size is
    // still changing.
    anchors_->Apply(size());
}

void wndUpdateAvailable::chkUpdates_Open()
{
    ShowCheckAtLaunch(UpdateCheckStatus::Shared().CheckAtLaunch());
}

// Serves the first fill and the CheckAtLaunchChanged signal alike. Without the flag, setChecked
// would emit toggled on a change, and chkUpdates_Action would send the value straight back to
// UpdateCheckStatus.
void wndUpdateAvailable::ShowCheckAtLaunch(bool on)
{
    const bool saved = assigningValues;
    assigningValues = true;
    chkUpdates_->setChecked(on);
    assigningValues = saved;
}

void wndUpdateAvailable::chkUpdates_Action()
{
    if (assigningValues)
        return;
    // If the shared status reports this change back, the box already has that state, so setChecked
    // emits nothing and the exchange ends there.
    UpdateCheckStatus::Shared().SetCheckAtLaunch(chkUpdates_->isChecked());
}

// Offer compares the stored text with the feed's version, so the box comes up ticked when the same
// version is offered again.
void wndUpdateAvailable::chkDoNotRemind_Action()
{
    if (assigningValues)
        return;
    // Unticked removes the key, whatever version it held before.
    Prefs::SoftwareUpdateIgnoreVersion.Write(chkDoNotRemind_->isChecked() ? foundVersion : QString());
}

void wndUpdateAvailable::btnIgnore_Action()
{
    // Stores nothing itself: a tick in the "do not remind" box was already stored when the user
    // set it.
    close();
}

void wndUpdateAvailable::btnClose_Action()
{
    // With no address in the feed, the server's base address plus a slash is used, and it passes
    // through the same check below.
    const QString address = downloadURL.isEmpty() ? BuildSettings::ServerBaseUrl() + QLatin1Char('/') : downloadURL;
    // The address comes from the server's answer: only a web address goes to the browser.
    if (!WebAddress::IsWebAddress(address)) {
        // A refused address ends the offer, unlike a failed opening further down, which leaves the
        // window open.
        GlobalMethods::MsgBoxZRQ(RefusedDownloadMessage(), false, true);
        close();
        return;
    }
    // Without a browser the user is told the address, and the offer stays to try again.
    if (GlobalMethods::OpenAddress(address))
        close();
}

QString wndUpdateAvailable::RefusedDownloadMessage()
{
    return QStringLiteral("The download address of this update cannot be opened.\n\n"
                          "Only web addresses (http or https) are opened. Please download the update from our web "
                          "site.");
}

void wndUpdateAvailable::Event_Paint(QPainter& g)
{
    // A frame one point outside the release notes, wherever the window's size put them.
    g.save();
    g.setPen(palette().color(QPalette::Dark));
    const QRect notes = htmlReleaseNotes_->geometry();
    // drawRect with a one-wide pen reaches one beyond the width it is given. Notes at left 104 and
    // 426 wide cover 104 to 529; the frame starts at 103 with width 427, so its right line falls
    // on 530, just outside.
    g.drawRect(notes.left() - 1, notes.top() - 1, notes.width() + 1, notes.height() + 1);
    g.restore();
}
