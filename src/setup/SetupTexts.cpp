/*
 * Supplies the setup texts that are looked up at run time: the agreement from a shipped file, the
 * version and the help address from the program itself.
 */
#include "setup/SetupTexts.h"

#include "files/TextFiles.h"
#include "platform/BuildSettings.h"
#include "platform/FolderItemExtension.h"
#include "platform/RunningApplication.h"

namespace SetupTexts {

QString LicenseAgreement()
{
    const FolderItemRef file =
        FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("LicenseAgreement.txt")});
    EncodedText text;
    // The order counts: the null test guards Exists(), and reading is tried only on an existing
    // file. A failure at any of the three gives the substitute sentence.
    if (!file || !file->Exists() ||
        !FolderItemExtension::ReadContentsSmartZRQ(file, text, std::nullopt, false, true, true,
                                                   FolderItemExtension::kShippedTextLimits))
        return kLicenseAgreementUnavailable;
    return text.ToString();
}

QString VersionText()
{
    const RunningApplication* app = RunningApplication::Current();
    return QStringLiteral("Version ") + (app ? app->VersionText() : BuildSettings::ShortVersion());
}

QString HelpAddress()
{
    return BuildSettings::SupportPageUrl();
}

}  // namespace SetupTexts
