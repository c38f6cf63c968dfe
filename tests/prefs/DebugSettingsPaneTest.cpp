// The Debug page: five tabs, every check box writing its key the moment it changes, the proxy
// box switching the two proxy fields, the fields writing each keystroke, and the port field
// taking digits only.
#include "PreferencesFixture.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "controls/TextFieldUndo.h"
#include "platform/PreferenceBackend.h"
#include "prefs/ccDebugSettings.h"
#include "prefs/wndPreferences.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

using DebugPage = PreferencesFixture;

// Types the text character by character, also characters that have no key of their own.
void TypeText(QWidget* field, const QString& text)
{
    // Each character travels as the text of a key event with an unknown key code, so a character
    // such as an Arabic digit reaches the field unchanged. sendEvent delivers before it returns,
    // so the field's text can be checked right after the call.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &release);
    }
}

// One check box of the page together with the preference it must mirror; the tests walk the table
// of these instead of repeating themselves for each box.
struct BoxCase {
    const char* name;
    const Preference<bool>* option;
    // The index of the tab that has to be current before the box can be seen or clicked.
    int tab;
    // The box's top left corner in the pane's coordinates, so the offset of the tab page inside
    // the pane is included.
    QPoint place;
};
// The tab numbers follow the tab order that the first test checks. The box for saving for all
// users is not in the table, because its state is read through CorePreferences and not through a
// Preference<bool>; it has tests of its own.
const BoxCase kBoxes[] = {
    {"chkEnableLiveSearch", &Prefs::EnableLiveSearch, 0, {32, 47}},
    {"chkResolveFileLocationsExtensively", &Prefs::ResolveFileLocationsExtensively, 0, {32, 103}},
    {"chkCompletedInitialSetup", &Prefs::CompletedInitialSetup, 0, {32, 159}},
    {"chkAppStoreRateDontAskAgain", &Prefs::AppStoreRateDontAskAgain, 1, {32, 47}},
    {"chkAppStoreRateHasRated", &Prefs::AppStoreRateHasRated, 1, {32, 103}},
    {"chkWarnLargeXML", &Prefs::WarnLargeXML, 2, {32, 47}},
    {"chkSkipLargeXML", &Prefs::SkipLargeXML, 2, {32, 103}},
    {"chkShowUnsupportedWarning", &Prefs::ShowUnsupportedWarning, 2, {32, 159}},
    {"chkShowDebugMenu", &Prefs::ShowDebugMenu, 3, {32, 47}},
    {"chkUltraDebugMode", &Prefs::UltraDebugMode, 3, {32, 117}},
    {"chkWebNoticesCheckEnabled", &Prefs::WebNoticesCheckEnabled, 4, {32, 47}},
    {"chkEnableProxy", &Prefs::ProxyEnabled, 4, {32, 103}},
};

// Opens the Debug page with debugging already switched on. The base set-up has to run first, since
// switching it on writes to the preference store that the base loads.
class DebugPageOpen : public PreferencesFixture {
protected:
    void SetUp() override
    {
        PreferencesFixture::SetUp();
        // This stores ShowDebugMenu as true, so its check box starts out checked in these tests.
        SetDebugging(true);
    }
    ccDebugSettings* Open()
    {
        // Gives null when no window opened, which callers must check before going on. The pane
        // belongs to the window: after DeletePreferencesWindows both pointers are dead and Open
        // has to be called again.
        window = OpenPreferences();
        if (!window)
            return nullptr;
        window->ChangeTitle(wndPreferences::DebugPage, true);
        return &window->ccDebugSettings1();
    }
    wndPreferences* window = nullptr;
};

