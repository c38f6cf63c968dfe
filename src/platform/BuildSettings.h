#pragma once

#include <QString>

// Fixed facts about this build of the program.
namespace BuildSettings {

// The program's identifier: names its preference domain and its per-user data folder.
inline constexpr const char* kBundleIdentifier = "com.pelmar.tolvane";
inline constexpr const char* kProductName = "Tolvane";
inline constexpr const char* kMakerName = "Pelmar Software";

// The program's version as the about box and the update check give it ("1.0.0").
QString ShortVersion();

// The maker's web server, without a trailing "/": the build's setting, or the environment
// variable TOLVANE_SERVER_URL when it is set (tests point it at a local server).
QString ServerBaseUrl();

// The product's support page on the maker's web server (the Help menu and the setup assistant).
QString SupportPageUrl();

}  // namespace BuildSettings
