/*
 * Gives each test a preference store in private folders and a way to open, click and remove real
 * preferences windows. SetUp loads the store and installs the window maker that OpenPreferences
 * relies on; TearDown undoes this in reverse, windows first. The static helpers also serve tests
 * built on other fixtures, which must then do the installing and removing themselves.
 */
#include "PreferencesFixture.h"

#include "animation/AKCore.h"
#include "app/Wiring.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "dialogs/UpdateCheckStarter.h"
#include "dialogs/WindowOpeners.h"
#include "dialogs/WindowServices.h"
#include "platform/PropertyListValue.h"
#include "platform/WindowList.h"
#include "prefs/wndPreferences.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QTest>

void PreferencesFixture::SetUp()
{
    // The folders come first, because loading reads from them.
    folders = std::make_unique<PreferenceFolders>();
    CorePreferences::Load();
    ChangeServices<WindowServices>([](auto& services) { services.MakePreferencesWindow = &wndPreferences::Make; });
}

void PreferencesFixture::TearDown()
{
    // The windows go while the store they use is still loaded, and the folders go last, after the
    // store is unloaded.
    DeletePreferencesWindows();
    Wiring::ResetForTests();
    AKCore::Release();
    CorePreferences::Unload();
    folders.reset();
}

void PreferencesFixture::SetDebugging(bool on)
{
    Prefs::ShowDebugMenu.Write(on);
}

QList<wndPreferences*> PreferencesFixture::OpenPreferencesWindows()
{
    QList<wndPreferences*> found;
    for (QWidget* window : WindowList::OpenWindows())
        if (auto* prefs = qobject_cast<wndPreferences*>(window))
            found.append(prefs);
    return found;
}

wndPreferences* PreferencesFixture::OpenPreferences()
{
    GlobalMethods::ShowPreferencesWindow(false);
    const QList<wndPreferences*> open = OpenPreferencesWindows();
    if (open.isEmpty())
        return nullptr;
    // A window that is not exposed in time fails the test but is still returned.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(open.first()));
    return open.first();
}

void PreferencesFixture::DeletePreferencesWindows()
{
    // Deleting one window may take another with it; its QPointer then turns null, and deleting
    // null does nothing. Hidden windows are found too, since all top-level widgets are searched.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<wndPreferences*>(window))
            windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    // Objects waiting for deleteLater go now, so they do not reach into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool PreferencesFixture::IsStored(const QString& key)
{
    return !CorePreferences::GetPrefsStoredValue(key).IsNil();
}

void PreferencesFixture::Click(QWidget* control)
{
    // A check box takes clicks on its box and caption only, at its left.
    const QPoint at = qobject_cast<QCheckBox*>(control) ? QPoint(8, control->height() / 2) : control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
}

QByteArray PreferencesFixture::UserFileBytes() const
{
    // Writes may still be pending, and the file would then show an older state.
    CorePreferences::FinishWrites();
    QFile file(folders->UserFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
