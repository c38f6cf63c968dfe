/*
 * Hands out sockets from the installed maker; when there is none, or it returns null, New falls
 * back to one that only reports an error.
 */
#include "common/FormPostSocket.h"

#include "platform/SystemLog.h"

#include <QTimer>

namespace {

FormPostSocket::Maker gMaker;

// Answers every post with an error, as a socket with no network would.
class NoFormPostSocket final : public FormPostSocket {
public:
    void Post(const QString& url, const QByteArray&, const QString&) override
    {
        SystemLog::Write(QStringLiteral("No HTTP socket is installed; nothing was posted to ") + url);
        // Queued, so Post returns before Error is raised and a CloseZRQ in between silences it;
        // destroying the socket drops the call.
        QTimer::singleShot(0, this, [this] {
            if (!closed_)
                Q_EMIT Error(kNoSocket);
        });
    }
    void CloseZRQ() override { closed_ = true; }

private:
    bool closed_ = false;
};

}  // namespace

void FormPostSocket::SetMaker(Maker maker)
{
    gMaker = std::move(maker);
}

std::unique_ptr<FormPostSocket> FormPostSocket::New()
{
    if (gMaker)
        if (std::unique_ptr<FormPostSocket> socket = gMaker())
            return socket;
    return std::make_unique<NoFormPostSocket>();
}
