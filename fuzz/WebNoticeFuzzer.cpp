// Feeds arbitrary bytes through the web-notice check's reading of the maker's answer, and the
// answer lists through their normal form: nothing may crash, hang or touch memory it does not
// own, a notice read from no notice stays empty, and a recorded answer is in its list once.
#include "FuzzTarget.h"
#include "common/UniversalExtension.h"
#include "net/HTTPSocketZRQ.h"
#include "update/NoticeAnswers.h"
#include "update/WebNotice.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The web-notice check's socket hands on an answer up to this size.
    return FuzzTarget::Initialise(argc, argv, HTTPSocketZRQ::kMaximumAnswerBytes);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const WebNotice notice = WebNotice::Read(bytes);
    if (notice.Result != WebNotice::Reading::Notice && (notice.UUID != 0 || !notice.Message.isEmpty()))
        std::abort();

    // The bytes as a stored answer list, and the notice recorded in it.
    const QString list = QString::fromUtf8(bytes.left(256));
    const std::optional<QString> written = NoticeAnswers::WithNotice(list, notice.UUID);
    const QList<std::int32_t> entries =
        UniversalExtension::SplitIntegerArrayZRQ(written ? *written : list, QStringLiteral(","));
    if (!entries.contains(notice.UUID))
        std::abort();
    if (written && NoticeAnswers::WithNotice(*written, notice.UUID))
        std::abort();
    return 0;
}
