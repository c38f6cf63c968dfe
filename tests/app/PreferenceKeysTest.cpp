// The program's preference declarations against the files earlier versions wrote: the names
// they are stored under, the types those files hold, and the defaults of a fresh store.
#include "PreferenceTestSupport.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/PreferenceBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The names are what users' files hold: spelled out here, apart from the declarations, so that
// renaming a declaration's stored name fails.
TEST(PreferenceKeys, EveryPreferenceKeepsTheNameItIsStoredUnder)
{
    const std::pair<const char*, const char*> names[] = {
        {Prefs::CheckUpdatesAtStartup.Name(), "CheckUpdatesAtStartup"},
        {Prefs::WebNoticesCheckEnabled.Name(), "WebNoticesCheckEnabled"},
        {Prefs::CompletedInitialSetup.Name(), "CompletedInitialSetup"},
        {Prefs::ShowUnsupportedWarning.Name(), "ShowUnsupportedWarning"},
        {Prefs::ShowDebugMenu.Name(), "ShowDebugMenu"},
        {Prefs::EnableLiveSearch.Name(), "EnableLiveSearch"},
        {Prefs::ProxyPort.Name(), "ProxyPort"},
        {Prefs::WarnLargeXML.Name(), "WarnLargeXML"},
        {Prefs::SkipLargeXML.Name(), "SkipLargeXML"},
        {Prefs::ResolveFileLocationsExtensively.Name(), "ResolveFileLocationsExtensively"},
        {Prefs::SoftwareUpdateLastMsg.Name(), "SoftwareUpdateLastMsg"},
        {Prefs::UltraDebugMode.Name(), "UltraDebugMode"},
        {Prefs::AppStoreRateDontAskAgain.Name(), "AppStoreRateDontAskAgain"},
        {Prefs::AppStoreRateHasRated.Name(), "AppStoreRateHasRated"},
        {Prefs::SavePreferencesForAllUsers.Name(), "SavePreferencesForAllUsers"},
        {Prefs::ProxyEnabled.Name(), "ProxyEnabled"},
        {Prefs::ProxyAddress.Name(), "ProxyAddress"},
        {Prefs::SoftwareUpdateLastCheck.Name(), "SoftwareUpdateLastCheck"},
        {Prefs::SoftwareUpdateIgnoreVersion.Name(), "SoftwareUpdateIgnoreVersion"},
        {Prefs::WebNoticesAcknowledged.Name(), "WebNoticesAcknowledged"},
        {Prefs::WebNoticesIgnored.Name(), "WebNoticesIgnored"},
        {Prefs::LastVersion.Name(), "LastVersion"},
        {Prefs::MusicEnabled.Name(), "MusicEnabled"},
        {Prefs::SoundEffectsEnabled.Name(), "SoundEffectsEnabled"},
        {Prefs::ScoreGoal.Name(), "ScoreGoal"},
        {Prefs::MilitaryDropZone.Name(), "MilitaryDropZone"},
        {Prefs::HighScores.Name(), "HighScores"},
        {Prefs::LastLevelSetFolder.Name(), "LastLevelSetFolder"},
        {Prefs::LastFileFolder.Name(), "LastFileFolder"},
        {Prefs::WindowPreferences.Name(), "WindowPreferences"},
        {Prefs::WindowEditor.Name(), "WindowEditor"},
    };
    for (const auto& [declared, stored] : names)
        EXPECT_EQ(std::string(declared), std::string(stored));
}

