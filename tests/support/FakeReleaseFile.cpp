/*
 * Points the installed services at a release file in a temporary folder and puts the earlier path
 * back on destruction, so nested objects must end in reverse order.
 */
#include "support/FakeReleaseFile.h"

#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

FakeReleaseFile::FakeReleaseFile(const QByteArray& text)
{
    Install(QString::fromStdString(folder_.WriteFile("os-release", text).string()));
}

FakeReleaseFile::FakeReleaseFile(MissingFile)
{
    Install(QString::fromStdString((folder_.Path() / "no-such-os-release").string()));
}

FakeReleaseFile FakeReleaseFile::Missing()
{
    return FakeReleaseFile(MissingFile{});
}

FakeReleaseFile::~FakeReleaseFile()
{
    ChangeServices<PlatformServices>([this](auto& services) { services.SystemReleaseFile = before_; });
}

void FakeReleaseFile::Install(const QString& path)
{
    // The old path is read before the change; afterwards it would be lost.
    before_ = PlatformServices::Installed().SystemReleaseFile;
    ChangeServices<PlatformServices>([&](auto& services) { services.SystemReleaseFile = path; });
}
