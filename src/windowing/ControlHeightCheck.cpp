/*
 * Compares a control's size with the one expected for its kind and logs the differences when
 * debugging is enabled. Check has FactsOf read the widget into plain values, and CheckLines turns
 * these into messages with the help of ExpectedControlSize. The size rules work on ControlFacts
 * alone and need no widget.
 */
#include "windowing/ControlHeightCheck.h"

#include "gl/LumoGLCanvas.h"

#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
#include "common/UniversalExtensionWidgets.h"
#include "platform/SystemLog.h"
#include "windowing/CanvasControl.h"
#include "windowing/ControlList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace ControlHeightCheck {
namespace {

const QString kSmallSystem = QStringLiteral("SmallSystem");
const QString kSystem = QStringLiteral("System");

bool IsSmall(const ControlFacts& c)
{
    return c.TextFont == kSmallSystem;
}

// Lets a label with TextSize 0 differ from its best height when its height is a multiple of 17 in
// System or of 14 in SmallSystem. A height of 34 passes in System, but not in SmallSystem, where
// 34 % 14 is 6.
bool LabelIsExempt(const ControlFacts& c)
{
    if (c.Kind != ControlKind::Label || c.TextSize != 0)
        return false;
    if (c.TextFont == kSystem)
        return c.Height % 17 == 0;
    if (c.TextFont == kSmallSystem)
        return c.Height % 14 == 0;
    return false;
}

// The text in what opens a parenthesis that is closed here, as in "Invalid Control Height (is: 22;
// should be: 20) on Path.Name".
QString Line(const char* what, std::int32_t is, std::int32_t shouldBe, const ControlFacts& c)
{
    QString line = QLatin1String(what) + QString::number(is) + QStringLiteral("; should be: ") +
                   QString::number(shouldBe) + QStringLiteral(") on ") + c.Path + QLatin1Char('.') + c.Name;
    if (c.Kind == ControlKind::Label)
        line += QStringLiteral("; Contents: ") + c.Text;
    return line;
}

ControlKind KindOf(const QWidget& w)
{
    // Comes first, so a drawn control counts as a canvas whatever Qt class it also is.
    // CanvasControl is not a QObject, so qobject_cast could not find it.
    if (dynamic_cast<const CanvasControl*>(&w) || dynamic_cast<const LumoGLCanvas*>(&w))
        return ControlKind::Canvas;
    if (qobject_cast<const QPushButton*>(&w))
        return ControlKind::PushButton;
    if (qobject_cast<const QToolButton*>(&w))
        return ControlKind::BevelButton;
    if (auto* combo = qobject_cast<const QComboBox*>(&w))
        return combo->isEditable() ? ControlKind::ComboBox : ControlKind::PopupMenu;
    if (qobject_cast<const QSlider*>(&w))
        return ControlKind::Slider;
    if (auto* label = qobject_cast<const QLabel*>(&w))
        return (label->text().isEmpty() && !label->pixmap().isNull()) ? ControlKind::ImageWell : ControlKind::Label;
    if (qobject_cast<const QCheckBox*>(&w))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(&w))
        return ControlKind::RadioButton;
    return ControlKind::Other;
}

}  // namespace

ExpectedSize ExpectedControlSize(const ControlFacts& c)
{
    // A kind without a rule expects the size it has, and so is never reported.
    const ExpectedSize own{c.Height, c.Width};
    switch (c.Kind) {
    case ControlKind::PushButton:
        if (IsSmall(c))
            return {19, c.Width};
        break;
    case ControlKind::BevelButton:
        if (IsSmall(c) && !c.Caption.isEmpty())
            return {20, c.Width};
        break;
    case ControlKind::ComboBox:
        // A combo box is a pop-up menu too: at 20 it is judged as one.
        if (c.Height != 20)
            return {19, c.Width};
        // Only height 20 gets here: in SmallSystem it should be 19, otherwise it fits.
        return {IsSmall(c) ? 19 : 20, c.Width};
    case ControlKind::Slider:
        return {23, c.Width};
    case ControlKind::Label:
        return {c.BestHeight, c.Width};
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return {20, c.Width};
    case ControlKind::PopupMenu:
        return {IsSmall(c) ? 19 : 20, c.Width};
    default:
        break;
    }
    // Reached only by kinds that break out of the switch; a push button in SmallSystem has already
    // returned with height 19.
    if (c.IsHelpButton && !(c.Height == 24 && c.Width == 25))
        return {24, 25};
    return own;
}

QStringList CheckLines(const ControlFacts& c, bool optionKeyDown)
{
    if (c.Kind == ControlKind::Canvas || c.Kind == ControlKind::ImageWell)
        return {};
    const ExpectedSize expected = ExpectedControlSize(c);
    QStringList lines;
    if (c.Height != expected.Height && !LabelIsExempt(c))
        lines << Line("Invalid Control Height (is: ", c.Height, expected.Height, c);
    // The help button rule is the only one that expects a width other than the control's own, so
    // nothing else can give this line.
    if (optionKeyDown && c.Width != expected.Width)
        lines << Line("Invalid Control Width (is: ", c.Width, expected.Width, c);
    return lines;
}

ControlFacts FactsOf(const QWidget& w)
{
    ControlFacts facts;
    facts.Kind = KindOf(w);
    facts.IsHelpButton = UniversalExtension::ControlClassMatchesZRQ(&w, QStringLiteral("HelpButtonZRQ"));
    // A widget without this property keeps the default of ControlFacts, and a missing TextSize
    // reads 0.
    const QVariant font = w.property("TextFont");
    if (font.isValid())
        facts.TextFont = font.toString();
    facts.TextSize = w.property("TextSize").toInt();
    if (auto* button = qobject_cast<const QToolButton*>(&w))
        facts.Caption = button->text();
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        facts.Text = label->text();
        // An image well is a QLabel too, but CheckLines skips it, so it is not measured.
        if (facts.Kind == ControlKind::Label)
            facts.BestHeight = UniversalExtension::GetBestHeightZRQ(*label);
    }
    facts.Height = w.height();
    facts.Width = w.width();
    facts.Name = w.objectName();
    facts.Path = ControlList::PathOf(w);
    return facts;
}

void Check(const QWidget* control)
{
    // Tested before anything is measured, so without debugging a call costs next to nothing.
    if (!GlobalMethods::DebuggingEnabledZRQ() || !control)
        return;
    // Asks for the keys held at this moment, not those of the last event; Alt is the Option key on
    // the Mac.
    const bool option = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    for (const QString& line : CheckLines(FactsOf(*control), option))
        SystemLog::Write(line);
}

}  // namespace ControlHeightCheck
