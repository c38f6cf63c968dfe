/*
 * Makes the labels, check boxes and rules of the preferences pages with common settings. Labels
 * and check boxes are built by DialogControls in the fonts chosen here; the separator is a plain
 * frame. The parent may be null when the caller places the control on a page afterwards, which
 * then becomes its owner.
 */
#include "prefs/PaneControls.h"

#include "common/GlobalMethods.h"
#include "controls/DialogControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRect>

namespace PaneControls {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& text, Font font,
                  Qt::Alignment alignment, Lines lines)
{
    const bool small = font == Font::SmallSystem;
    QLabel* label = DialogControls::MakeLabel(parent, name, frame, text,
                                              small ? GlobalMethods::SmallSystemFont() : GlobalMethods::SystemFont());
    label->setWordWrap(lines == Lines::Wrapped);
    // Callers pass the horizontal alignment; the vertical part follows from lines, so wrapped text
    // starts at the top of its frame and a single line sits in the middle.
    label->setAlignment(alignment | (lines == Lines::Wrapped ? Qt::AlignTop : Qt::AlignVCenter));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The development check of control heights reads the font by this name.
    label->setProperty("TextFont", small ? QStringLiteral("SmallSystem") : QStringLiteral("System"));
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QRect& frame, const QString& caption)
{
    return DialogControls::MakeCheckBox(parent, name, frame, caption, GlobalMethods::SystemFont());
}

QFrame* MakeSeparator(QWidget* parent, const QString& name, const QRect& frame)
{
    auto* rule = new QFrame(parent);
    rule->setObjectName(name);
    rule->setGeometry(frame);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace PaneControls
