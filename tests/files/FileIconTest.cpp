/*
 * Makes real files in temporary folders, asks IconZRQ for their icons by different methods, and
 * checks the sizes, pixels and masks that come back. The method is the last argument, and a null
 * picture means that the method has no icon to give. A shaped icon is an image on white plus a
 * separate mask, black where the icon is drawn and white where it is clear, and ExpectShapedMask
 * checks that the two agree. The icon theme test swaps Qt's process-wide theme settings through
 * PrivateIconTheme, which must be alive while the icon is requested.
 */
#include "files/FileIcon.h"

#include "platform/FolderItemExtension.h"
#include "support/TempDir.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using FolderItemExtension::IconZRQ;

namespace {

// Whether the mask is clear exactly where the icon is (not) drawn: somewhere opaque, somewhere
// clear, and clear wherever the icon left the picture white.
void ExpectShapedMask(const PicturePtr& icon, int size)
{
    // A fatal assertion leaves this helper alone and the calling test goes on, so later pixel
    // reads are protected here but not in the caller.
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), size);
    EXPECT_EQ(icon->Height(), size);
    ASSERT_TRUE(icon->HasMask());
    const QImage& mask = *icon->Mask();
    int opaque = 0, clear = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Levels between 0 and 255 are partly covered pixels, as on a smoothed edge. They
            // count as neither opaque nor clear, and their colour is not checked.
            const int level = qGray(mask.pixel(x, y));
            opaque += level == 0;
            clear += level == 255;
            if (level == 255) {
                EXPECT_EQ(icon->Image().pixel(x, y) & 0xffffff, 0xffffffu) << x << "," << y;
            }
        }
    // More than one row's worth of each is needed: at size 64, at least 65 of the 4096 pixels. A
    // full square or an empty mask would fail one of the two.
    EXPECT_GT(opaque, size);
    EXPECT_GT(clear, size);
    EXPECT_FALSE(icon->IsOpaqueAt(0, 0));
}

TEST(FileIcon, TheBundleIconAt64And128IsSquareWithAShapedMask)
{
    const FolderItemRef bundle = FolderItemExtension::BundleFolder();
    ASSERT_TRUE(bundle && bundle->Exists());
    const PicturePtr small = IconZRQ(*bundle, 64, false, -1);
    const PicturePtr large = IconZRQ(*bundle, 128, false, -1);
    ExpectShapedMask(small, 64);
    ExpectShapedMask(large, 128);
    EXPECT_EQ(large->Width(), 2 * small->Width());
}

TEST(FileIcon, TheDefaultMethodIsTheDesktopIconAndTheOthersFollowTheirRules)
{
    TempDir dir;
    const FolderItem text(dir.WriteFile("notes.txt", "hello"));
    const PicturePtr byDefault = IconZRQ(text, 64);
    const PicturePtr desktop = IconZRQ(text, 64, false, 3);
    ExpectShapedMask(byDefault, 64);
    ASSERT_NE(desktop, nullptr);
    // QImage compares by content, so this holds even when the two calls build separate pictures.
    EXPECT_EQ(byDefault->Image(), desktop->Image());
    EXPECT_EQ(*byDefault->Mask(), *desktop->Mask());

    // No thumbnail of a text: the desktop icon.
    const PicturePtr notAPicture = IconZRQ(text, 64, false, 4);
    ASSERT_NE(notAPicture, nullptr);
    EXPECT_EQ(notAPicture->Image(), desktop->Image());

    // A picture file's thumbnail: fitted into the square, its own colours, clear around.
    QImage wide(40, 20, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const std::filesystem::path png = dir.Path() / "wide.png";
    ASSERT_TRUE(wide.save(QString::fromStdString(png.string())));
    const PicturePtr thumbnail = IconZRQ(FolderItem(png), 64, false, 4);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->Width(), 64);
    // A 2:1 picture scaled to the full width is 64 by 32 and, when centred, covers rows 16 to 47.
    // The middle is then red and opaque, while row 2 lies in the clear band above it.
    EXPECT_EQ(QColor(thumbnail->Image().pixel(32, 32)), QColor(Qt::red));
    EXPECT_TRUE(thumbnail->IsOpaqueAt(32, 32));
    EXPECT_FALSE(thumbnail->IsOpaqueAt(32, 2));

    // The plain picture keeps its transparency in itself.
    const PicturePtr plain = IconZRQ(text, 64, false, 2);
    ASSERT_NE(plain, nullptr);
    // With method 2 the transparency sits in the image's alpha channel, so a caller must not
    // expect a mask from it.
    EXPECT_FALSE(plain->HasMask());
    EXPECT_TRUE(plain->Image().hasAlphaChannel());

    // Stored images: only a size the icon holds.
    EXPECT_EQ(IconZRQ(text, 61, false, 7), nullptr);
}

