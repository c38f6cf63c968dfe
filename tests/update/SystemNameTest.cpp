// The update request, the notice request, the Sparkle feed address, a bug report and the system
// profile all name the running system alike: the name and version of its release file.
#include "ServerTest.h"

#include "app/Startup.h"
#include "bugreport/ReportRules.h"
#include "bugreport/SystemProfile.h"
#include "common/GlobalMethods.h"
#include "net/NetTestSupport.h"
#include "support/FakeReleaseFile.h"
#include "update/PelmarUpdates.h"
#include "update/PelmarWebNotices.h"
#include "platform/OperatingSystem.h"
#include "update/UpdateChecks.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Characters that a query must carry encoded, in both values.
const QByteArray kRelease = "PRETTY_NAME=\"Tolvane Test OS 7.3\"\nNAME=\"Tolvane Test/OS & Co\"\n"
                            "VERSION_ID=\"7.3\"\nVERSION=\"7.3 (Frost+Sn\xc3\xb6w)\"\nID=tolvanetest\n";

using SystemName = ServerTest;

// The decoded value of a query key of an address.
QString QueryValue(const QString& address, const QString& key)
{
    // The query is taken encoded, because QUrlQuery splits at each plain ampersand. Decoded first,
    // "Tolvane Test/OS & Co" would break in two and the value would end after "OS ". A key that is
    // absent yields an empty string.
    return QUrlQuery(QUrl(address).query(QUrl::FullyEncoded)).queryItemValue(key, QUrl::FullyDecoded);
}

// The value of a profile's line that starts with the label.
QString ProfileValue(const QString& profile, const QString& label)
{
    // The first matching line wins, and what follows the label is returned unchanged, so callers
    // include the blank after the colon in the label.
    for (const QString& line : profile.split(QLatin1Char('\n')))
        if (line.startsWith(label))
            return line.mid(label.size());
    // A text of its own keeps a missing line apart from a line whose value is empty.
    return QStringLiteral("(no line)");
}

}  // namespace

TEST_F(SystemName, RequestsReportAndProfileNameTheSystemAlike)
{
    // This object has to outlive the four lookups below, so it is a named local and not a
    // temporary.
    const FakeReleaseFile release(kRelease);
    // One answer serves both requests. Its content hardly matters here, since the test looks at
    // what was asked.
    server.SetAnswer(LocalHttpServer::Page("<versions/>"));

    GlobalMethods::xUpdateChecker() = std::make_unique<PelmarUpdates>();
    GlobalMethods::ShowCheckForUpdates(false);
    // The server counts a request before the checker has finished with the answer, so both
    // conditions are awaited. Starting the notice check after this wait also fixes the order: the
    // update request is number 0, the notice request number 1.
    ASSERT_TRUE(SpinUntil([&] { return server.RequestCount() == 1 && !GlobalMethods::xUpdateChecker()->IsConnected(); }, 10000));
    GlobalMethods::xWebNoticeChecker() = std::make_unique<PelmarWebNotices>();
    GlobalMethods::CheckForWebNotices();
    ASSERT_TRUE(SpinUntil([&] { return server.RequestCount() == 2 && !GlobalMethods::xWebNoticeChecker()->IsConnected(); }, 10000));
    // The recorded request holds just path and query. Scheme and host are put in front to make a
    // full address; the port is left out because QueryValue reads the query alone.
    const QString update = QStringLiteral("http://127.0.0.1") + QString::fromLatin1(server.Requests()[0].PathAndQuery());
    const QString notice = QStringLiteral("http://127.0.0.1") + QString::fromLatin1(server.Requests()[1].PathAndQuery());
    const QString appcast = Startup::AppcastAddress();
    const QString profile = BugReporter::GetSystemProfile(false);

    // The expected name is the file's NAME, not its PRETTY_NAME, and the expected version is
    // VERSION, not the shorter VERSION_ID.
    const QString name = QStringLiteral("Tolvane Test/OS & Co");
    // The two escaped bytes are one letter in UTF-8, hence fromUtf8; read as Latin-1 they would
    // become two characters.
    const QString version = QString::fromUtf8("7.3 (Frost+Sn\xc3\xb6w)");
    EXPECT_EQ(ProfileValue(profile, QStringLiteral("OS Name: ")), name);
    EXPECT_EQ(ProfileValue(profile, QStringLiteral("OS Version: ")), version);
    EXPECT_EQ(QueryValue(update, QStringLiteral("sysplatform")), name) << update.toStdString();
    EXPECT_EQ(QueryValue(update, QStringLiteral("sysversion")), version) << update.toStdString();
    EXPECT_EQ(QueryValue(notice, QStringLiteral("osname")), name) << notice.toStdString();
    EXPECT_EQ(QueryValue(notice, QStringLiteral("osversion")), version) << notice.toStdString();
    EXPECT_EQ(QueryValue(appcast, QStringLiteral("sysplatform")), name) << appcast.toStdString();
    EXPECT_EQ(QueryValue(appcast, QStringLiteral("sysversion")), version) << appcast.toStdString();
    // The bug report joins both values with a single blank.
    EXPECT_EQ(ReportRules::SystemVersionText(), name + QLatin1Char(' ') + version);
}

TEST_F(SystemName, ASystemWithoutReleaseFileIsLinuxWithItsKernelsRelease)
{
    const FakeReleaseFile missing = FakeReleaseFile::Missing();
    server.SetAnswer(LocalHttpServer::Page("<versions/>"));
    GlobalMethods::xUpdateChecker() = std::make_unique<PelmarUpdates>();
    GlobalMethods::ShowCheckForUpdates(false);
    ASSERT_TRUE(SpinUntil([&] { return server.RequestCount() == 1 && !GlobalMethods::xUpdateChecker()->IsConnected(); }, 10000));
    const QString update = QStringLiteral("http://127.0.0.1") + QString::fromLatin1(server.Requests()[0].PathAndQuery());
    const QString profile = BugReporter::GetSystemProfile(false);
    // The kernel's release differs between machines, so the version is compared with what
    // OperatingSystem reports while the name is a fixed text.
    EXPECT_EQ(QueryValue(update, QStringLiteral("sysplatform")), "Linux");
    EXPECT_EQ(QueryValue(update, QStringLiteral("sysversion")), OperatingSystem::KernelRelease());
    EXPECT_EQ(ProfileValue(profile, QStringLiteral("OS Name: ")), "Linux");
    EXPECT_EQ(ProfileValue(profile, QStringLiteral("OS Version: ")), OperatingSystem::KernelRelease());
}
