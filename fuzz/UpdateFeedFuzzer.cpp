// Feeds arbitrary bytes through the update check's reading of the maker's feed, as an answer of
// the server would arrive: nothing may crash, hang or touch memory it does not own, every answer
// gives one of the check's status messages, and version comparisons stay antisymmetric.
#include "FuzzTarget.h"
#include "net/HTTPSocketZRQ.h"
#include "update/CompareVersions.h"
#include "update/UpdateFeed.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The update check's socket hands on an answer up to this size.
    return FuzzTarget::Initialise(argc, argv, HTTPSocketZRQ::kMaximumAnswerBytes);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const UpdateFeed feed = UpdateFeed::Read(bytes);
    const QString status = feed.StatusMessage(QStringLiteral("1.0.0"));
    if (status.isEmpty())
        std::abort();
    if (feed.Result != UpdateFeed::Reading::ProductFound && !feed.Version.isEmpty())
        std::abort();
    (void)UpdateFeed::ReleaseNotesPage(feed.ReleaseNotes);

    // The bytes, split in two, as two versions.
    const qsizetype half = bytes.size() / 2;
    const QString a = QString::fromUtf8(bytes.left(half));
    const QString b = QString::fromUtf8(bytes.mid(half));
    if (GlobalMethods::CompareVersions(a, b) != -GlobalMethods::CompareVersions(b, a) ||
        GlobalMethods::CompareVersions(a, a) != 0)
        std::abort();
    return 0;
}