TEST_F(DebugPageOpen, FiveTabsWithTheirControlsWhereTheyBelong)
{
    ccDebugSettings* pane = Open();
    ASSERT_NE(pane, nullptr);
    QTabWidget* tabs = pane->tabAdvanced();
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), "General");
    EXPECT_EQ(tabs->tabText(1), "App Store");
    EXPECT_EQ(tabs->tabText(2), "Errors");
    EXPECT_EQ(tabs->tabText(3), "Debugging");
    EXPECT_EQ(tabs->tabText(4), "Web");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(pane->height(), 441);
    for (const BoxCase& c : kBoxes) {
        // A widget on a tab that is not current counts as hidden, so the tab is switched before
        // visibility is asked for.
        tabs->setCurrentIndex(c.tab);
        QCheckBox* box = pane->CheckBox(c.name);
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_TRUE(box->isVisible()) << c.name;
        EXPECT_EQ(box->mapTo(pane, QPoint(0, 0)), c.place) << c.name << " in the pane's coordinates";
    }
    tabs->setCurrentIndex(4);
    EXPECT_EQ(pane->txtProxyPort()->mapTo(pane, QPoint(0, 0)), QPoint(391, 167));
    EXPECT_EQ(pane->lblBigInfo(3)->text(), "Port:");
    EXPECT_EQ(pane->lblSmallInfo(14)->mapTo(pane, QPoint(0, 0)), QPoint(53, 127));
    EXPECT_FALSE(pane->CheckBox("chkEnableLiveSearch")->isVisible()) << "another tab's box is hidden";
}

TEST_F(DebugPageOpen, EveryCheckBoxWritesItsKeyAtOnce)
{
    ccDebugSettings* pane = Open();
    ASSERT_NE(pane, nullptr);
    for (const BoxCase& c : kBoxes) {
        pane->tabAdvanced()->setCurrentIndex(c.tab);
        QCheckBox* box = pane->CheckBox(c.name);
        ASSERT_NE(box, nullptr) << c.name;
        // The test works from whichever state the box starts in, because some of the preferences
        // are on by default or by the set-up and others are off.
        const bool before = box->isChecked();
        EXPECT_EQ(before, c.option->Read()) << c.name << " shows the stored value";
        Click(box);
        // If the click missed the box, the checks on the store below would say nothing, so the
        // test stops here.
        ASSERT_NE(box->isChecked(), before) << c.name;
        EXPECT_TRUE(IsStored(c.option->Key())) << c.name;
        EXPECT_EQ(c.option->Read(), !before) << c.name;
        // The second click checks the way back and leaves the preference at its starting value, so
        // a box later in the table meets the same settings as before.
        Click(box);
        EXPECT_EQ(c.option->Read(), before) << c.name;
    }
}

TEST_F(DebugPageOpen, TheStoredValuesAreShownWithoutWritingAnything)
{
    // Each value is turned away from its starting state, so a box that merely showed its default
    // would be caught. This also turns ShowDebugMenu off; Open still reaches the page because it
    // switches to it directly.
    for (const BoxCase& c : kBoxes)
        c.option->Write(!c.option->Read());
    Prefs::ProxyAddress.Write(QStringLiteral("proxy.example"));
    Prefs::ProxyPort.Write(QStringLiteral("3128"));
    // Taken after the writes above and before the window exists: a key that filling the page added
    // or changed would make the later comparison fail.
    const QByteArray before = UserFileBytes();
    ccDebugSettings* pane = Open();
    ASSERT_NE(pane, nullptr);
    for (const BoxCase& c : kBoxes)
        EXPECT_EQ(pane->CheckBox(c.name)->isChecked(), c.option->Read()) << c.name;
    EXPECT_TRUE(pane->chkEnableProxy()->isChecked());
    EXPECT_TRUE(pane->txtProxyAddress()->isEnabled()) << "the proxy fields follow the stored box";
    EXPECT_TRUE(pane->txtProxyPort()->isEnabled());
    EXPECT_EQ(pane->txtProxyAddress()->text(), "proxy.example");
    EXPECT_EQ(pane->txtProxyPort()->text(), "3128");
    EXPECT_EQ(UserFileBytes(), before);
    EXPECT_FALSE(pane->assigningValues);
    // LoadSettings has to put the flag back to what it found, not simply clear it; otherwise a
    // call made during a larger assignment would end that assignment's protection early.
    pane->assigningValues = true;
    pane->LoadSettings();
    EXPECT_TRUE(pane->assigningValues);
}

