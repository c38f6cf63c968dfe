#include "dialogs/ToolButton.h"

#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QSizePolicy>

ToolButton::ToolButton(QObject* parent) : QWidgetAction(parent) {}

void ToolButton::SetIcon(const PicturePtr& icon)
{
    icon_ = icon;
    setIcon(icon ? QIcon(QPixmap::fromImage(icon->ComposedImage())) : QIcon());
}

void ToolButton::SetStyle(int style)
{
    style_ = style;
    // Only a toggle button can be pushed; leaving the style releases it.
    setCheckable(style == ToggleStyle);
}

QWidget* ToolButton::createWidget(QWidget* parent)
{
    switch (style_) {
    case SeparatorStyle: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case SpaceStyle: {
        auto* gap = new QWidget(parent);
        gap->setFixedWidth(kSpaceWidth);
        return gap;
    }
    case FlexibleSpaceStyle: {
        auto* gap = new QWidget(parent);
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return gap;
    }
    default:
        // The toolbar makes its ordinary button for the action.
        return nullptr;
    }
}
