/*
 * Runs HTTPSocketZRQ against a small local server whose answers each test chooses, and checks what
 * the socket reports. RecordingSocket turns the event handlers into a list of short names; a test
 * starts a request, waits in SpinUntil for a final event, and then compares the list, the content
 * and the error code. The synchronous forms are checked by their return values instead. The proxy
 * tests write preferences first and tell the route from what ForwardingProxy and the server
 * recorded.
 */
#include "ForwardingProxy.h"
#include "LocalHttpServer.h"
#include "NetTestSupport.h"
#include "app/PreferenceTestSupport.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "support/TempDir.h"
#include "net/HTTPSocketZRQ.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkReply>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A socket that writes down every event it gets.
class RecordingSocket : public HTTPSocketZRQ {
public:
    // Names in order of arrival, with a status or code where there is one. Neighbouring "Progress"
    // or "Send" entries are merged into one, so a comparison of the whole list does not depend on
    // how the network cut the data.
    QStringList events;
    // Unlike events, this keeps every report: the bytes received so far and the expected total.
    QList<QPair<int, int>> progress;
    QByteArray content;
    InternetHeaders headers;
    int status = 0;
    int error = 0;
    // What the authentication handler answers.
    bool supplyCredentials = false;

    // Looks at the last event only. On a socket used again it therefore stays true from the
    // previous request until a new event arrives; tests that reuse a socket clear events first or
    // wait for a particular event.
    bool Ended() const
    {
        if (events.isEmpty())
            return false;
        const QString& last = events.last();
        return last.startsWith("Page") || last.startsWith("Error") || last.startsWith("Download");
    }

protected:
    bool Event_AuthenticationRequired(const InternetHeaders&, QString& name, QString& password) override
    {
        events.append(QStringLiteral("Authentication"));
        // The credentials are filled in even when the answer is false, so a test with
        // supplyCredentials off shows that the returned value decides, not the filled strings.
        name = QStringLiteral("player");
        password = QStringLiteral("sleigh");
        return supplyCredentials;
    }
    void Event_Connected() override { events.append(QStringLiteral("Connected")); }
    void Event_DownloadComplete(const QString&, int httpStatus, const InternetHeaders&, const FolderItem&) override
    {
        status = httpStatus;
        events.append(QStringLiteral("Download"));
    }
    void Event_Error(int code) override
    {
        error = code;
        events.append(QStringLiteral("Error %1").arg(code));
    }
    void Event_HeadersReceived(const InternetHeaders& received, int httpStatus) override
    {
        headers = received;
        events.append(QStringLiteral("Headers %1").arg(httpStatus));
    }
    void Event_PageReceived(const QString&, int httpStatus, const InternetHeaders&, const QByteArray& page) override
    {
        status = httpStatus;
        content = page;
        events.append(QStringLiteral("Page %1").arg(httpStatus));
    }
    void Event_ReceiveProgress(int received, int total, const QByteArray&) override
    {
        // Added before the merging below, so that no report is lost.
        progress.append({received, total});
        if (events.isEmpty() || events.last() != QStringLiteral("Progress"))
            events.append(QStringLiteral("Progress"));
    }
    bool Event_SendProgress(int, int) override
    {
        if (events.isEmpty() || events.last() != QStringLiteral("Send"))
            events.append(QStringLiteral("Send"));
        return false;
    }
};

// A port on 127.0.0.1 where nothing listens.
quint16 ClosedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port. It has to be read before close(), after which
    // serverPort() gives 0.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The store in private folders, loaded with its defaults, for the proxy preferences.
class ProxyPreferences {
public:
    // folders_ is a member and so is built before this body runs; Load already works inside the
    // private folders.
    ProxyPreferences() { CorePreferences::Load(); }

    void Set(bool enabled, const QString& address, const QString& port)
    {
        Prefs::ProxyEnabled.Write(enabled);
        Prefs::ProxyAddress.Write(address);
        // The preferences window stores the port as the field's text.
        Prefs::ProxyPort.Write(port);
    }

private:
    PreferenceFolders folders_;
};

}  // namespace

