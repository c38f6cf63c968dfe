#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

// The development check of control sizes: a control whose height (and, with the Option key
// held, width) differs from the expected size for its kind and font gets one line in the
// system log. A control's font is named by its "TextFont" property ("System" when not set, or
// "SmallSystem") and its size by "TextSize" (0, the font's default, when not set).
namespace ControlHeightCheck {

enum class ControlKind {
    Other,
    Canvas,
    ImageWell,
    PushButton,
    BevelButton,
    ComboBox,
    PopupMenu,
    Slider,
    Label,
    CheckBox,
    RadioButton,
};

// What the check reads of one control.
struct ControlFacts {
    ControlKind Kind = ControlKind::Other;
    bool IsHelpButton = false;
    QString TextFont = QStringLiteral("System");
    std::int32_t TextSize = 0;
    QString Caption;             // a bevel button's
    QString Text;                // a label's
    std::int32_t BestHeight = 0; // a label's best height for its text
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    QString Name;
    QString Path;                // the window title and enclosing controls, joined with "."
};

struct ExpectedSize {
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    bool operator==(const ExpectedSize&) const = default;
};

// The expected size of a control by the first rule that matches it.
ExpectedSize ExpectedControlSize(const ControlFacts& control);

// The log lines for one control (debugging on): none, a height line, a width line or both.
QStringList CheckLines(const ControlFacts& control, bool optionKeyDown);

// The facts of a real control.
ControlFacts FactsOf(const QWidget& control);

// The whole check of one control: nothing with debugging off; else its lines go to the log.
void Check(const QWidget* control);

}  // namespace ControlHeightCheck
