/*
 * Measures the texts of labels and buttons in each control's own font and compares them with the
 * control's size. NeededHeight is the shared measure: the test of wrapped labels, the report of
 * CutControls and the growth in GrowLabels all rest on it. ShowsWhole first checks the frame
 * against the window, then hands labels and buttons to their own tests, and CutControls runs it
 * over the descendants of a window. Only GrowLabels changes the layout.
 */
#include "windowing/TextFit.h"

#include "windowing/WindowZRQ.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace TextFit {
namespace {

// The label's text area: its frame less the frame line and the label's margin on both sides.
int Chrome(const QLabel& label)
{
    // A frame width of 1 and a margin of 2 add 2 * (1 + 2) = 6 pixels to the width and to the
    // height.
    return 2 * (label.frameWidth() + label.margin());
}

QSize TextSize(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    // No word-wrap flag is passed, so lines break only at the text's own line breaks, and the
    // large box keeps the label's present size out of the measure.
    const QRect box = metrics.boundingRect(QRect(0, 0, 100000, 100000), int(label.alignment()) | Qt::TextExpandTabs,
                                           label.text());
    return {box.width() + Chrome(label), box.height() + Chrome(label)};
}

bool LabelShowsWhole(const QLabel& label)
{
    if (label.text().isEmpty())
        return true;
    // A wrapped text is measured at the label's present width, so only the height is compared.
    if (label.wordWrap())
        return NeededHeight(label) <= label.height();
    const QSize needed = TextSize(label);
    return needed.width() <= label.width() && needed.height() <= label.height();
}

bool ButtonShowsWhole(const QAbstractButton& button)
{
    const QFontMetrics metrics(button.font());
    // With a frame width of 2, a push button's text of 60 pixels needs 60 + 2 * 2 + 4 = 68. The
    // height gets no such allowance: one line of the font has to fit.
    int needed = metrics.horizontalAdvance(button.text());
    if (const auto* check = qobject_cast<const QCheckBox*>(&button)) {
        // The box and the gap before the text.
        needed += check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                  check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
    } else {
        // The bevel and a little room on either side of the text.
        needed += 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button) + 4;
    }
    return needed <= button.width() && metrics.height() <= button.height();
}

}  // namespace

int NeededHeight(const QLabel& label)
{
    // With 0 needed, GrowLabels never grows an empty label.
    if (label.text().isEmpty())
        return 0;
    if (!label.wordWrap())
        return TextSize(label).height();
    return label.heightForWidth(label.width());
}

bool ShowsWhole(const QWidget& control)
{
    // A control's position is relative to its parent, so it is mapped to the window first, however
    // deeply it is nested. A control that is itself a window skips this test.
    if (const QWidget* window = control.window(); window && window != &control) {
        const QRect frame(control.mapTo(window, QPoint(0, 0)), control.size());
        if (!window->rect().contains(frame))
            return false;
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelShowsWhole(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return ButtonShowsWhole(*button);
    return true;
}

QStringList CutControls(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // Visibility is asked relative to the window, so the check also works before the window is
        // shown.
        if (!control->isVisibleTo(&window) || ShowsWhole(*control))
            continue;
        QString name = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                       : control->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(control))
            name += QStringLiteral(" (%1 high, needs %2)").arg(label->height()).arg(NeededHeight(*label));
        cut.append(name);
    }
    return cut;
}

int GrowLabels(WindowZRQ& window, const QList<QLabel*>& labels)
{
    QList<QLabel*> ordered = labels;
    std::sort(ordered.begin(), ordered.end(), [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    int total = 0;
    for (QLabel* label : ordered) {
        const int growth = NeededHeight(*label) - label->height();
        if (growth <= 0)
            continue;
        // Taken before the resize, since the controls below are found by the old edge. A label at
        // 10, 20 high and needing 32, grows by 12, and siblings at 29 or further down move by 12;
        // one that overlaps its last pixel row still counts as below.
        const int oldBottom = label->y() + label->height();
        label->resize(label->width(), label->height() + growth);
        for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control != label && control->y() >= oldBottom - 1)
                control->move(control->x(), control->y() + growth);
        }
        total += growth;
    }
    if (total > 0)
        window.SetHeight(window.height() + total);
    return total;
}

}  // namespace TextFit