TEST(HTTPSocket, EveryAnswerOfTheServerIsAPageWhateverItsStatus)
{
    LocalHttpServer server;
    for (const int status : {200, 204, 404, 500, 503}) {
        // A 204 answer has no body by the rules of HTTP, so the expected content is empty; the
        // others carry their own number, as in "<answer status='404'/>".
        const QByteArray body = status == 204 ? QByteArray() : "<answer status='" + QByteArray::number(status) + "'/>";
        server.SetAnswer(LocalHttpServer::Page(body, status));
        RecordingSocket socket;
        socket.Get(server.BaseUrl() + QStringLiteral("/page"));
        // The socket counts as connected as soon as Get returns, before any event has come, and no
        // longer once the page has been delivered.
        EXPECT_TRUE(socket.IsConnected());
        ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); })) << status;
        EXPECT_EQ(socket.events.last(), QStringLiteral("Page %1").arg(status));
        EXPECT_EQ(socket.content, body) << status;
        EXPECT_EQ(socket.HTTPStatusCode(), status);
        // A 404 or 500 is a successful exchange for the socket: the status tells of it and the
        // error code stays 0.
        EXPECT_EQ(socket.LastErrorCode(), 0);
        EXPECT_FALSE(socket.IsConnected());
    }
}

TEST(HTTPSocket, AnAnswerInPiecesComesAsConnectedHeadersProgressAndThePage)
{
    const QByteArray body(4000, 'x');
    for (const bool announced : {true, false}) {
        LocalHttpServer server;
        server.SetAnswer(LocalHttpServer::InPieces(body, 4, 60, announced));
        RecordingSocket socket;
        socket.Get(server.BaseUrl() + QStringLiteral("/pieces"));
        ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); }));
        // Only one "Progress" is expected for several reports, because the recorder merges
        // neighbours.
        EXPECT_EQ(socket.events.join(','), QStringLiteral("Connected,Headers 200,Progress,Page 200")) << announced;
        EXPECT_EQ(socket.content, body);
        // With fewer than two reports the check below that the count grows would compare nothing.
        ASSERT_GE(socket.progress.size(), 2) << "the pieces came apart";
        EXPECT_EQ(socket.progress.last().first, body.size());
        for (qsizetype i = 0; i < socket.progress.size(); ++i) {
            // Without an announced length the total is reported as 0, not as a guess or as the
            // bytes so far.
            EXPECT_EQ(socket.progress[i].second, announced ? body.size() : 0);
            if (i > 0) {
                EXPECT_GT(socket.progress[i].first, socket.progress[i - 1].first);
            }
        }
        EXPECT_EQ(socket.HTTPStatusCode(), 200);
        bool typed = false;
        // Header names are compared without regard to case, as HTTP has it; the value must match
        // exactly.
        for (const auto& [name, value] : socket.PageHeaders())
            typed = typed || (name.compare("Content-Type", Qt::CaseInsensitive) == 0 && value == "text/xml");
        EXPECT_TRUE(typed);
    }
}

TEST(HTTPSocket, ARequestWithoutAnAnswerEndsWithTheSocketLayersCode)
{
    LocalHttpServer server;
    // Each case gives the address to ask, the answer the server holds ready and the code expected.
    // Where the address does not lead to the server, the page "-" is only a filler. The cut answer
    // promises 100 bytes and sends 9; the oversized one exceeds the limit by a single byte.
    const struct {
        const char* what;
        QString address;
        LocalHttpServer::Answer answer;
        int code;
    } cases[] = {
        {"refused", QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort()), LocalHttpServer::Page("-"), 102},
        {"closed at once", server.BaseUrl() + "/", LocalHttpServer::CloseAtOnce(), 102},
        {"no answer in time", server.BaseUrl() + "/", LocalHttpServer::Hold(), 102},
        {"closed in the middle", server.BaseUrl() + "/",
         LocalHttpServer::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part"), 102},
        {"larger than the socket holds", server.BaseUrl() + "/",
         LocalHttpServer::Page(QByteArray(HTTPSocketZRQ::kMaximumAnswerBytes + 1, 'x')), 108},
        {"not a web address", QStringLiteral("ftp://127.0.0.1/feed"), LocalHttpServer::Page("-"), 106},
        {"no address at all", QStringLiteral("versions.php"), LocalHttpServer::Page("-"), 106},
    };
    for (const auto& c : cases) {
        server.SetAnswer(c.answer);
        RecordingSocket socket;
        // Bounds the case that gets no answer at all, which ends with the same 102 as a lost
        // connection.
        socket.RequestTimeoutMs = 500;
        socket.Get(c.address);
        // Even an address that can be rejected at once must not raise its event inside Get, so a
        // caller can finish its own work before the outcome arrives.
        ASSERT_TRUE(socket.events.isEmpty()) << c.what << ": the outcome comes later";
        ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); }, 10000)) << c.what;
        EXPECT_EQ(socket.events.last(), QStringLiteral("Error %1").arg(c.code)) << c.what;
        EXPECT_EQ(socket.LastErrorCode(), c.code) << c.what;
        EXPECT_FALSE(socket.IsConnected()) << c.what;
    }
}

