#include "app/DocumentChannel.h"

#include "app/DocumentChannelPlace.h"
#include "support/RawLocalClient.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <sys/stat.h>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <algorithm>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The user nobody, for what another user owns.
constexpr uid_t kOtherUser = 65534;

// Runs the work on a thread of its own, as a second process blocks while it sends; the channel
// answers from this thread's event loop meanwhile.
void OnAnotherThread(const std::function<void()>& work, int timeoutMs = 20000)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, timeoutMs));
    worker.join();
}

// A channel of the test's own in a private folder, whose messages are recorded and taken.
class DocumentChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        channel.SetMessageHandler([this](const QString& path) {
            messages.append(path);
            return take;
        });
    }

    bool Send(const QStringList& paths, int timeoutMs = 5000)
    {
        bool sent = false;
        OnAnotherThread([&] { sent = DocumentChannel(path).SendToRunningInstance(paths, timeoutMs); });
        return sent;
    }

    // What the channel answers to raw bytes on one connection.
    std::optional<char> AnswerTo(const QByteArray& bytes)
    {
        std::optional<char> answer;
        OnAnotherThread([&] {
            RawLocalClient client(path);
            client.Write(bytes);
            answer = client.Answer(5000);
        });
        return answer;
    }

    TempDir dir;
    const QString path = QString::fromStdString((dir.Path() / "channel").string());
    DocumentChannel channel{path};
    QStringList messages;
    bool take = true;
};

TEST_F(DocumentChannelTest, PathsSentByASecondProcessArriveWholeOneAfterAnother)
{
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    const QStringList paths = {QStringLiteral("/tmp/winter levels.dvx"), QStringLiteral("/tmp/ünïcode\nline.dvx")};
    EXPECT_TRUE(Send(paths));
    EXPECT_EQ(messages, paths);
}

TEST_F(DocumentChannelTest, ALaunchWithoutDocumentsAsksTheProgramToComeForward)
{
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    EXPECT_TRUE(Send({}));
    EXPECT_EQ(messages, QStringList{QString()});
}

// A launch of an earlier build sends through Qt's local socket: the channel takes its message
// and answers it as before.
TEST_F(DocumentChannelTest, AQtLocalSocketOfAnEarlierBuildIsServed)
{
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    QByteArray answer;
    OnAnotherThread([&] {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(5000))
            return;
        socket.write(QByteArray("/tmp/earlier.dvx") + '\0');
        socket.waitForBytesWritten(5000);
        while (answer.isEmpty() && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000)))
            answer += socket.readAll();
    });
    EXPECT_EQ(answer, QByteArray("Y"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("/tmp/earlier.dvx")});
}

// A running earlier build listens through Qt's local server: a later launch reaches it.
TEST_F(DocumentChannelTest, ALaterLaunchReachesTheQtLocalServerOfAnEarlierBuild)
{
    QLocalServer earlier;
    earlier.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(earlier.listen(path)) << earlier.errorString().toStdString();
    QByteArray received;
    QObject::connect(&earlier, &QLocalServer::newConnection, &earlier, [&] {
        QLocalSocket* socket = earlier.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [&received, socket] {
            received += socket->readAll();
            if (received.endsWith('\0')) {
                socket->putChar('Y');
                socket->disconnectFromServer();
            }
        });
    });
    EXPECT_TRUE(Send({QStringLiteral("/tmp/later.dvx")}));
    EXPECT_EQ(received, QByteArray("/tmp/later.dvx") + '\0');
}

