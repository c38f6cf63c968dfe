#pragma once

#include "app/PreferenceTestSupport.h"
#include "setup/wndInitialSetup.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class QWidget;

// A setup assistant built and configured as start-up does, on a private preference store, with
// the addresses it opens recorded instead of reaching a browser.
class SetupFixture : public ::testing::Test {
protected:
    SetupFixture();
    ~SetupFixture() override;

    // Builds the window (hidden) and, unless told not to, configures it.
    wndInitialSetup& Build(bool configure = true);
    // Shows the built window and waits until it is on the screen.
    void ShowWindow();

    // What the store holds for a key in the user's file: "true", "false" or "" for nothing.
    QString Stored(const QString& key) const;

    PreferenceFolders prefs;
    std::unique_ptr<wndInitialSetup> window;
    QStringList openedAddresses;
};

// A control's place in the window's content coordinates.
QRect PlaceInWindow(const QWidget* control);
