/*
 * Builds a bundle folder in a temporary directory, points the program's bundle lookup at it for
 * the object's lifetime and writes pictures or settings into it on request. Kept pictures are
 * dropped at both ends, so none passes from one bundle to the next.
 */
#include "common/TestBundle.h"

#include "common/ProjectPictures.h"
#include "platform/FolderItemExtension.h"

#include <QImage>

TestBundle::TestBundle()
{
    dir_.MakeFolder("Tolvane/Resources");
    FolderItemExtension::SetBundleFolder(FolderItem(dir_.Path() / "Tolvane"));
    ProjectPictures::ForgetKeptPictures();
}

TestBundle::~TestBundle()
{
    // Undone here because dir_ is destroyed after this body.
    FolderItemExtension::SetBundleFolder(std::nullopt);
    ProjectPictures::ForgetKeptPictures();
}

void TestBundle::WritePicture(const QString& fileName, int width, int height, const QColor& colour) const
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(QString::fromStdString((dir_.Path() / "Tolvane/Resources" / fileName.toStdString()).string()));
}

void TestBundle::WriteSetting(const QString& key, const QString& value) const
{
    // Key and value go in unescaped, so they must not contain XML characters such as & or <.
    const QString plist = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                         "<key>%1</key><string>%2</string></dict></plist>\n")
                              .arg(key, value);
    dir_.WriteFile("Tolvane/Info.plist", plist.toUtf8());
}
