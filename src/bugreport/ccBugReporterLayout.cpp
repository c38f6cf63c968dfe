// The bug report form's layout: its controls, their settings and its event connections.
#include "bugreport/ccBugReporter.h"

#include "bugreport/ProgressWheel.h"
#include "bugreport/ccBugReporterLabel.h"
#include "bugreport/ccBugReporterSocket.h"
#include "bugreport/ccBugReporterTimer.h"
#include "common/GlobalMethods.h"
#include "controls/CanvasZRQ.h"
#include "controls/DialogControls.h"
#include "controls/TextAreaUndo.h"
#include "controls/TextFieldUndo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <iterator>

namespace {

using Row = ccBugReporterLabel::Row;
// Only the horizontal part stands here; the label's constructor adds Qt::AlignTop to each.
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kRight = Qt::AlignRight;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;
constexpr auto kSmall = ccBugReporterLabel::SmallSystem;
constexpr auto kSystem = ccBugReporterLabel::System;

// The caption labels, in the order the form creates them.
const Row kLabels[] = {
    {"Label2", 0, 0, {96, 90, 286, 14}, "Name", kSmall, 0, true, kLeft, true, true, true, 3},
    {"Label3", 1, 0, {96, 136, 286, 14}, "E-Mail Address", kSmall, 0, true, kLeft, true, true, true, 5},
    {"Label4", 2, 0, {96, 228, 407, 14}, "Describe the bug, how to reproduce it, and any suggestions for a fix.",
     kSmall, 0, true, kLeft, true, true, true, 7},
    {"Label5", 1, 0, {96, 182, 341, 14}, "Summary (or name of broken feature)", kSmall, 0, true, kLeft,
     true, true, true, 9},
    {"Label6", 4, 0, {380, 90, 123, 14}, "Optional", kSmall, 0, false, kRight, false, false, true, 13},
    {"Label7", 3, 0, {380, 136, 123, 14}, "Optional", kSmall, 0, false, kRight, false, false, true, 14},
    {"Label8", 0, 1, {20, 254, 483, 34}, "Submitting report...", kSystem, 24, true, kCentre, true,
     true, true, 1},
    {"Label9", 1, 2, {20, 254, 483, 34}, "Report submitted. Thank you!", kSystem, 24, true,
     kCentre, true, true, false, 1},
};
// Positions in kLabels, so both must keep the same order: kLabel5 is 3 and picks the fourth row,
// "Label5". This is not the index in a row's second column, which is 1 for that label.
enum LabelRow { kLabel2, kLabel3, kLabel4, kLabel5, kLabel6, kLabel7, kLabel8, kLabel9 };

// A field with a white background, black text and a border, in the system font.
TextFieldUndo* MakeField(QWidget* page, const QString& name, const QRect& frame)
{
    auto* field = new TextFieldUndo(page);
    field->setObjectName(name);
    field->setGeometry(frame);
    field->setFont(GlobalMethods::SystemFont());
    // Base and text colour are set together, so that a dark desktop theme cannot put its light
    // text on the white background.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

CanvasZRQ* MakePicture(QWidget* page, const QString& name, const QRect& frame)
{
    // No picture yet: the canvas's Open handler sets the backdrop once Event_Open has opened the
    // control.
    auto* canvas = new CanvasZRQ(page);
    canvas->setObjectName(name);
    canvas->setGeometry(frame);
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
}

}  // namespace

void ccBugReporter::Layout()
{
    resize(kWidth, kHeight);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void ccBugReporter::CreateControls()
{
    _CreateControls0();
}

void ccBugReporter::_CreateControls0()
{
    panMain_ = new QStackedWidget(this);
    panMain_->setObjectName(QStringLiteral("panMain"));
    panMain_->setGeometry(0, 0, kWidth, kHeight);
    // Pages get their index from the order they are added in, so three empty ones must exist
    // before widget() is asked for 0, 1 and 2; otherwise it returns nullptr.
    for (int page = 0; page < 3; ++page)
        panMain_->addWidget(new QWidget(panMain_));
    CreateFormPage(panMain_->widget(FormPage));
    CreateSendingPage(panMain_->widget(SendingPage));
    CreateThankYouPage(panMain_->widget(ThankYouPage));
    sktReport_ = std::make_unique<ccBugReporterSocket>();
    sktReport_->setObjectName(QStringLiteral("sktReport"));
    sktReport_->Yield = false;
    sktReport_->Port = 0;
    sktReport_->Address.clear();
    tmrThreadCheckFinished_ = std::make_unique<ccBugReporterTimer>();
    tmrThreadCheckFinished_->setObjectName(QStringLiteral("tmrThreadCheckFinished"));
    tmrThreadCheckFinished_->SetPeriod(25);
    // The timer starts in ModeOff, so no poll runs while the user is still filling in the form.
    tmrThreadCheckFinished_->SetMode(Timer::ModeOff);
    panMain_->setCurrentIndex(FormPage);
    // These two come last because they use the pointers to the controls, the socket and the timer,
    // which are null until the steps above have run.
    SetTabOrder();
    ConnectEvents();
}

void ccBugReporter::CreateFormPage(QWidget* page)
{
    using DialogControls::MakeLabel;
    // The text here is that of the normal mode; ConfigureControls replaces it after a crash. The
    // right edge of the column is 96 + 407 = 503, which leaves a margin of 20 in the form's width
    // of 523.
    lblBigBoldInfo_ = MakeLabel(page, QStringLiteral("lblBigBoldInfo"), {96, 14, 407, 17},
                                QStringLiteral("Please let us know what went wrong!"), DialogControls::BoldSystemFont());
    lblShortHelp_ = MakeLabel(page, QStringLiteral("lblShortHelp"), {96, 39, 407, 28},
                              QStringLiteral("Filling out this form as completely and accurately as possible will help "
                                             "ensure the issue is corrected as soon as possible."),
                              GlobalMethods::SmallSystemFont());
    cvsAppIcon_ = MakePicture(page, QStringLiteral("cvsAppIcon"), {20, 14, 64, 64});
    CreateLabel(kLabel2, page);
    txtName_ = MakeField(page, QStringLiteral("txtName"), {96, 108, 407, 22});
    CreateLabel(kLabel3, page);
    txtEMail_ = MakeField(page, QStringLiteral("txtEMail"), {96, 154, 407, 22});
    CreateLabel(kLabel4, page);
    txtReproducing_ = new TextAreaUndo(page);
    txtReproducing_->setObjectName(QStringLiteral("txtReproducing"));
    txtReproducing_->setGeometry(96, 246, 407, 137);
    txtReproducing_->setFont(GlobalMethods::SystemFont());
    txtReproducing_->SetMultiLine(true);
    txtReproducing_->SetStyled(false);
    txtReproducing_->SetScrollBarVertical(false);
    txtReproducing_->SetScrollBarHorizontal(false);
    // Tab is left free to move the focus on to the summary field, as SetTabOrder arranges.
    txtReproducing_->SetAcceptTabs(false);
    txtReproducing_->SetHasBorder(true);
    QPalette palette = txtReproducing_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    txtReproducing_->setPalette(palette);
    CreateLabel(kLabel5, page);
    // Narrower than the fields above to make room for the ID: 96 + 341 = 437, then a gap of 12 to
    // 449, and 449 + 54 ends at 503 again.
    txtNameOfFeature_ = MakeField(page, QStringLiteral("txtNameOfFeature"), {96, 200, 341, 22});
    QFont smallBold = GlobalMethods::SmallSystemFont();
    smallBold.setBold(true);
    lblID_ = MakeLabel(page, QStringLiteral("lblID"), {449, 182, 54, 14}, QStringLiteral("ID"), smallBold);
    lblID_->setWordWrap(false);
    txtFeatureID_ = MakeField(page, QStringLiteral("txtFeatureID"), {449, 200, 54, 22});
    // These two share the rows of the name and e-mail captions, at y 90 and 136, and end
    // right-aligned at 380 + 123 = 503.
    CreateLabel(kLabel6, page);
    CreateLabel(kLabel7, page);
    btnSubmitReport_ = DialogControls::MakeButton(page, QStringLiteral("btnSubmitReport"), {380, 459, 123, 20},
                                                  QStringLiteral("Submit Report"));
    chkAlreadySubmitted_ =
        DialogControls::MakeCheckBox(page, QStringLiteral("chkAlreadySubmitted"), {96, 395, 407, 18},
                                     QStringLiteral("I have already submitted another report for this bug"),
                                     GlobalMethods::SystemFont());
    chkIncludeProfile_ = DialogControls::MakeCheckBox(page, QStringLiteral("chkIncludeProfile"), {96, 421, 407, 18},
                                                      QStringLiteral("Include system profiler report"),
                                                      GlobalMethods::SystemFont());
    chkIncludeProfile_->setChecked(true);
    // ConfigureControls relabels this button in crash mode and widens it from 80 to 95; its right
    // edge moves from 176 to 191, still clear of the save button at 250.
    btnCloseQuitLeft_ =
        DialogControls::MakeButton(page, QStringLiteral("btnCloseQuitLeft"), {96, 459, 80, 20}, QStringLiteral("Close"));
    btnSaveReport_ = DialogControls::MakeButton(page, QStringLiteral("btnSaveReport"), {250, 459, 118, 20},
                                                QStringLiteral("Save Report..."));
    // Shown only in crash mode, by ConfigureControls.
    btnSaveReport_->setVisible(false);
}

void ccBugReporter::CreateSendingPage(QWidget* page)
{
    arwBusy_ = new ProgressWheel(page);
    arwBusy_->setObjectName(QStringLiteral("arwBusy"));
    // Centred by its numbers: 245 + 16 = 261, half of the form's width of 523, rounded down. It
    // keeps this place when the form grows, while the caption under it follows the width.
    arwBusy_->setGeometry(245, 210, 32, 32);
    CreateLabel(kLabel8, page);
}

void ccBugReporter::CreateThankYouPage(QWidget* page)
{
    CreateLabel(kLabel9, page);
    cvsSmile_ = MakePicture(page, QStringLiteral("cvsSmile"), {197, 114, 128, 128});
    btnCloseDone_ =
        DialogControls::MakeButton(page, QStringLiteral("btnCloseDone"), {221, 300, 80, 20}, QStringLiteral("Done"));
}

void ccBugReporter::CreateLabel(int row, QWidget* page)
{
    // The page owns the label as its Qt parent; labels_ only lists it for LabelAt and
    // Event_Resized. The row must be a LabelRow value, and the caller must pass the page that the
    // row's Page names, since that column is not read here.
    labels_.append(new ccBugReporterLabel(kLabels[row], page));
}

// The rows of the form page stand in tab order: the description comes before the summary.
void ccBugReporter::SetTabOrder()
{
    QWidget* const order[] = {txtName_,         txtEMail_,           txtReproducing_,    txtNameOfFeature_,
                              txtFeatureID_,    btnSubmitReport_,    chkAlreadySubmitted_, chkIncludeProfile_,
                              btnCloseQuitLeft_, btnSaveReport_};
    // Each call links one neighbouring pair, so the chain holds only when the pairs are made from
    // front to back. The ten controls take nine calls; the Done button is on another page and
    // stands outside the chain.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void ccBugReporter::ConnectEvents()
{
    connect(cvsAppIcon_, &CanvasZRQ::Open, this, &ccBugReporter::cvsAppIcon_Open);
    connect(cvsSmile_, &CanvasZRQ::Open, this, &ccBugReporter::cvsSmile_Open);
    connect(btnSubmitReport_, &QPushButton::clicked, this, &ccBugReporter::btnSubmitReport_Action);
    connect(btnCloseQuitLeft_, &QPushButton::clicked, this, &ccBugReporter::btnCloseQuitLeft_Action);
    connect(btnCloseDone_, &QPushButton::clicked, this, &ccBugReporter::btnCloseDone_Action);
    connect(btnSaveReport_, &QPushButton::clicked, this, &ccBugReporter::btnSaveReport_Action);
    connect(sktReport_.get(), &HTTPSocketZRQ::PageReceived, this, &ccBugReporter::sktReport_PageReceived);
    connect(sktReport_.get(), &HTTPSocketZRQ::Error, this, &ccBugReporter::sktReport_Error);
    connect(tmrThreadCheckFinished_.get(), &ccBugReporterTimer::Fired, this,
            &ccBugReporter::tmrThreadCheckFinished_Action);
}

QLabel* ccBugReporter::LabelAt(const char* name, int index) const
{
    // Name and index must both match: Label5(1) finds the summary caption, Label5(0) gives
    // nullptr. qstrcmp compares the characters, since equal literals need not share an address.
    for (ccBugReporterLabel* label : labels_)
        if (qstrcmp(label->Layout().Name, name) == 0 && label->Index() == index)
            return label;
    return nullptr;
}

QLabel* ccBugReporter::Label2(int index) const { return LabelAt("Label2", index); }
QLabel* ccBugReporter::Label3(int index) const { return LabelAt("Label3", index); }
QLabel* ccBugReporter::Label4(int index) const { return LabelAt("Label4", index); }
QLabel* ccBugReporter::Label5(int index) const { return LabelAt("Label5", index); }
QLabel* ccBugReporter::Label6(int index) const { return LabelAt("Label6", index); }
QLabel* ccBugReporter::Label7(int index) const { return LabelAt("Label7", index); }
QLabel* ccBugReporter::Label8(int index) const { return LabelAt("Label8", index); }
QLabel* ccBugReporter::Label9(int index) const { return LabelAt("Label9", index); }

// The labels follow the pane's width as their lock flags say; the rest keeps its place.
void ccBugReporter::Event_Resized()
{
    // Measured against the design width, so it may be negative. At a width of 623 it is 100:
    // Label2, locked on both sides, widens from 286 to 386, and Label6, locked only on the right,
    // moves from 380 to 480.
    const int growth = width() - kWidth;
    panMain_->setGeometry(0, 0, width(), height());
    for (ccBugReporterLabel* label : labels_) {
        const Row& row = label->Layout();
        // Starts from the table's frame, not the label's present one, so repeated resizes do not
        // add up and returning to a width of 523 restores the first layout.
        QRect frame = row.Frame;
        if (row.LockLeft && row.LockRight)
            frame.setWidth(frame.width() + growth);
        else if (row.LockRight)
            frame.moveLeft(frame.left() + growth);
        // A label locked only on the left, such as Label9, gets its table frame back unchanged.
        label->setGeometry(frame);
    }
}
