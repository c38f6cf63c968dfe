// The setup assistant's controls, as the window is built: the step list on the left, the page
// panel with its three pages on the right, and the two buttons.
#include "setup/wndInitialSetup.h"

#include "common/GlobalMethods.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/CanvasZRQ.h"
#include "controls/DialogControls.h"
#include "controls/HTMLViewerZRQ.h"
#include "controls/TextAreaUndo.h"
#include "setup/MouseLabel.h"
#include "setup/SetupSteps.h"
#include "setup/SetupTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

namespace {

constexpr int kStepIconLeft = 23;
constexpr int kStepIconSize = 11;
constexpr int kStepLabelLeft = 41;
const QRect kPagePanel(181, 37, 418, 336);
// The step names: the column holds them in one bold size.
const char* const kStepNames[] = {"Introduction", "Release Notes", "License Agreement", "Additional"};
constexpr int kStepLabelSize = 12;
// The layout gave the step names 128 pixels, drawn for a narrower font than this system's:
// "License Agreement" needs 130 in bold DejaVu Sans at 12. The column takes the room there is
// before the page panel, less a small gap.
const int kStepLabelWidth = kPagePanel.left() - kStepLabelLeft - 4;

// The system font at a size in points of the layout (one point is one pixel of the window).
QFont SizedFont(QFont font, int size, bool bold = false)
{
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// The bold system font of the step names: at their size, or, with a font so wide that a name
// would not fit the column even so, the largest size at which all of them fit, so that the four
// stay one size.
QFont StepFont()
{
    int size = kStepLabelSize;
    QFont font = SizedFont(GlobalMethods::SystemFont(), size, true);
    const auto allFit = [&] {
        return std::all_of(std::begin(kStepNames), std::end(kStepNames), [&](const char* name) {
            return QFontMetrics(font).horizontalAdvance(QLatin1String(name)) <= kStepLabelWidth;
        });
    };
    while (size > 9 && !allFit())
        font.setPixelSize(--size);
    return font;
}

// Its own Return does not press it: Continue becomes the window's default on the last step.
QPushButton* MakeNavigationButton(QWidget* parent, const QString& name, const QRect& frame, const QString& caption)
{
    QPushButton* button = DialogControls::MakeButton(parent, name, frame, caption);
    button->setDefault(false);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

void wndInitialSetup::SetTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void wndInitialSetup::CreateControls()
{
    CreateControls0();
    CreateControls1();
}

// Rows 1 to 17 of the layout: the buttons, three step rows, the page panel and most of its pages.
void wndInitialSetup::CreateControls0()
{
    btnForward_ = MakeNavigationButton(this, QStringLiteral("btnForward"), QRect(506, 380, 93, 20),
                                       QStringLiteral("Continue"));
    btnBack_ = MakeNavigationButton(this, QStringLiteral("btnBack"), QRect(406, 380, 88, 20), QStringLiteral("Go Back"));
    btnBack_->setVisible(false);
    connect(btnForward_, &QPushButton::clicked, this, [this] { btnForward_Action(); });
    connect(btnBack_, &QPushButton::clicked, this, [this] { btnBack_Action(); });
    CreateStepList();

    panMain_ = new QStackedWidget(this);
    panMain_->setObjectName(QStringLiteral("panMain"));
    panMain_->setGeometry(kPagePanel);
    for (int page = 0; page < 3; ++page) {
        auto* pane = new QWidget(panMain_);
        pane->setObjectName(QStringLiteral("panMainPage%1").arg(page));
        panMain_->addWidget(pane);
    }
    panMain_->setCurrentIndex(SetupSteps::IntroductionPage);
    CreateLicenseText();
    CreateAdditionalPage();

    cvsAppIcon_ = DialogControls::PlaceAppIcon(Page(SetupSteps::IntroductionPage), 354 - kPagePanel.left(),
                                               49 - kPagePanel.top());
    // In this window the canvases are drawn over what the window painted beneath them.
    cvsAppIcon_->SetEraseBackground(false);
    lblApplicationName_ = MakePageLabel(SetupSteps::IntroductionPage, QStringLiteral("lblApplicationName"),
                                        QRect(193, 122, 394, 16), QStringLiteral("APPLICATION NAME"),
                                        SizedFont(GlobalMethods::SystemFont(), 12, true));
    lblApplicationName_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblApplicationName_->setWordWrap(false);
    lblBigInfo_[0] = MakePageLabel(
        SetupSteps::IntroductionPage, QStringLiteral("lblBigInfo"), QRect(193, 170, 394, 48),
        QStringLiteral("This appears to be the first time this application has been launched on this computer. "
                       "Before we begin, please complete the steps in this setup assistant."),
        SizedFont(GlobalMethods::SystemFont(), 12));
}

// Rows 18 to 23: the rest of the Introduction page and the Release Notes row.
void wndInitialSetup::CreateControls1()
{
    const QFont text = SizedFont(GlobalMethods::SystemFont(), 12);
    lblBigInfo_[1] = MakePageLabel(SetupSteps::IntroductionPage, QStringLiteral("lblBigInfo"),
                                   QRect(193, 230, 394, 32),
                                   QStringLiteral("If you need help with this software, choose Tolvane Help from the "
                                                  "Help menu, or visit the support page below."),
                                   text);

    lblHelpURL_ = new MouseLabel(Page(SetupSteps::IntroductionPage));
    lblHelpURL_->setObjectName(QStringLiteral("lblHelpURL"));
    lblHelpURL_->setGeometry(QRect(193, 274, 394, 16).translated(-kPagePanel.topLeft()));
    QFont link = text;
    link.setUnderline(true);
    lblHelpURL_->setFont(link);
    lblHelpURL_->setTextFormat(Qt::PlainText);
    lblHelpURL_->setWordWrap(true);
    lblHelpURL_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHelpURL_->setText(SetupTexts::HelpAddress());
    SetTextColour(lblHelpURL_, QColor(0x0000FF));
    lblHelpURL_->setCursor(Qt::PointingHandCursor);
    connect(lblHelpURL_, &MouseLabel::MouseDown, this,
            [this](int x, int y, bool& handled) { handled = lblHelpURL_MouseDown(x, y); });
    connect(lblHelpURL_, &MouseLabel::MouseUp, this, [this](int x, int y) { lblHelpURL_MouseUp(x, y); });

    lblAppVersion_ = new MouseLabel(Page(SetupSteps::IntroductionPage));
    lblAppVersion_->setObjectName(QStringLiteral("lblAppVersion"));
    lblAppVersion_->setGeometry(QRect(193, 144, 394, 13).translated(-kPagePanel.topLeft()));
    lblAppVersion_->setFont(SizedFont(GlobalMethods::SmallSystemFont(), 10));
    lblAppVersion_->setTextFormat(Qt::PlainText);
    lblAppVersion_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblAppVersion_->setText(QStringLiteral("Version ^0"));
    SetTextColour(lblAppVersion_, Qt::black);
    connect(lblAppVersion_, &MouseLabel::MouseDown, this,
            [this](int x, int y, bool& handled) { handled = lblAppVersion_MouseDown(x, y); });

    cvsReleaseNotes_ = MakeStepIcon(QStringLiteral("cvsReleaseNotes"), 88);
    lblReleaseNotes_ = MakeStepLabel(QStringLiteral("lblReleaseNotes"), 85, SetupSteps::ReleaseNotes);
    CreateReleaseNotesViewer();
    // The keyboard goes through the content first, then Go Back, then Continue.
    setTabOrder(htmlPage_, txtSLA_);
    setTabOrder(txtSLA_, chkDebugEnabled_);
    setTabOrder(chkDebugEnabled_, chkSUCheckAtStartup_);
    setTabOrder(chkSUCheckAtStartup_, btnBack_);
    setTabOrder(btnBack_, btnForward_);
}

// The agreement fills its page, as plain text that can be read and selected but not changed.
void wndInitialSetup::CreateLicenseText()
{
    txtSLA_ = new TextAreaUndo(Page(SetupSteps::LicenseAgreementPage));
    txtSLA_->setObjectName(QStringLiteral("txtSLA"));
    txtSLA_->setGeometry(QRect(181, 37, 418, 331).translated(-kPagePanel.topLeft()));
    txtSLA_->setFont(GlobalMethods::SystemFont());
    txtSLA_->SetMultiLine(true);
    txtSLA_->SetReadOnly(true);
    txtSLA_->SetStyled(true);
    txtSLA_->SetScrollBarVertical(true);
    txtSLA_->SetScrollBarHorizontal(false);
    txtSLA_->SetHasBorder(false);
    txtSLA_->SetAcceptTabs(false);
    txtSLA_->DisableUndo = false;
    txtSLA_->SetKeepSelectionOnLosingFocus(false);
    QPalette palette = txtSLA_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    txtSLA_->setPalette(palette);
    txtSLA_->SetText(SetupTexts::LicenseAgreement());
}

// The release notes have no page: their viewer is laid over the page panel on their step and
// lies outside the window on the others, below it as the window is built.
void wndInitialSetup::CreateReleaseNotesViewer()
{
    htmlPage_ = new HTMLViewerZRQ(this);
    htmlPage_->setObjectName(QStringLiteral("htmlPage"));
    htmlPage_->setGeometry(0, 427, 418, 331);
}

void wndInitialSetup::CreateStepList()
{
    lblIntroduction_ = MakeStepLabel(QStringLiteral("lblIntroduction"), 60, SetupSteps::Introduction);
    lblLicenseAgreement_ = MakeStepLabel(QStringLiteral("lblLicenseAgreement"), 110, SetupSteps::LicenseAgreement);
    lblAdditional_ = MakeStepLabel(QStringLiteral("lblAdditional"), 135, SetupSteps::Additional);
    cvsIntroduction_ = MakeStepIcon(QStringLiteral("cvsIntroduction"), 63);
    cvsLicenseAgreement_ = MakeStepIcon(QStringLiteral("cvsLicenseAgreement"), 113);
    cvsAdditional_ = MakeStepIcon(QStringLiteral("cvsAdditional"), 138);
}

void wndInitialSetup::CreateAdditionalPage()
{
    const int page = SetupSteps::AdditionalPage;
    QWidget* pane = Page(page);
    const QPoint offset = -kPagePanel.topLeft();
    chkSUCheckAtStartup_ =
        DialogControls::MakeCheckBox(pane, QStringLiteral("chkSUCheckAtStartup"), QRect(193, 112, 394, 20).translated(offset),
                                     QStringLiteral("Automatically check for product updates"), GlobalMethods::SystemFont());
    lblSUDescrition_ = MakePageLabel(page, QStringLiteral("lblSUDescrition"), QRect(213, 137, 374, 28),
                                     QStringLiteral("Uses the active internet connection, if available, to contact our "
                                                    "web site to inform you if a new version is available."),
                                     GlobalMethods::SmallSystemFont());
    lblSmallInfo_[0] = MakePageLabel(page, QStringLiteral("lblSmallInfo"), QRect(213, 74, 374, 28),
                                     QStringLiteral("May expose alpha/beta features, expose hidden features, log more "
                                                    "information to the console, and report more errors."),
                                     GlobalMethods::SmallSystemFont());
    chkDebugEnabled_ =
        DialogControls::MakeCheckBox(pane, QStringLiteral("chkDebugEnabled"), QRect(193, 49, 394, 20).translated(offset),
                                     QStringLiteral("Enable extra debugging options"), GlobalMethods::SystemFont());
    for (QCheckBox* box : {chkSUCheckAtStartup_, chkDebugEnabled_})
        box->setChecked(false);
    // A change of value, by the user or by the code, is the box's action.
    connect(chkSUCheckAtStartup_, &QCheckBox::toggled, this, [this] { chkSUCheckAtStartup_Action(); });
    connect(chkDebugEnabled_, &QCheckBox::toggled, this, [this] { chkDebugEnabled_Action(); });
}

QWidget* wndInitialSetup::Page(int page) const
{
    return panMain_->widget(page);
}

CanvasZRQ* wndInitialSetup::MakeStepIcon(const QString& name, int top)
{
    auto* icon = new CanvasZRQ(this);
    icon->setObjectName(name);
    icon->setGeometry(kStepIconLeft, top, kStepIconSize, kStepIconSize);
    icon->setFocusPolicy(Qt::NoFocus);
    icon->SetEraseBackground(false);
    return icon;
}

// A step's name in bold, greyed while the user has not reached the step.
QLabel* wndInitialSetup::MakeStepLabel(const QString& name, int top, int step)
{
    const QRect frame(kStepLabelLeft, top, kStepLabelWidth, 17);
    QLabel* label =
        DialogControls::MakeLabel(this, name, frame, QLatin1String(kStepNames[step]), StepFont());
    label->setWordWrap(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    label->setPalette(palette);
    return label;
}

QLabel* wndInitialSetup::MakePageLabel(int page, const QString& name, const QRect& frame, const QString& text,
                                       const QFont& font)
{
    return DialogControls::MakeLabel(Page(page), name, frame.translated(-kPagePanel.topLeft()), text, font);
}
