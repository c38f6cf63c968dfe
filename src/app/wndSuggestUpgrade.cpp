#include "app/wndSuggestUpgrade.h"

#include "app/CorePreferences.h"
#include "common/GlobalMethods.h"
#include "controls/ApplicationIconCanvas.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(frame);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& frame, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setFont(GlobalMethods::SystemFont());
    // Neither button is the default or the cancel button: Return and Escape press neither.
    button->setDefault(false);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

wndSuggestUpgrade::wndSuggestUpgrade() = default;

void wndSuggestUpgrade::Layout()
{
    setWindowTitle(QStringLiteral("Unsupported Operating System"));
    Frame = MovableModalFrame;
    Placement = PlacementFrontWindowScreen;
    CloseBox = false;
    MinimizeButton = false;
    MaximizeButton = false;
    Resizeable = false;
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    SetSize(458, 186);
}

void wndSuggestUpgrade::CreateControls()
{
    CreateControls0();
}

void wndSuggestUpgrade::CreateControls0()
{
    cvsAppIcon_ = new ApplicationIconCanvas(this);
    cvsAppIcon_->setObjectName(QStringLiteral("cvsAppIcon"));
    cvsAppIcon_->setGeometry(20, 14, 64, 64);
    cvsAppIcon_->setFocusPolicy(Qt::NoFocus);

    QFont bold = GlobalMethods::SystemFont();
    bold.setBold(true);
    lblBigBoldInfo_ = MakeLabel(
        this, QStringLiteral("lblBigBoldInfo"), QRect(96, 14, 346, 34),
        QStringLiteral("This application is not supported on this version of your operating system."), bold);
    lblSmallInfo_ = MakeLabel(this, QStringLiteral("lblSmallInfo"), QRect(96, 54, 346, 42),
                              QStringLiteral("Please check the system requirements. Launch will continue; however, keep "
                                             "in mind, some features may simply not work or cause the program to become "
                                             "unstable."),
                              GlobalMethods::SmallSystemFont());

    chkTigerWarning_ = new QCheckBox(QStringLiteral("Continue to show this warning"), this);
    chkTigerWarning_->setObjectName(QStringLiteral("chkTigerWarning"));
    chkTigerWarning_->setGeometry(96, 108, 346, 18);
    chkTigerWarning_->setFont(GlobalMethods::SmallSystemFont());
    chkTigerWarning_->setChecked(false);

    btnQuit_ = MakeButton(this, QStringLiteral("btnQuit"), QRect(96, 146, 69, 20), QStringLiteral("Quit"));
    btnSubmitReport_ =
        MakeButton(this, QStringLiteral("btnSubmitReport"), QRect(333, 146, 105, 20), QStringLiteral("Continue..."));

    setTabOrder(chkTigerWarning_, btnQuit_);
    setTabOrder(btnQuit_, btnSubmitReport_);
    connect(btnQuit_, &QPushButton::clicked, this, [this] { btnQuit_Action(); });
    connect(btnSubmitReport_, &QPushButton::clicked, this, [this] { btnSubmitReport_Action(); });
}

void wndSuggestUpgrade::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndSuggestUpgrade::btnQuit_Action()
{
    // At once: the window does not close, and nothing of the program's quit handling runs.
    std::fflush(nullptr);
    std::_Exit(0);
}

void wndSuggestUpgrade::btnSubmitReport_Action()
{
    close();
}

bool wndSuggestUpgrade::Event_CancelClose(bool)
{
    CorePreferences::SetPrefsValue(QStringLiteral("ShowUnsupportedWarning"), chkTigerWarning_->isChecked(), false);
    return false;
}
