/*
 * Fills a private home folder on disk and returns an environment that leads a child process into
 * it. The test's own environment stays as it was, since the changes go into a copy.
 */
#include "support/ProgramEnvironment.h"

// The test main's list of memory that system libraries keep for the whole process.
extern "C" const char* __lsan_default_suppressions();

QProcessEnvironment PrivateProgramEnvironment(const TempDir& home, ProgramStart start)
{
    for (const char* sub : {"config", "data", "cache", "runtime", "state"})
        home.MakeFolder(sub);
    // On a First start the file is not written, so the program finds no completed setup in this
    // folder.
    if (start == ProgramStart::Returning)
        home.WriteFile("config/Pelmar Software/Tolvane/com.pelmar.tolvane.plist",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "<key>CompletedInitialSetup</key><true/>\n</dict>\n</plist>\n");
    std::filesystem::permissions(home.Path() / "runtime", std::filesystem::perms::owner_all);
    // Starting from the inherited variables keeps ones such as PATH; each insert below replaces an
    // inherited value of the same name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString path = QString::fromStdString(home.Path().string());
    env.insert(QStringLiteral("HOME"), path);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), path + QStringLiteral("/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The leak checker takes its suppressions from a file, so the list is written out and its path
    // passed on.
    const std::filesystem::path suppressions = home.WriteFile("lsan.supp", __lsan_default_suppressions());
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               QStringLiteral("suppressions=") + QString::fromStdString(suppressions.string()));
    return env;
}
