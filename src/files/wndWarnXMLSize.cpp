/*
 * Builds the dialog that asks whether a large XML file should be loaded and turns its clicks into
 * two public answers. The check box copies its state at each click, while Yes and No store the
 * choice before closing the window. The warning starts with bracketed placeholders; its final text
 * has to be in place before the labels are fitted.
 */
#include "files/wndWarnXMLSize.h"

#include "controls/DialogControls.h"
#include "common/GlobalMethods.h"
#include "windowing/TextFit.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

wndWarnXMLSize::wndWarnXMLSize() = default;

void wndWarnXMLSize::Layout()
{
    DialogControls::SetFixedDialogProperties(*this);
    // Over the window whose file it asks about, where the user looks.
    Placement = PlacementParentWindow;
    setWindowTitle(QString());
    SetSize(500, 173);
}

void wndWarnXMLSize::CreateControls()
{
    CreateControls0();
}

void wndWarnXMLSize::CreateControls0()
{
    using namespace DialogControls;
    cvsAppIcon_ = PlaceAppIcon(this, 16, 14);
    // The file name comes from the disk: shown as plain text, never as markup.
    lblWarning_ = MakeLabel(this, QStringLiteral("lblWarning"), QRect(92, 14, 388, 51),
                            QStringLiteral("The XML file \"[FILENAME]\" is over 50 MB in size ([FILESIZE]). Are you "
                                           "sure you wish to load it?"),
                            BoldSystemFont());
    // The warning's label ends at 14 + 51 = 65, six pixels above this one, so a text taller than
    // 51 pixels relies on FitTexts for its room.
    lblSmallInfo_ = MakeLabel(this, QStringLiteral("lblSmallInfo"), QRect(92, 71, 388, 42),
                              QStringLiteral("Loading files too large into memory can cause significant computer "
                                             "slowdown, or even crashes. If you choose not to load this file, "
                                             "defaults will be used."),
                              GlobalMethods::SmallSystemFont());
    for (QLabel* label : {lblWarning_, lblSmallInfo_})
        label->setTextInteractionFlags(Qt::NoTextInteraction);

    chkRemember_ = MakeCheckBox(this, QStringLiteral("chkRemember"), QRect(92, 135, 183, 18),
                                QStringLiteral("Remember this decision"), GlobalMethods::SystemFont());
    btnYes_ = MakeButton(this, QStringLiteral("btnYes"), QRect(314, 133, 75, 20), QStringLiteral("Yes"));
    btnNo_ = MakeButton(this, QStringLiteral("btnNo"), QRect(401, 133, 75, 20), QStringLiteral("No"));
    // No is the default, so a Return pressed without reading declines the load.
    btnNo_->setDefault(true);
    btnNo_->setAutoDefault(true);
    // Return and Enter press the default button wherever the focus is in the window.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, btnNo_, &QPushButton::click);

    // Tab order: No, Yes, the check box.
    setTabOrder(btnNo_, btnYes_);
    setTabOrder(btnYes_, chkRemember_);

    // The clicked signal follows the user's clicks but not setChecked, so code that ticks the box
    // itself must also set RememberDecision.
    connect(chkRemember_, &QCheckBox::clicked, this, &wndWarnXMLSize::chkRemember_Action);
    connect(btnYes_, &QPushButton::clicked, this, &wndWarnXMLSize::btnYes_Action);
    connect(btnNo_, &QPushButton::clicked, this, &wndWarnXMLSize::btnNo_Action);
}

void wndWarnXMLSize::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndWarnXMLSize::FitTexts()
{
    TextFit::GrowLabels(*this, {lblWarning_, lblSmallInfo_});
    // Placement comes after the growth, since a position worked out for the smaller window would
    // not suit the larger one.
    ApplyPlacement();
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
    // The field starts as false, so a window closed without either button counts as No as well.
    StillLoad = false;
    close();
}