// An icon theme of its own for the test: one type icon, drawn as a disc.
class PrivateIconTheme {
public:
    // Writes the index and the picture first and points Qt at the folder last, so the theme is
    // complete by the time Qt looks into it.
    PrivateIconTheme()
    {
        const std::filesystem::path folder = dir_.MakeFolder("private/64x64/mimetypes");
        dir_.WriteFile("private/index.theme",
                       "[Icon Theme]\nName=private\nDirectories=64x64/mimetypes\n\n"
                       "[64x64/mimetypes]\nSize=64\nType=Fixed\n");
        QImage disc(64, 64, QImage::Format_ARGB32);
        disc.fill(Qt::transparent);
        QPainter painter(&disc);
        painter.setBrush(Qt::blue);
        painter.setPen(Qt::NoPen);
        // The disc spans 8 to 56 in both directions. So (32, 32) is blue, while (2, 32) and the
        // corners stay transparent.
        painter.drawEllipse(8, 8, 48, 48);
        // The painter has to let go of the image before it is saved.
        painter.end();
        disc.save(QString::fromStdString((folder / "text-plain.png").string()));
        // These settings belong to the whole process, so the old values are kept before they are
        // overwritten.
        oldPaths_ = QIcon::themeSearchPaths();
        oldName_ = QIcon::themeName();
        QIcon::setThemeSearchPaths({QString::fromStdString(dir_.Path().string())});
        QIcon::setThemeName(QStringLiteral("private"));
    }
    ~PrivateIconTheme()
    {
        // The body runs before dir_ is destroyed, so Qt has stopped pointing at the theme folder
        // when that folder goes away.
        QIcon::setThemeSearchPaths(oldPaths_);
        QIcon::setThemeName(oldName_);
    }

private:
    TempDir dir_;
    QStringList oldPaths_;
    QString oldName_;
};

TEST(FileIcon, TheTypeIconComesFromTheIconTheme)
{
    PrivateIconTheme theme;
    TempDir dir;
    const PicturePtr icon = IconZRQ(FolderItem(dir.WriteFile("notes.txt", "hello")), 64, false, 1);
    ExpectShapedMask(icon, 64);
    EXPECT_EQ(QColor(icon->Image().pixel(32, 32)), QColor(Qt::blue));
    EXPECT_TRUE(icon->IsOpaqueAt(32, 32));
    EXPECT_FALSE(icon->IsOpaqueAt(2, 32));
    // A type the theme has no icon for gives none.
    EXPECT_EQ(IconZRQ(FolderItem(dir.WriteFile("data.bin", QByteArray(16, '\0'))), 64, false, 1), nullptr);
}

TEST(FileIcon, ADeletedFileHasNoIconByAnyMethod)
{
    TempDir dir;
    const FolderItem gone(dir.WriteFile("gone.txt", "x"));
    // Shows that the file had an icon while it existed, so the nulls below come from the deletion.
    ASSERT_NE(IconZRQ(gone, 32), nullptr);
    // Deletes through a temporary copy. The item gone still names the path, where there is no file
    // any more.
    ASSERT_TRUE(FolderItem(gone).Delete());
    for (int method : {-1, 1, 2, 3, 4, 0, 9})
        EXPECT_EQ(IconZRQ(gone, 32, false, method), nullptr) << method;
}

}  // namespace
