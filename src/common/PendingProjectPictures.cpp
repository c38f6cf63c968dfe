/*
 * Four bundle pictures share one loader, which looks each file up by its fixed name and keeps no
 * result here.
 */
#include "common/PendingProjectPictures.h"

#include "files/FolderItemExtension.h"

namespace PendingProjectPictures {
namespace {

PicturePtr Load(const QString& fileName)
{
    const FolderItemRef file = FolderItemExtension::GetLocalSupportFile(false, {fileName});
    // The null test comes first because Exists is called through the reference; an absent file
    // never reaches Open.
    if (!file || !file->Exists())
        return nullptr;
    return Picture::Open(file->Path());
}

}  // namespace

PicturePtr picAppIcon() { return Load(QStringLiteral("picAppIcon.png")); }
PicturePtr picAppIcon2x() { return Load(QStringLiteral("picAppIcon@2x.png")); }
PicturePtr picPopupArrows() { return Load(QStringLiteral("picPopupArrows.png")); }
PicturePtr picPopupArrows2x() { return Load(QStringLiteral("picPopupArrows@2x.png")); }

}  // namespace PendingProjectPictures