TEST(HTTPSocket, AnAnswerThatIsNotHttpIsAFailureOfTheNetwork)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::Raw("SSH-2.0-OpenSSH\r\nnot a web server\r\n\r\n"));
    RecordingSocket socket;
    socket.RequestTimeoutMs = 2000;
    socket.Get(server.BaseUrl() + QStringLiteral("/"));
    ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); }));
    // Which code comes is left open here; an error event and a code other than 0 are enough.
    EXPECT_TRUE(socket.events.last().startsWith(QStringLiteral("Error"))) << socket.events.join(',').toStdString();
    EXPECT_NE(socket.LastErrorCode(), 0);
}

TEST(HTTPSocket, NetworkFailuresTakeTheCodesOfTheSocketLayer)
{
    // Several Qt errors share one code: unknown hosts give 103, refused, lost and timed out
    // connections 102. The last two rows are 1000 plus Qt's own number, 6 for the failed handshake
    // and 399 for the protocol failure.
    const struct {
        QNetworkReply::NetworkError error;
        int code;
    } cases[] = {
        {QNetworkReply::HostNotFoundError, 103},
        {QNetworkReply::ProxyNotFoundError, 103},
        {QNetworkReply::ConnectionRefusedError, 102},
        {QNetworkReply::RemoteHostClosedError, 102},
        {QNetworkReply::TimeoutError, 102},
        {QNetworkReply::ProxyConnectionRefusedError, 102},
        {QNetworkReply::ProtocolUnknownError, 106},
        {QNetworkReply::SslHandshakeFailedError, 1006},
        {QNetworkReply::ProtocolFailure, 1399},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTTPSocketZRQ::SocketErrorCode(c.error), c.code) << c.error;
}

TEST(HTTPSocket, AServerThatAcceptsAndNeverAnswersIsGivenUpWithinHalfAMinute)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::Hold());
    RecordingSocket socket;
    // RequestTimeoutMs is left alone, so it is the socket's own default limit that must end the
    // request within the 30000 below.
    socket.Get(server.BaseUrl() + QStringLiteral("/never"));
    ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); }, 30000));
    EXPECT_EQ(socket.events.last(), QStringLiteral("Error 102"));
}

TEST(HTTPSocket, NothingReachesTheOwnerAfterCloseZRQ)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::InPieces(QByteArray(2000, 'y'), 10, 150, true));
    RecordingSocket socket;
    int signalled = 0;
    // The overridden handlers show what reaches a subclass; this counts what reaches an object
    // connected from outside. CloseZRQ has to silence both.
    QObject::connect(&socket, &HTTPSocketZRQ::Error, [&] { ++signalled; });
    socket.Get(server.BaseUrl() + QStringLiteral("/slow"));
    // Waiting for the first progress makes sure that the close falls in the middle of the answer,
    // with more pieces still to come.
    ASSERT_TRUE(SpinUntil([&] { return !socket.progress.isEmpty(); }));
    // A copy, which later events do not change.
    const QStringList before = socket.events;
    socket.CloseZRQ();
    EXPECT_FALSE(socket.IsConnected());
    // Events keep being processed for a while after the close, so that a late one would be
    // recorded.
    Spin(2000);
    EXPECT_EQ(socket.events.join(','), before.join(',')) << socket.events.join(',').toStdString();
    EXPECT_EQ(signalled, 0);
    EXPECT_EQ(socket.LastErrorCode(), 102) << "the request ended, though nobody heard of it";
}

