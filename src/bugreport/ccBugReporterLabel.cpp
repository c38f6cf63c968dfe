#include "bugreport/ccBugReporterLabel.h"

#include "common/GlobalMethods.h"

#include <QPalette>

ccBugReporterLabel::ccBugReporterLabel(const Row& row, QWidget* page)
    : QLabel(QString::fromUtf8(row.Text), page), row_(row), index_(row.Index)
{
    setObjectName(QString::fromLatin1(row.Name));
    QFont font = row.Font == System ? GlobalMethods::SystemFont() : GlobalMethods::SmallSystemFont();
    if (row.TextSize > 0)
        font.setPointSizeF(row.TextSize);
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