// The socket is the user's alone from the moment it is there, as Qt's local server made it.
TEST_F(DocumentChannelTest, TheSocketIsTheUsersAlone)
{
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    struct stat info {};
    ASSERT_EQ(::lstat(path.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());
    // Nothing of the making is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 2)
        << "the socket and its lock";
}

TEST_F(DocumentChannelTest, NobodyListeningMeansTheDocumentsStayHere)
{
    EXPECT_FALSE(Send({QStringLiteral("/tmp/a.dvx")}, 300));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DocumentChannelTest, ASecondListenerLeavesTheChannelToTheFirstUntilItEnds)
{
    {
        DocumentChannel first(path);
        ASSERT_EQ(first.Listen(), DocumentChannel::Role::Listening);
        EXPECT_EQ(channel.Listen(), DocumentChannel::Role::AnotherInstanceListens);
    }
    EXPECT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    EXPECT_TRUE(Send({QStringLiteral("/tmp/b.dvx")}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("/tmp/b.dvx")});
}

TEST_F(DocumentChannelTest, ASocketLeftByAProgramThatEndedIsReplaced)
{
    // Something listens where the channel goes but holds no lock: it was not a running program.
    const BoundSocket left(dir.Path() / "channel");
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    EXPECT_TRUE(Send({QStringLiteral("/tmp/c.dvx")}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("/tmp/c.dvx")});
}

TEST_F(DocumentChannelTest, EveryMessageIsAnsweredAndOnlyPathsAreTaken)
{
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    const struct {
        QByteArray bytes;
        std::optional<char> answer;
        bool handled;
    } cases[] = {
        {QByteArray("/tmp/d.dvx\0", 11), 'Y', true},
        {QByteArray("\0", 1), 'Y', true},
        // Only the first message of a connection counts.
        {QByteArray("/tmp/e.dvx\0/tmp/f.dvx\0", 22), 'Y', true},
        {QByteArray("relative/path.dvx\0", 18), 'N', false},
        {QByteArray("/tmp/\xff\xfe.dvx\0", 12), 'N', false},
        {QByteArray("\x93\x11\x00\xc4", 4), 'N', false},
        // A sender that closes before it ends its message gets nothing.
        {QByteArray("/tmp/unended.dvx"), std::nullopt, false},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(AnswerTo(c.bytes), c.answer) << c.bytes.toHex().constData();
        EXPECT_EQ(messages.size(), c.handled ? 1 : 0) << c.bytes.toHex().constData();
    }
    take = false;
    EXPECT_EQ(AnswerTo(QByteArray("/tmp/g.dvx\0", 11)), 'N');
}

TEST_F(DocumentChannelTest, AMessageLongerThanTheLimitIsCutOff)
{
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    // The longest message that is taken.
    const QByteArray longest = '/' + QByteArray(DocumentChannel::kMaxMessageBytes - 2, 'x') + '\0';
    EXPECT_EQ(AnswerTo(longest), 'Y');
    EXPECT_EQ(AnswerTo(QByteArray(1, 'x') + longest), std::nullopt);
    // 100 MB without an end: the channel stops taking bytes after a few kilobytes, so the
    // sender is left with the rest instead of the program with all of it.
    qint64 taken = 0;
    std::optional<char> answer;
    OnAnotherThread([&] {
        RawLocalClient client(path);
        taken = client.WriteEndlessPath(100'000'000);
        answer = client.Answer(1000);
    });
    EXPECT_LT(taken, 10'000'000);
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(DocumentChannelTest, OnlyAFewConnectionsAreServedAtOnceAndIdleOnesAreDropped)
{
    ASSERT_EQ(channel.Listen(), DocumentChannel::Role::Listening);
    // Connecting waits while the channel's backlog is full, so the senders connect from
    // another thread; they stay connected and send nothing.
    std::vector<std::unique_ptr<RawLocalClient>> idle;
    OnAnotherThread([&] {
        for (int i = 0; i < 200; ++i)
            idle.push_back(std::make_unique<RawLocalClient>(path));
    });
    // The channel takes connections as the loop runs; under load the first may take a while.
    int mostOpen = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        mostOpen = std::max(mostOpen, channel.OpenConnections());
        return mostOpen > 0;
    }, 10000));
    // Watched a while longer, while more of them arrive.
    EXPECT_FALSE(QTest::qWaitFor([&] {
        mostOpen = std::max(mostOpen, channel.OpenConnections());
        return mostOpen > DocumentChannel::kMaxConnections;
    }, 300));
    EXPECT_LE(mostOpen, DocumentChannel::kMaxConnections);
    // Nobody who sends nothing is served longer than the deadline.
    EXPECT_TRUE(QTest::qWaitFor([&] { return channel.OpenConnections() == 0; }, DocumentChannel::kConnectionDeadlineMs + 3000));
    for (const auto& client : idle)
        EXPECT_EQ(client->Answer(0), std::nullopt);
    EXPECT_TRUE(Send({QStringLiteral("/tmp/h.dvx")}));
    EXPECT_EQ(messages, QStringList{QStringLiteral("/tmp/h.dvx")});
}