TEST(HTTPSocket, AnUploadAndAnAuthenticationAfterCloseZRQReachNobody)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::Hold());
    RecordingSocket socket;
    socket.SetPostContent(QByteArray(3'000'000, 'p'), QStringLiteral("application/octet-stream"));
    socket.Post(server.BaseUrl() + QStringLiteral("/upload"));
    // The close must come after the upload has begun to report; the large body gives it something
    // to report.
    ASSERT_TRUE(SpinUntil([&] { return socket.events.contains(QStringLiteral("Send")); }));
    const QStringList before = socket.events;
    socket.CloseZRQ();
    // From here on the server's answer asks for credentials, and still no "Authentication" may
    // appear in the list.
    server.SetAnswer(LocalHttpServer::Raw("HTTP/1.1 401 No\r\nWWW-Authenticate: Basic realm=\"r\"\r\n"
                                          "Content-Length: 0\r\n\r\n"));
    Spin(1000);
    EXPECT_EQ(socket.events.join(','), before.join(',')) << socket.events.join(',').toStdString();
}

TEST(HTTPSocket, CredentialsComeFromTheHandlerOrNotAtAll)
{
    LocalHttpServer server;
    // The server decides by the Authorization header: a request without the right one gets a 401,
    // which is what makes the socket ask its handler.
    server.SetHandler([](const LocalHttpServer::Request& request) {
        if (request.Header("Authorization") == "Basic " + QByteArray("player:sleigh").toBase64())
            return LocalHttpServer::Page("<welcome/>");
        return LocalHttpServer::Raw("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n"
                                    "Content-Length: 5\r\nConnection: close\r\n\r\nnope!");
    });
    for (const bool supply : {true, false}) {
        RecordingSocket socket;
        socket.supplyCredentials = supply;
        socket.Get(server.BaseUrl() + QStringLiteral("/private"));
        ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); }));
        EXPECT_TRUE(socket.events.contains(QStringLiteral("Authentication")));
        // With credentials the request is repeated and its page arrives. Without them the 401
        // itself is delivered as an ordinary page, with its five bytes of body.
        EXPECT_EQ(socket.status, supply ? 200 : 401);
        EXPECT_EQ(socket.content, supply ? QByteArray("<welcome/>") : QByteArray("nope!"));
    }
}

TEST(HTTPSocket, ASocketDestroyedInTheMiddleOfARequestTellsNobody)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::InPieces(QByteArray(1000, 'z'), 5, 200, true));
    // Declared outside the block because the handlers refer to it and must find it alive for as
    // long as the socket exists.
    int heard = 0;
    {
        HTTPSocketZRQ socket;
        QObject::connect(&socket, &HTTPSocketZRQ::Error, [&] { ++heard; });
        QObject::connect(&socket, &HTTPSocketZRQ::PageReceived, [&] { ++heard; });
        QObject::connect(&socket, &HTTPSocketZRQ::ReceiveProgress, [&] { ++heard; });
        socket.Get(server.BaseUrl() + QStringLiteral("/gone"));
        // At least one signal has to arrive first, otherwise the silence checked later could come
        // from a request that never got going.
        ASSERT_TRUE(SpinUntil([&] { return heard > 0; }));
        // Reset as the last step before the socket is destroyed, so that a signal sent by the
        // destructor would count too.
        heard = 0;
    }
    Spin(1500);
    EXPECT_EQ(heard, 0);
}

