#include "ServerTest.h"

#include "UpdateTestSupport.h"
#include "common/CorePreferences.h"
#include "update/UpdateChecks.h"

void ServerTest::SetUp()
{
    CorePreferences::Load();
    qputenv("TOLVANE_SERVER_URL", server.BaseUrl().toLatin1());
}

void ServerTest::TearDown()
{
    for (QWidget* window : WindowList::OpenWindows())
        window->close();
    Spin(50);
    GlobalMethods::ReleaseUpdateMachinery();
    // Back to the closed port every test program starts with.
    qputenv("TOLVANE_SERVER_URL", "http://127.0.0.1:9");
}
