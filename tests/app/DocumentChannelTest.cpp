#include "app/DocumentChannel.h"

#include <QDateTime>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

namespace {
QString UniqueName()
{
    return QStringLiteral("tolvane-test-") + QString::number(QCoreApplication::applicationPid()) +
           QStringLiteral("-") + QString::number(QDateTime::currentMSecsSinceEpoch());
}
}  // namespace

TEST(DocumentChannel, PathsSentByASecondProcessArriveWhole)
{
    const QString name = UniqueName();
    DocumentChannel running(name);
    ASSERT_TRUE(running.Listen());
    QSignalSpy arrived(&running, &DocumentChannel::DocumentsArrived);

    const QStringList paths = {QStringLiteral("/tmp/winter levels.dvx"), QStringLiteral("/tmp/ünïcode\nline.dvx")};
    bool sent = false;
    // The sender blocks while it writes, as the second process would; the listener needs the
    // event loop of this thread.
    std::thread sender([&] { sent = DocumentChannel(name).SendToRunningInstance(paths); });
    EXPECT_TRUE(arrived.wait(5000) || arrived.count() > 0);
    sender.join();
    EXPECT_TRUE(sent);
    ASSERT_EQ(arrived.count(), 1);
    EXPECT_EQ(arrived.at(0).at(0).toStringList(), paths);
}

TEST(DocumentChannel, NobodyListeningMeansTheDocumentsStayHere)
{
    EXPECT_FALSE(DocumentChannel(UniqueName()).SendToRunningInstance({QStringLiteral("/tmp/a.dvx")}, 300));
}

TEST(DocumentChannel, ASecondListenerLeavesTheChannelToTheFirst)
{
    const QString name = UniqueName();
    DocumentChannel first(name);
    ASSERT_TRUE(first.Listen());
    // The system accepts the probe's connection for the first listener.
    EXPECT_FALSE(DocumentChannel(name).Listen());
}