TEST(HTTPSocket, ARequestOnABusySocketIsRefusedAndTheRunningOneGoesOn)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::InPieces("<first/>", 2, 300, true));
    RecordingSocket socket;
    socket.Get(server.BaseUrl() + QStringLiteral("/first"));
    socket.Get(server.BaseUrl() + QStringLiteral("/second"));
    // Ended() would not do here: the refusal of the second request adds an "Error 106" and would
    // end the wait before the first page is complete.
    ASSERT_TRUE(SpinUntil([&] { return socket.events.contains(QStringLiteral("Page 200")); }));
    EXPECT_TRUE(socket.events.contains(QStringLiteral("Error 106")));
    EXPECT_EQ(socket.content, QByteArray("<first/>"));
    // The second request was turned down inside the socket and never reached the server.
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST(HTTPSocket, DisconnectEndsTheRunningRequestAsALostConnection)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::Hold());
    RecordingSocket socket;
    socket.Get(server.BaseUrl() + QStringLiteral("/held"));
    // The request must have arrived at the server, so that Disconnect ends one that is really
    // running.
    ASSERT_TRUE(SpinUntil([&] { return server.RequestCount() == 1; }));
    socket.Disconnect();
    // Checked without waiting: Disconnect raises the error before it returns, whereas CloseZRQ
    // raises none.
    EXPECT_EQ(socket.events.last(), QStringLiteral("Error 102"));
    EXPECT_FALSE(socket.IsConnected());
    server.SetAnswer(LocalHttpServer::Page("<again/>"));
    socket.Get(server.BaseUrl() + QStringLiteral("/again"));
    // Waits for the page by name, since the last event is still the error of the first request and
    // Ended() would be true at once.
    ASSERT_TRUE(SpinUntil([&] { return socket.events.last() == QStringLiteral("Page 200"); }));
    EXPECT_EQ(socket.content, QByteArray("<again/>")) << "the same socket serves the next request";
}

TEST(HTTPSocket, TheSynchronousFormsWaitForTheAnswerAndRaiseNoEvents)
{
    LocalHttpServer server;
    server.SetAnswer(LocalHttpServer::Page("<sync/>"));
    RecordingSocket socket;
    // The extra argument selects the form that waits and returns the body itself.
    EXPECT_EQ(socket.Get(server.BaseUrl() + QStringLiteral("/sync"), 5), QByteArray("<sync/>"));
    EXPECT_EQ(socket.HTTPStatusCode(), 200);

    socket.SetFormData({{QStringLiteral("name"), QStringLiteral("Ann Lee")}, {QStringLiteral("mail"), QStringLiteral("a@b&c")}});
    EXPECT_EQ(socket.Post(server.BaseUrl() + QStringLiteral("/form"), 5), QByteArray("<sync/>"));
    const LocalHttpServer::Request posted = server.Requests().last();
    EXPECT_EQ(posted.method, QByteArray("POST"));
    // Blanks and reserved characters in a value are escaped: "a@b&c" becomes "a%40b%26c", so its
    // "&" cannot be taken for the one that separates the fields.
    EXPECT_EQ(posted.body, QByteArray("name=Ann%20Lee&mail=a%40b%26c"));
    EXPECT_EQ(posted.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));

    server.SetAnswer(LocalHttpServer::Hold());
    // A request that runs out of time returns an empty body, as an empty page would; LastErrorCode
    // tells the two apart.
    EXPECT_TRUE(socket.Get(server.BaseUrl() + QStringLiteral("/held"), 1).isEmpty());
    EXPECT_EQ(socket.LastErrorCode(), 102);
    // Covers all the requests above, the failed one included, since they share one socket.
    EXPECT_TRUE(socket.events.isEmpty()) << socket.events.join(',').toStdString();
    EXPECT_FALSE(socket.IsConnected());
}

TEST(HTTPSocket, ADownloadGoesToItsFileWholeOrNotAtAll)
{
    LocalHttpServer server;
    TempDir dir;
    // The file exists beforehand with known contents, so a failed download that emptied or partly
    // overwrote it would show.
    const FolderItem file(dir.Path() / "download.xml");
    {
        QFile old(file.NativePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // Opens the file anew on each call and gives an empty array if it cannot be read.
    const auto contents = [&] {
        QFile in(file.NativePath());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };

    RecordingSocket socket;
    socket.RequestTimeoutMs = 500;
    server.SetAnswer(LocalHttpServer::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part"));
    socket.Get(server.BaseUrl() + QStringLiteral("/cut"), file);
    ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); }));
    EXPECT_EQ(socket.events.last(), QStringLiteral("Error 102"));
    // The 9 bytes that did arrive must not end up in the file.
    EXPECT_EQ(contents(), QByteArray("old contents"));

    server.SetAnswer(LocalHttpServer::Page("<whole/>"));
    socket.Get(server.BaseUrl() + QStringLiteral("/whole"), file);
    // The last event is still "Error 102" from the cut download, so the wait is for "Download"
    // itself.
    ASSERT_TRUE(SpinUntil([&] { return socket.events.last() == QStringLiteral("Download"); }));
    EXPECT_EQ(contents(), QByteArray("<whole/>"));

    server.SetAnswer(LocalHttpServer::Page("<waited/>"));
    EXPECT_TRUE(socket.Get(server.BaseUrl() + QStringLiteral("/waited"), file, 5));
    EXPECT_EQ(contents(), QByteArray("<waited/>"));
    // The folder is not created for the download; the waiting form reports false although the
    // server answers.
    const FolderItem nowhere(dir.Path() / "missing-folder" / "download.xml");
    EXPECT_FALSE(socket.Get(server.BaseUrl() + QStringLiteral("/waited"), nowhere, 5));
}

