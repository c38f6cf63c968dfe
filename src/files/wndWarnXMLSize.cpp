#include "files/wndWarnXMLSize.h"

#include "common/GlobalMethods.h"
#include "controls/ApplicationIconCanvas.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    // The file name comes from the disk: shown as plain text, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(GlobalMethods::SystemFont());
    return button;
}

}  // namespace

wndWarnXMLSize::wndWarnXMLSize() = default;

void wndWarnXMLSize::Layout()
{
    Frame = MovableModalFrame;
    Placement = PlacementDefault;
    CloseBox = false;
    MinimizeButton = false;
    MaximizeButton = false;
    Resizeable = false;
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    setWindowTitle(QString());
    SetSize(500, 173);
}

void wndWarnXMLSize::CreateControls()
{
    CreateControls0();
}

void wndWarnXMLSize::CreateControls0()
{
    cvsAppIcon_ = new ApplicationIconCanvas(this);
    cvsAppIcon_->setObjectName(QStringLiteral("cvsAppIcon"));
    cvsAppIcon_->setGeometry(16, 14, 64, 64);
    cvsAppIcon_->setFocusPolicy(Qt::NoFocus);

    QFont bold = GlobalMethods::SystemFont();
    bold.setBold(true);
    lblWarning_ = MakeLabel(this, QStringLiteral("lblWarning"), QRect(92, 14, 388, 51),
                            QStringLiteral("The XML file \"[FILENAME]\" is over 50 MB in size ([FILESIZE]). Are you "
                                           "sure you wish to load it?"),
                            bold);
    lblSmallInfo_ = MakeLabel(this, QStringLiteral("lblSmallInfo"), QRect(92, 71, 388, 42),
                              QStringLiteral("Loading files too large into memory can cause significant computer "
                                             "slowdown, or even crashes. If you choose not to load this file, "
                                             "defaults will be used."),
                              GlobalMethods::SmallSystemFont());

    chkRemember_ = new QCheckBox(QStringLiteral("Remember this decision"), this);
    chkRemember_->setObjectName(QStringLiteral("chkRemember"));
    chkRemember_->setGeometry(92, 135, 183, 18);
    chkRemember_->setFont(GlobalMethods::SystemFont());
    btnYes_ = MakeButton(this, QStringLiteral("btnYes"), QRect(314, 133, 75, 20), QStringLiteral("Yes"));
    btnNo_ = MakeButton(this, QStringLiteral("btnNo"), QRect(401, 133, 75, 20), QStringLiteral("No"));
    btnNo_->setDefault(true);
    btnNo_->setAutoDefault(true);
    // Return and Enter press the default button wherever the focus is in the window.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, btnNo_, &QPushButton::click);

    // Tab order: No, Yes, the check box.
    setTabOrder(btnNo_, btnYes_);
    setTabOrder(btnYes_, chkRemember_);

    connect(chkRemember_, &QCheckBox::clicked, this, &wndWarnXMLSize::chkRemember_Action);
    connect(btnYes_, &QPushButton::clicked, this, &wndWarnXMLSize::btnYes_Action);
    connect(btnNo_, &QPushButton::clicked, this, &wndWarnXMLSize::btnNo_Action);
}

void wndWarnXMLSize::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndWarnXMLSize::chkRemember_Action()
{
    RememberDecision = chkRemember_->isChecked();
}

void wndWarnXMLSize::btnYes_Action()
{
    StillLoad = true;
    close();
}

void wndWarnXMLSize::btnNo_Action()
{
    StillLoad = false;
    close();
}
