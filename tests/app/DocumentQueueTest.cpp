#include "app/DocumentQueue.h"

#include "app/DocumentChannel.h"
#include "support/RawLocalClient.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

FolderItem Document(int number)
{
    return FolderItem::FromQString(QStringLiteral("/tmp/document-%1.dvx").arg(number));
}

int NumberOf(const FolderItem& document)
{
    return document.Name().section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
}

// Opens documents as the program does when each shows a modal message: the opening runs an
// event loop of its own until the message is answered. It records the order and how deeply
// openings were nested.
class ModalOpener {
public:
    explicit ModalOpener(int answerAfterMs = 30) : answerAfterMs_(answerAfterMs) {}

    void operator()(const FolderItem& document)
    {
        opened.append(document);
        ++depth_;
        deepest = std::max(deepest, depth_);
        QEventLoop message;
        QTimer::singleShot(answerAfterMs_, &message, &QEventLoop::quit);
        message.exec();
        --depth_;
    }

    QList<FolderItem> opened;
    int deepest = 0;

private:
    int answerAfterMs_;
    int depth_ = 0;
};

TEST(DocumentQueue, DocumentsOpenOneAtATimeInTheOrderTheyCame)
{
    ModalOpener opener;
    DocumentQueue queue([&](const FolderItem& document) { opener(document); });
    ASSERT_TRUE(queue.Enqueue(Document(0)));
    // The others arrive while the first one's message is open.
    QTimer::singleShot(10, [&] {
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(queue.Enqueue(Document(i)));
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return opener.opened.size() == 6; }, 5000));
    EXPECT_EQ(opener.deepest, 1);
    for (int i = 0; i < opener.opened.size(); ++i)
        EXPECT_EQ(opener.opened[i], Document(i));
    EXPECT_EQ(queue.Waiting(), 0);
}

// A queue that records what it opens, behind a modal window of another part of the program.
class BehindAModalWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
    }

    QList<FolderItem> opened;
    DocumentQueue queue{[this](const FolderItem& document) { opened.append(document); }};
    QDialog modal;
};

TEST_F(BehindAModalWindow, NothingOpensUntilItCloses)
{
    ASSERT_TRUE(queue.Enqueue(Document(1)));
    EXPECT_FALSE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 500));
    modal.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }, 3000));
}

TEST_F(BehindAModalWindow, OnlyAFewDocumentsWaitAndEachOnlyOnce)
{
    for (int i = 0; i < DocumentQueue::kMaxWaiting; ++i)
        ASSERT_TRUE(queue.Enqueue(Document(i)));
    EXPECT_TRUE(queue.Enqueue(Document(3)));
    EXPECT_EQ(queue.Waiting(), DocumentQueue::kMaxWaiting);
    EXPECT_FALSE(queue.Enqueue(Document(int(DocumentQueue::kMaxWaiting))));
    modal.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.size() == DocumentQueue::kMaxWaiting; }, 5000));
    EXPECT_EQ(queue.Waiting(), 0);
}

TEST(DocumentQueue, AFloodOfLaunchesOpensItsDocumentsOneAfterAnother)
{
    TempDir dir;
    const QString path = QString::fromStdString((dir.Path() / "channel").string());
    DocumentChannel channel(path);
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    ModalOpener opener(5);
    DocumentQueue queue([&](const FolderItem& document) { opener(document); });
    channel.SetMessageHandler([&](const QString& document) { return queue.Enqueue(FolderItem::FromQString(document)); });

    // Every launch sends its own document, as fast as it can.
    constexpr int kLaunches = 3000;
    std::atomic<int> answered{0};
    std::atomic<bool> done{false};
    std::thread launches([&] {
        for (int i = 0; i < kLaunches; ++i) {
            RawLocalClient launch(path);
            launch.Write(Document(i).NativePath().toUtf8() + '\0');
            if (launch.Answer(5000))
                ++answered;
        }
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 120000));
    launches.join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return queue.Waiting() == 0; }, 10000));
    EXPECT_EQ(answered.load(), kLaunches);
    EXPECT_EQ(opener.deepest, 1);
    EXPECT_GE(opener.opened.size(), DocumentQueue::kMaxWaiting);
    // In the order they came, whichever were taken.
    for (int i = 1; i < opener.opened.size(); ++i)
        EXPECT_LT(NumberOf(opener.opened[i - 1]), NumberOf(opener.opened[i]));
}

}  // namespace