TEST(DocumentChannelPlace, TheChannelIsInTheRuntimeFolderOnePerDisplay)
{
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    ASSERT_FALSE(runtime.isEmpty());
    EXPECT_EQ(DocumentChannelPlace::DefaultSocketPath().toStdString(),
              (runtime + QStringLiteral("/") +
               DocumentChannelPlace::SocketName(QStringLiteral("xcb"), QString::fromLocal8Bit(qgetenv("DISPLAY")), {}))
                  .toStdString());
    const struct {
        const char* platform;
        const char* x11;
        const char* wayland;
        const char* name;
    } cases[] = {
        {"xcb", ":0", "", "tolvane-documents-xcb-0"},
        {"xcb", ":0.0", "", "tolvane-documents-xcb-0"},
        {"xcb", ":1", "", "tolvane-documents-xcb-1"},
        {"xcb", "remote.example:10.0", "", "tolvane-documents-xcb-remote.example-10"},
        {"xcb", "../../x:1", "", "tolvane-documents-xcb-..-..-x-1"},
        {"wayland", ":0", "wayland-1", "tolvane-documents-wayland-wayland-1"},
        {"wayland", "", "", "tolvane-documents-wayland-wayland-0"},
        {"offscreen", ":0", "", "tolvane-documents-offscreen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentChannelPlace::SocketName(QLatin1String(c.platform), QLatin1String(c.x11), QLatin1String(c.wayland))
                      .toStdString(),
                  c.name);
}

// The folder the channel takes when the runtime folder is the given one and the temporary
// folder is the test's own.
class PrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = qgetenv("XDG_RUNTIME_DIR");
        temporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QByteArray::fromStdString(dir.Path().string()));
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", runtime);
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
    }

    QString Own() const
    {
        return QString::fromStdString((dir.Path() / ("tolvane-" + std::to_string(::geteuid()))).string());
    }

    TempDir dir;
    QByteArray runtime;
    QByteArray temporary;
};

TEST_F(PrivateFolderTest, WithoutARuntimeFolderTheChannelGoesToAFolderOfTheUsersOwn)
{
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(DocumentChannelPlace::PrivateFolder().toStdString(), Own().toStdString());
    EXPECT_EQ(std::filesystem::status(Own().toStdString()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Made once, found again.
    EXPECT_EQ(DocumentChannelPlace::PrivateFolder(), Own());

    // A runtime folder that others may enter is not used either.
    const std::filesystem::path open = dir.MakeFolder("open-runtime");
    std::filesystem::permissions(open, std::filesystem::perms::all);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(open.string()));
    EXPECT_EQ(DocumentChannelPlace::PrivateFolder(), Own());
}

TEST_F(PrivateFolderTest, AFolderThatIsNotPrivateIsRefused)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const std::filesystem::path own = Own().toStdString();
    const std::filesystem::path elsewhere = dir.MakeFolder("elsewhere");
    std::filesystem::permissions(elsewhere, std::filesystem::perms::owner_all);
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"open to others", [&] {
             std::filesystem::create_directory(own);
             std::filesystem::permissions(own, std::filesystem::perms::owner_all | std::filesystem::perms::others_all);
         }},
        {"open to the group", [&] {
             std::filesystem::create_directory(own);
             std::filesystem::permissions(own, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec);
         }},
        {"a link to a private folder", [&] { std::filesystem::create_directory_symlink(elsewhere, own); }},
        {"a file", [&] { dir.WriteFile(own.filename(), "x"); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(own);
        c.make();
        EXPECT_TRUE(DocumentChannelPlace::PrivateFolder().isEmpty()) << c.what;
        EXPECT_FALSE(DocumentChannelPlace::IsPrivateFolder(Own())) << c.what;
    }
    if (::geteuid() != 0)
        return;
    std::filesystem::remove_all(own);
    std::filesystem::create_directory(own);
    std::filesystem::permissions(own, std::filesystem::perms::owner_all);
    ASSERT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_TRUE(DocumentChannelPlace::PrivateFolder().isEmpty()) << "another user's folder";
}

TEST_F(DocumentChannelTest, ASocketOfAnotherUserIsNeverUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a socket to another user";
    const BoundSocket foreign(dir.Path() / "channel");
    ASSERT_EQ(::chown(path.toLocal8Bit().constData(), kOtherUser, kOtherUser), 0);
    EXPECT_FALSE(DocumentChannelPlace::IsFreeOrOwnSocket(path));
    // Not taken over, and not written to.
    EXPECT_EQ(channel.Listen(), DocumentChannel::Role::Unavailable);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "channel"));
    EXPECT_FALSE(Send({QStringLiteral("/tmp/secret.dvx")}, 1000));
    EXPECT_FALSE(foreign.HasWaitingConnection());
}

}  // namespace
