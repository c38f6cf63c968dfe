#pragma once
// The preferences window on the test display, as the program opens it: a private preference
// store with its defaults, the window made through the opener behind Edit > Preferences....
// Every preferences window goes at the end, without being closed (closing writes its record).

#include "app/PreferenceTestSupport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

class QWidget;
class wndPreferences;

class PreferencesFixture : public ::testing::Test {
public:
    // The open preferences windows, front first.
    static QList<wndPreferences*> OpenPreferencesWindows();
    // Opens the preferences as the menu item does and waits until the window shows.
    static wndPreferences* OpenPreferences();
    static void DeletePreferencesWindows();
    // Whether the preference store holds a value under the key (defaults do not count).
    static bool IsStored(const QString& key);
    // Clicks a control in its middle, as the user does.
    static void Click(QWidget* control);

protected:
    void SetUp() override;
    void TearDown() override;
    void SetDebugging(bool on);
    // The user's preference file once the writes set so far are done (empty when there is none).
    QByteArray UserFileBytes() const;

    std::unique_ptr<PreferenceFolders> folders;
};
