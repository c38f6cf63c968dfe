/*
 * Builds the setup window for the tests and puts a recorder in place of the platform's address
 * opener. Preferences are loaded before a window can be built, and their writes are finished
 * before the file is read back.
 */
#include "SetupFixture.h"

#include "common/CorePreferences.h"
#include "platform/PlatformServices.h"
#include "platform/PropertyListFile.h"
#include "platform/UrlOpener.h"
#include "support/ChangeServices.h"

#include <QTest>
#include <QWidget>

SetupFixture::SetupFixture()
{
    CorePreferences::Load();
    ChangeServices<PlatformServices>([&](auto& services) {
        services.OpenUrl = [this](const QString& url) {
            openedAddresses.append(url);
            return true;
        };
    });
}

SetupFixture::~SetupFixture()
{
    // The window goes first, while the recorder is still in place. The recorder captures this
    // fixture, so it has to be removed before the fixture's members are gone.
    window.reset();
    ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
}

wndInitialSetup& SetupFixture::Build(bool configure)
{
    // A second call in the same test destroys the earlier window, so references to that one must
    // no longer be used.
    window = std::make_unique<wndInitialSetup>();
    window->Constructor();
    if (configure)
        window->ConfigureControls();
    return *window;
}

void SetupFixture::ShowWindow()
{
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

QString SetupFixture::Stored(const QString& key) const
{
    // Without this, a change still waiting to be written would be missing from the file.
    CorePreferences::FinishWrites();
    const PropertyListFile::ReadResult stored = PropertyListFile::Read(prefs.UserFile());
    if (stored.status != PropertyListFile::ReadResult::Status::Read)
        return QString();
    const PropertyListValue value = stored.parsed.value.ValueFor(key);
    if (value.IsNil())
        return QString();
    // Whatever lacks "true" in its XML is reported as "false", so this suits boolean keys only.
    return value.XML().contains("true") ? QStringLiteral("true") : QStringLiteral("false");
}

QRect PlaceInWindow(const QWidget* control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}
