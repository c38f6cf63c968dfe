#pragma once

#include "common/Preference.h"

// Every preference the program keeps, each declared once: the name it is stored under (never
// to change: it is what the users' preference files hold), the type it is read and written as,
// and its default. Everything reads and writes a preference through its declaration here.
namespace Prefs {

// The store's shared settings; CorePreferences::SetupGlobalDefaults registers their defaults.
inline constexpr Preference<bool> CheckUpdatesAtStartup{"CheckUpdatesAtStartup", true};
inline constexpr Preference<bool> WebNoticesCheckEnabled{"WebNoticesCheckEnabled", true};
inline constexpr Preference<bool> CompletedInitialSetup{"CompletedInitialSetup", false};
inline constexpr Preference<bool> ShowUnsupportedWarning{"ShowUnsupportedWarning", true};
// Debugging on: extra log lines, the Debug page of the preferences and the Debug menu.
inline constexpr Preference<bool> ShowDebugMenu{"ShowDebugMenu", false};
inline constexpr Preference<bool> EnableLiveSearch{"EnableLiveSearch", true};
// Written as the text of its field (stored as a string) and read as the number it begins with.
inline constexpr Preference<NumberText> ProxyPort{"ProxyPort", 80};
inline constexpr Preference<bool> WarnLargeXML{"WarnLargeXML", true};
// The remembered answer to the large-file question: do not load.
inline constexpr Preference<bool> SkipLargeXML{"SkipLargeXML", false};
inline constexpr Preference<bool> ResolveFileLocationsExtensively{"ResolveFileLocationsExtensively", false};
inline constexpr Preference<QString> SoftwareUpdateLastMsg{"SoftwareUpdateLastMsg", "Not checked."};

// Settings of the advanced pane without a default.
inline constexpr Preference<bool> UltraDebugMode{"UltraDebugMode"};
inline constexpr Preference<bool> AppStoreRateDontAskAgain{"AppStoreRateDontAskAgain"};
inline constexpr Preference<bool> AppStoreRateHasRated{"AppStoreRateHasRated"};
// Kept in the domain all users share, whichever domain the store uses
// (CorePreferences::GetSavePreferencesForAllUsers).
inline constexpr Preference<bool> SavePreferencesForAllUsers{"SavePreferencesForAllUsers"};
inline constexpr Preference<bool> ProxyEnabled{"ProxyEnabled"};
inline constexpr Preference<QString> ProxyAddress{"ProxyAddress"};

// The update check and web notices.
// When the last update check ran, in seconds (DateSeconds::TotalSeconds).
inline constexpr Preference<double> SoftwareUpdateLastCheck{"SoftwareUpdateLastCheck"};
inline constexpr Preference<QString> SoftwareUpdateIgnoreVersion{"SoftwareUpdateIgnoreVersion"};
// Notice numbers joined by ",".
inline constexpr Preference<QString> WebNoticesAcknowledged{"WebNoticesAcknowledged"};
inline constexpr Preference<QString> WebNoticesIgnored{"WebNoticesIgnored"};

// The program's short version at the last quit.
inline constexpr Preference<QString> LastVersion{"LastVersion"};

// The game's settings; LocalPreferences::SetupLocalDefaults registers their defaults.
inline constexpr Preference<bool> MusicEnabled{"MusicEnabled", true};
inline constexpr Preference<bool> SoundEffectsEnabled{"SoundEffectsEnabled", true};
// The percentage of a level's houses that must get a present for the level to pass.
inline constexpr Preference<double> ScoreGoal{"ScoreGoal", 60};
// Which of the two drop-zone rings the sleigh shows.
inline constexpr Preference<bool> MilitaryDropZone{"MilitaryDropZone"};
// The high-score table (LocalPreferences).
inline constexpr Preference<QList<QVariantMap>> HighScores{"HighScores"};

// The folders the open and save panels last went to: for level sets, and for any other file.
inline constexpr Preference<QString> LastLevelSetFolder{"LastLevelSetFolder"};
inline constexpr Preference<QString> LastFileFolder{"LastFileFolder"};

// Saved-window records.
inline constexpr Preference<WindowPrefs> WindowPreferences{"WindowPreferences"};
inline constexpr Preference<WindowPrefs> WindowEditor{"WindowEditor"};

}  // namespace Prefs
