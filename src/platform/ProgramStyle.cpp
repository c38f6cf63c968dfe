/*
 * Draws toolbar extension arrows from Qt's own picture files and leaves every other icon to the
 * proxied style. standardIcon picks the file stem and sizes, IconOfPngFiles loads them, and an
 * empty result sends the request on to QProxyStyle.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

namespace {

// Where Qt's common style keeps its pictures.
const QString kStylePictures = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

// An icon of the style's PNG files <stem>-<size>.png, read without format detection.
QIcon IconOfPngFiles(const QString& stem, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes) {
        QImageReader reader(kStylePictures + stem + QLatin1Char('-') + QString::number(size) +
                                QStringLiteral(".png"),
                            QByteArrayLiteral("png"));
        // Naming the format is not enough: detection is on by default and has to be switched off
        // as well.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        // One unreadable size gives up the whole icon, so standardIcon falls back instead of
        // showing an incomplete set.
        if (image.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

ProgramStyle::ProgramStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    QIcon own;
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        // Callers may pass no option; the application's layout direction decides then.
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        own = IconOfPngFiles(rightToLeft ? QStringLiteral("toolbar-ext-h-rtl") : QStringLiteral("toolbar-ext-h"),
                             {8, 16, 32});
    } else if (icon == SP_ToolBarVerticalExtensionButton) {
        own = IconOfPngFiles(QStringLiteral("toolbar-ext-v"), {5, 10, 20});
    }
    // Should a Qt keep other pictures, its style's own answer stands.
    return own.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : own;
}

void ProgramStyle::Install()
{
    // The base goes in by name because setStyle deletes the style it replaces.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}