TEST_F(DebugPageOpen, TheProxyBoxSwitchesTheFieldsAndKeepsTheirTexts)
{
    ccDebugSettings* pane = Open();
    ASSERT_NE(pane, nullptr);
    pane->tabAdvanced()->setCurrentIndex(4);
    EXPECT_EQ(pane->txtProxyPort()->text(), "80") << "the default port";
    EXPECT_FALSE(pane->txtProxyAddress()->isEnabled());
    EXPECT_FALSE(pane->txtProxyPort()->isEnabled());
    // The 80 in the field is only shown; displaying a default must not store it.
    EXPECT_FALSE(IsStored(Prefs::ProxyPort.Key()));

    Click(pane->chkEnableProxy());
    EXPECT_TRUE(pane->txtProxyAddress()->isEnabled());
    EXPECT_TRUE(pane->txtProxyPort()->isEnabled());
    EXPECT_TRUE(Prefs::ProxyEnabled.Read());

    pane->txtProxyAddress()->setFocus();
    QTest::keyClicks(pane->txtProxyAddress(), "cache");
    EXPECT_EQ(Prefs::ProxyAddress.Read(), "cache");
    // With everything selected, one Backspace empties the field in a single change, with no
    // shorter number written in between.
    pane->txtProxyPort()->selectAll();
    QTest::keyClick(pane->txtProxyPort(), Qt::Key_Backspace);
    EXPECT_FALSE(IsStored(Prefs::ProxyPort.Key())) << "an empty field deletes the key";
    QStringList stored;
    for (const char* digit : {"8", "0", "8", "1"}) {
        QTest::keyClicks(pane->txtProxyPort(), digit);
        // Read as text after each digit, so the list shows the steps in between and not just the
        // final 8081.
        stored.append(CorePreferences::GetPrefsStrValue(Prefs::ProxyPort.Key()));
    }
    EXPECT_EQ(stored, QStringList({"8", "80", "808", "8081"})) << "every keystroke is written";

    Click(pane->chkEnableProxy());
    EXPECT_FALSE(pane->txtProxyAddress()->isEnabled());
    EXPECT_FALSE(pane->txtProxyPort()->isEnabled());
    EXPECT_EQ(pane->txtProxyPort()->text(), "8081");
    EXPECT_FALSE(Prefs::ProxyEnabled.Read());
    EXPECT_EQ(Prefs::ProxyAddress.Read(), "cache");
    // The same key read through the preference comes back as a number, while the field and the
    // store hold text.
    EXPECT_EQ(Prefs::ProxyPort.Read(), 8081);

    // The next window shows what was typed; with both fields emptied, the defaults again.
    DeletePreferencesWindows();
    // The old pane went with its window, so the pointer is fetched anew.
    pane = Open();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->txtProxyPort()->text(), "8081");
    Prefs::ProxyPort.Write(QString());
    Prefs::ProxyAddress.Write(QString());
    DeletePreferencesWindows();
    pane = Open();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->txtProxyPort()->text(), "80");
    EXPECT_EQ(pane->txtProxyAddress()->text(), "");
}