// A fresh store answers each declaration's default, and one without a default False.
TEST(PreferenceKeys, AFreshStoreAnswersTheDeclaredDefaults)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    const Preference<bool>* flags[] = {
        &Prefs::CheckUpdatesAtStartup, &Prefs::WebNoticesCheckEnabled, &Prefs::CompletedInitialSetup,
        &Prefs::ShowUnsupportedWarning, &Prefs::ShowDebugMenu, &Prefs::EnableLiveSearch, &Prefs::WarnLargeXML,
        &Prefs::SkipLargeXML, &Prefs::ResolveFileLocationsExtensively, &Prefs::UltraDebugMode,
        &Prefs::AppStoreRateDontAskAgain, &Prefs::AppStoreRateHasRated, &Prefs::ProxyEnabled, &Prefs::MusicEnabled,
        &Prefs::SoundEffectsEnabled, &Prefs::MilitaryDropZone};
    for (const Preference<bool>* flag : flags)
        EXPECT_EQ(flag->Read(), flag->HasDefault() && flag->DeclaredDefault()) << flag->Name();
    EXPECT_EQ(Prefs::ScoreGoal.Read(), 60.0);
    EXPECT_EQ(Prefs::ScoreGoal.Read(), Prefs::ScoreGoal.DeclaredDefault());
    EXPECT_EQ(Prefs::ProxyPort.Read(), 80.0);
    EXPECT_EQ(Prefs::SoftwareUpdateLastMsg.Read(), "Not checked.");
    EXPECT_EQ(Prefs::ProxyAddress.Read(), "");
    EXPECT_EQ(Prefs::SoftwareUpdateLastCheck.Read(), 0.0);
    EXPECT_TRUE(Prefs::HighScores.Read().isEmpty());
    EXPECT_EQ(Prefs::WindowEditor.Read().ToolbarViewSize, 1);
}

// The goal is written as a real by the slider; a file holding it as an integer or as a text (a
// default written out, or another writer) reads the same. The port is written as the text of
// its field and read as a number whatever a file holds.
TEST(PreferenceKeys, NumbersReadTheSameWhateverTypeTheFileHoldsThem)
{
    const struct {
        const char* stored;
        double goal;
        double port;
    } cases[] = {
        {"<key>ScoreGoal</key><real>70</real><key>ProxyPort</key><string>8080</string>", 70, 8080},
        {"<key>ScoreGoal</key><integer>45</integer><key>ProxyPort</key><integer>3128</integer>", 45, 3128},
        {"<key>ScoreGoal</key><string>85</string><key>ProxyPort</key><real>8000</real>", 85, 8000},
        {"<key>ScoreGoal</key><real>75.5</real><key>ProxyPort</key><string>81x</string>", 75.5, 81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        PreferenceFolders folders;
        folders.WriteUserFile(PreferenceFolders::PlistWith(c.stored));
        CorePreferences::Load();
        EXPECT_EQ(Prefs::ScoreGoal.Read(), c.goal);
        EXPECT_EQ(Prefs::ProxyPort.Read(), c.port);
    }
}

TEST(PreferenceKeys, WritesStoreTheTypesEarlierVersionsStored)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    Prefs::ScoreGoal.Write(90);
    Prefs::ProxyPort.Write(QStringLiteral("8080"));
    Prefs::MusicEnabled.Write(false);
    Prefs::SoftwareUpdateIgnoreVersion.Write(QStringLiteral("2.0"));
    Prefs::SoftwareUpdateLastCheck.Write(3.5e9);
    CorePreferences::FinishWrites();
    PreferenceBackend reader(folders.UserFolder(), folders.AllUsersFolder());
    const auto stored = [&reader](const char* name) {
        return reader.CopyValue(QString::fromLatin1(name), PreferenceBackend::Domain::CurrentUser);
    };
    EXPECT_EQ(stored("ScoreGoal"), PropertyListValue::FromReal(90));
    EXPECT_EQ(stored("ProxyPort"), PropertyListValue::FromString("8080"));
    EXPECT_EQ(stored("MusicEnabled"), PropertyListValue::FromBoolean(false));
    EXPECT_EQ(stored("SoftwareUpdateIgnoreVersion"), PropertyListValue::FromString("2.0"));
    EXPECT_EQ(stored("SoftwareUpdateLastCheck"), PropertyListValue::FromReal(3.5e9));
    // An empty text removes its key, as it did.
    Prefs::SoftwareUpdateIgnoreVersion.Write(QString());
    Prefs::ProxyPort.Write(QString());
    CorePreferences::FinishWrites();
    PreferenceBackend again(folders.UserFolder(), folders.AllUsersFolder());
    EXPECT_TRUE(again.CopyValue("SoftwareUpdateIgnoreVersion", PreferenceBackend::Domain::CurrentUser).IsNil());
    EXPECT_TRUE(again.CopyValue("ProxyPort", PreferenceBackend::Domain::CurrentUser).IsNil());
    EXPECT_EQ(Prefs::ProxyPort.Read(), 80.0);
}

}  // namespace
