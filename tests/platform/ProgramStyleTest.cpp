#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every size the icon has, as pictures, in the given mode.
QList<QImage> Pictures(const QIcon& icon, QIcon::Mode mode)
{
    QList<QImage> pictures;
    for (const QSize size : icon.availableSizes(mode))
        pictures.append(icon.pixmap(size, 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32));
    return pictures;
}

struct IconCase {
    QStyle::StandardPixmap Icon;
    Qt::LayoutDirection Direction;
};

}  // namespace

// The program's style gives the icons of the style it is made around, pixel for pixel, in
// every size and mode: its own reading of the extension arrows and what it leaves to the base.
TEST(ProgramStyle, GivesTheBaseStylesIconsPixelForPixel)
{
    const QString key = QApplication::style()->name();
    ProgramStyle style(key);
    std::unique_ptr<QStyle> base(QStyleFactory::create(key));
    ASSERT_NE(base, nullptr);
    for (const IconCase c : {IconCase{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
                             IconCase{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
                             IconCase{QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight},
                             IconCase{QStyle::SP_TitleBarCloseButton, Qt::LeftToRight}}) {
        QStyleOption option;
        option.direction = c.Direction;
        const QIcon own = style.standardIcon(c.Icon, &option);
        const QIcon theirs = base->standardIcon(c.Icon, &option);
        ASSERT_FALSE(own.isNull()) << c.Icon;
        EXPECT_EQ(own.availableSizes(), theirs.availableSizes()) << c.Icon;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            EXPECT_EQ(Pictures(own, mode), Pictures(theirs, mode)) << c.Icon << " mode " << mode;
    }
    // The arrows point the other way for a right-to-left layout.
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    EXPECT_NE(Pictures(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), QIcon::Normal),
              Pictures(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft), QIcon::Normal));
}