TEST_F(DebugPageOpen, ThePortFieldTakesUpToSixDigitsAndNothingElse)
{
    // Stored before the page opens, so the port field is enabled from the start; a disabled field
    // would ignore the keys.
    Prefs::ProxyEnabled.Write(true);
    ccDebugSettings* pane = Open();
    ASSERT_NE(pane, nullptr);
    pane->tabAdvanced()->setCurrentIndex(4);
    TextFieldUndo* port = pane->txtProxyPort();
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Characters are refused one by one: "8a0b" loses its letters and leaves 80, and the seventh
    // digit of "1234567" is dropped. The limit is on length and not on value, so 65536 and 999999
    // stay. The Arabic three is a digit in Unicode, yet only 0 to 9 are taken.
    const Case cases[] = {
        {"+80", "80"}, {"-1", "1"}, {"8a0b", "80"}, {" 81 ", "81"}, {"1234567", "123456"},
        {"999999", "999999"}, {"0", "0"}, {"٣", ""}, {"65536", "65536"},
    };
    for (const Case& c : cases) {
        // Clearing also removes the key. The case after "0" depends on this: its character is
        // refused, so nothing but the clearing can have deleted the stored 0.
        port->clear();
        port->setFocus();
        TypeText(port, QString::fromUtf8(c.typed));
        EXPECT_EQ(port->text(), c.shown) << c.typed;
        if (*c.shown)
            EXPECT_EQ(CorePreferences::GetPrefsStrValue(Prefs::ProxyPort.Key()), c.shown) << c.typed << ": as typed";
        else
            EXPECT_FALSE(IsStored(Prefs::ProxyPort.Key())) << c.typed << ": an empty field stores nothing";
    }
    // A pasted text that is not all digits is refused whole.
    port->clear();
    // The text goes in as one edit, so the dash costs the digits too; typed singly, the same
    // characters would have left 123.
    port->insert(QStringLiteral("12-3"));
    EXPECT_EQ(port->text(), "");
}

TEST_F(DebugPageOpen, SavingForAllUsersIsWrittenWhereTheStoreReadsIt)
{
    ccDebugSettings* pane = Open();
    ASSERT_NE(pane, nullptr);
    QCheckBox* box = pane->chkSavePreferencesForAllUsers();
    EXPECT_FALSE(box->isChecked());
    Click(box);
    EXPECT_TRUE(CorePreferences::GetSavePreferencesForAllUsers());
    // The file is read straight after the click without waiting for pending writes, so this
    // setting must be on disk by the time the click returns.
    QFile shared(folders->AllUsersFile());
    ASSERT_TRUE(shared.open(QIODevice::ReadOnly));
    EXPECT_TRUE(shared.readAll().contains("SavePreferencesForAllUsers"));
    EXPECT_EQ(CorePreferences::AccessMode(), 0) << "nothing changes while the program runs";
    DeletePreferencesWindows();
    pane = Open();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->chkSavePreferencesForAllUsers()->isChecked());
    Click(pane->chkSavePreferencesForAllUsers());
    EXPECT_FALSE(CorePreferences::GetSavePreferencesForAllUsers());
}

// Uses the plain fixture, because the store has to be loaded again from other folders before
// debugging is written to it.
TEST_F(DebugPage, ARefusedAllUsersWriteTellsTheUserAndUnchecksTheBox)
{
    TempDir blocked;
    blocked.WriteFile("file", "x");
    // A folder that cannot be made: its parent is a file.
    CorePreferences::Unload();
    // The folders are exchanged while no store is loaded. A path below a regular file cannot be
    // created even with full rights, so the write fails for whichever user runs the tests. The
    // user's own folder stays usable.
    PreferenceBackend::UseFolders(folders->UserFolder(), QString::fromStdString((blocked.Path() / "file" / "all").string()));
    CorePreferences::Load();
    SetDebugging(true);
    wndPreferences* window = OpenPreferences();
    ASSERT_NE(window, nullptr);
    window->ChangeTitle(wndPreferences::DebugPage, true);
    QCheckBox* box = window->ccDebugSettings1().chkSavePreferencesForAllUsers();
    Click(box);
    EXPECT_FALSE(box->isChecked());
    // Exactly one message: taking the check back from code must not count as a new change, which
    // would try to write and complain again.
    ASSERT_EQ(folders->Messages().size(), 1);
    EXPECT_TRUE(folders->Messages()[0].startsWith("The setting could not be saved for all users."));
    EXPECT_FALSE(CorePreferences::GetSavePreferencesForAllUsers());
}

}  // namespace
