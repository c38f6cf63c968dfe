// Which stored proxy settings make a proxy for the program's requests.
#include "app/PreferenceTestSupport.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "common/ProxyPreference.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyPreference, OnlyAUsablePortMakesAProxy)
{
    struct Case {
        double port;
        bool usable;
    };
    // Both ends of the range, 1 and 65535, are tested with their outer neighbours 0 and 65536. The
    // value 80.5 must fail as a double; cut to a whole number first, it would pass as 80.
    const Case cases[] = {{1, true},     {80, true},     {65535, true}, {0, false},
                          {65536, false}, {999999, false}, {-1, false},  {80.5, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ProxyPreference::IsUsablePort(c.port), c.usable) << c.port;
}

TEST(ProxyPreference, TheStoredSettingsAsTheWindowLeavesThem)
{
    // The folders are made before the store is loaded and, being a local of the test, outlast the
    // Unload at its end.
    PreferenceFolders folders;
    CorePreferences::Load();
    struct Case {
        bool enabled;
        const char* address;
        const char* port;  // nullptr: never written (the default, 80)
        bool proxy;
        int usedPort;
    };
    const Case cases[] = {
        {true, "cache.local", "3128", true, 3128},
        {true, "cache.local", nullptr, true, 80},
        {false, "cache.local", "3128", false, 0},
        {true, "", "3128", false, 0},
        {true, "cache.local", "0", false, 0},
        {true, "cache.local", "70000", false, 0},
        {true, "cache.local", "999999", false, 0},
    };
    // All rounds share one store, so each writes all three settings and none is left over from the
    // round before.
    for (const Case& c : cases) {
        Prefs::ProxyEnabled.Write(c.enabled);
        Prefs::ProxyAddress.Write(QString::fromLatin1(c.address));
        // A null string stands for a port that was never written: the second case then gets port
        // 80, where "0" gives no proxy at all.
        Prefs::ProxyPort.Write(c.port ? QString::fromLatin1(c.port) : QString());
        const std::optional<ProxyPreference::Proxy> proxy = ProxyPreference::Configured();
        ASSERT_EQ(proxy.has_value(), c.proxy) << c.address << ":" << (c.port ? c.port : "default");
        if (proxy) {
            EXPECT_EQ(proxy->Address, c.address);
            EXPECT_EQ(proxy->Port, c.usedPort);
        }
    }
    CorePreferences::Unload();
}

}  // namespace