TEST(HTTPSocket, TheProxyPreferencesAreReadBeforeEveryRequest)
{
    ProxyPreferences prefs;
    LocalHttpServer server;
    ForwardingProxy proxy;
    const QString proxyPort = QString::number(proxy.Port());
    // A setting that cannot be used, such as an empty address, port 0 or a port above 65535, does
    // not make the request fail; it goes straight to the server. The last two rows switch the
    // proxy on and off again, which shows that the socket keeps no earlier choice.
    const struct {
        const char* what;
        bool enabled;
        QString address;
        QString port;
        bool throughProxy;
    } cases[] = {
        {"switched on", true, QStringLiteral("127.0.0.1"), proxyPort, true},
        {"switched off", false, QStringLiteral("127.0.0.1"), proxyPort, false},
        {"no address", true, QString(), proxyPort, false},
        {"port 0", true, QStringLiteral("127.0.0.1"), QStringLiteral("0"), false},
        {"port beyond the range", true, QStringLiteral("127.0.0.1"), QStringLiteral("70000"), false},
        // One long-lived socket: the preferences change between its requests.
        {"switched on again", true, QStringLiteral("127.0.0.1"), proxyPort, true},
        {"switched off after a request through it", false, QStringLiteral("127.0.0.1"), proxyPort, false},
    };
    RecordingSocket socket;
    for (const auto& c : cases) {
        prefs.Set(c.enabled, c.address, c.port);
        // Both counters run on through all the cases, so each case compares against its own
        // starting values.
        const qsizetype proxied = proxy.RequestLines().size();
        const qsizetype served = server.RequestCount();
        // Without this, Ended() would still see the previous case's page and the wait would end at
        // once.
        socket.events.clear();
        socket.Get(server.BaseUrl() + QStringLiteral("/versions.php?case=1"));
        ASSERT_TRUE(SpinUntil([&] { return socket.Ended(); })) << c.what;
        EXPECT_EQ(socket.events.last(), QStringLiteral("Page 200")) << c.what;
        ASSERT_EQ(server.RequestCount(), served + 1) << c.what;
        EXPECT_EQ(proxy.RequestLines().size() - proxied, c.throughProxy ? 1 : 0) << c.what;
        const QByteArray target = server.Requests().last().target;
        // A client names the whole address in its request line only when it talks to a proxy.
        // ForwardingProxy passes the request on unchanged, so the server sees which route was
        // taken.
        EXPECT_EQ(target.startsWith("http://"), c.throughProxy) << c.what << " " << target.toStdString();
        EXPECT_EQ(server.Requests().last().PathAndQuery(), QByteArray("/versions.php?case=1")) << c.what;
    }
    // Guards first() below, which must not be called on an empty list.
    ASSERT_FALSE(proxy.RequestLines().isEmpty());
    EXPECT_EQ(proxy.RequestLines().first(),
                  "GET " + (server.BaseUrl() + QStringLiteral("/versions.php?case=1")).toLatin1() + " HTTP/1.1");
}

TEST(HTTPSocket, AProxyPortNeverStoredIsPort80)
{
    ProxyPreferences prefs;
    Prefs::ProxyEnabled.Write(true);
    Prefs::ProxyAddress.Write(QStringLiteral("proxy.example"));
    HTTPSocketZRQ socket;
    // Called directly, without a request: it copies the preferences into the socket's public proxy
    // fields, so nothing tries to reach the address.
    socket.SetProxyZRQ();
    EXPECT_EQ(socket.HTTPProxyAddress, QStringLiteral("proxy.example"));
    EXPECT_EQ(socket.HTTPProxyPort, 80);
}
