/*
 * Builds a small window-modal dialog that changes how a toolbar's buttons show. Open either reuses
 * the sheet already up for that toolbar or makes one. A choice in the popup goes through ApplyMode
 * at once, so Done only closes the sheet and undoes or saves nothing.
 */
#include "dialogs/ToolbarCustomizationSheet.h"

#include "dialogs/Toolbar.h"
#include "windowing/WindowChrome.h"
#include "windowing/WindowZRQ.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

ToolbarCustomizationSheet::ToolbarCustomizationSheet(Toolbar& toolbar)
    : QDialog(toolbar.window(), Qt::Sheet), toolbar_(toolbar)
{
    // The sheet frees itself on closing, so it must be made with new, and a pointer from Open is
    // good only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Customize Toolbar"));

    popShow_ = new QComboBox(this);
    popShow_->setObjectName(QStringLiteral("popShow"));
    popShow_->addItems({QStringLiteral("Icon and Text"), QStringLiteral("Icon Only"), QStringLiteral("Text Only")});
    auto* window = qobject_cast<WindowZRQ*>(toolbar.window());
    // Mode 0, used when the window is of another class, matches none of 1, 2 and 3, so the popup
    // stays on its first entry.
    const int current = window ? window->ToolbarViewModeZRQ() : 0;
    for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i)
        if (kModes[i] == current)
            popShow_->setCurrentIndex(i);

    btnDone_ = new QPushButton(QStringLiteral("Done"), this);
    btnDone_->setObjectName(QStringLiteral("btnDone"));
    btnDone_->setDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Show:"), this));
    row->addWidget(popShow_);
    row->addStretch();
    row->addWidget(btnDone_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);

    // The entries must stay in the order of kModes: index 2, Text Only, applies mode 3.
    connect(popShow_, &QComboBox::activated, this, [this](int index) { ApplyMode(kModes[index]); });
    connect(btnDone_, &QPushButton::clicked, this, &QDialog::accept);
}

ToolbarCustomizationSheet* ToolbarCustomizationSheet::Open(Toolbar& toolbar)
{
    for (auto* open : toolbar.window()->findChildren<ToolbarCustomizationSheet*>())
        if (&open->toolbar_ == &toolbar) {
            open->raise();
            return open;
        }
    auto* sheet = new ToolbarCustomizationSheet(toolbar);
    sheet->open();
    return sheet;
}

void ToolbarCustomizationSheet::ApplyMode(int mode)
{
    // The window keeps the mode with its toolbar, where its saved record reads it from.
    auto* window = qobject_cast<WindowZRQ*>(toolbar_.window());
    // A toolbar that is not the window's own is restyled directly, without the window recording
    // the mode.
    if (window && window->GetToolbarZRQ() == &toolbar_) {
        window->SetToolbarViewModeZRQ(mode);
        return;
    }
    toolbar_.setToolButtonStyle(WindowChrome::ToolButtonStyleForDisplayMode(mode));
}
