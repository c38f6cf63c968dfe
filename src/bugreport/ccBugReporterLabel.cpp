#include "bugreport/ccBugReporterLabel.h"

#include "common/GlobalMethods.h"

#include <QPalette>

ccBugReporterLabel::ccBugReporterLabel(const Row& row, QWidget* page)
    : QLabel(QString::fromUtf8(row.Text), page), row_(row), index_(row.Index)
{
    setObjectName(QString::fromLatin1(row.Name));
    QFont font = row.Font == System ? GlobalMethods::SystemFont() : GlobalMethods::SmallSystemFont();
    // The sizes are the designer's points at 72 per inch: one point to the pixel, so that the
    // 24-point lines fit their 34-pixel rows on any screen.
    if (row.TextSize > 0)
        font.setPixelSize(static_cast<int>(row.TextSize));
    font.setBold(row.Bold);
    setFont(font);
    setTextFormat(Qt::PlainText);
    setAlignment(row.Align | Qt::AlignTop);
    setGeometry(row.Frame);
    setEnabled(row.Enabled);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    setPalette(palette);
    setFocusPolicy(Qt::NoFocus);
}
