#include "controls/DialogControls.h"

#include "common/GlobalMethods.h"
#include "controls/ApplicationIconCanvas.h"
#include "windowing/WindowZRQ.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>

namespace DialogControls {

void SetFixedDialogProperties(WindowZRQ& window)
{
    window.Frame = WindowZRQ::MovableModalFrame;
    window.CloseBox = false;
    window.MinimizeButton = false;
    window.MaximizeButton = false;
    window.Resizeable = false;
    window.MinWidth = 64;
    window.MinHeight = 64;
    window.MaxWidth = 32000;
    window.MaxHeight = 32000;
}

ApplicationIconCanvas* PlaceAppIcon(QWidget* parent, int left, int top)
{
    auto* icon = new ApplicationIconCanvas(parent);
    icon->setObjectName(QStringLiteral("cvsAppIcon"));
    icon->setGeometry(left, top, ApplicationIconCanvas::kSize, ApplicationIconCanvas::kSize);
    icon->setFocusPolicy(Qt::NoFocus);
    return icon;
}

QFont BoldSystemFont()
{
    QFont bold = GlobalMethods::SystemFont();
    bold.setBold(true);
    return bold;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& frame, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(frame);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QRect& frame, const QString& caption,
                        const QFont& font)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(frame);
    box->setFont(font);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& frame, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->setFont(GlobalMethods::SystemFont());
    return button;
}

}  // namespace DialogControls
