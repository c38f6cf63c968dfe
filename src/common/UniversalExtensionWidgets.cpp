#include "common/UniversalExtensionWidgets.h"

#include "common/GlobalMethods.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QWidget>

namespace UniversalExtension {

std::int32_t GetBestHeightZRQ(const QLabel& label)
{
    const QFontMetricsF metrics(label.font());
    const QString text = label.text();
    const double width = label.width();
    // Lines laid out as the label wraps them, each taking the font's line spacing (its height
    // and leading); a line end starts a new paragraph.
    double height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += metrics.lineSpacing();
        }
        layout.endLayout();
    }
    return GlobalMethods::ToInt32(height);
}

float BackingScaleFactorZRQ(const QWidget* w)
{
    if (!w)
        return 1.0f;
    return static_cast<float>(w->window()->devicePixelRatioF());
}

}  // namespace UniversalExtension
