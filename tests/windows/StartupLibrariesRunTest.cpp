// The libraries the real program maps, on a display of its own. Of Qt's image plugins the title
// window loads the one its title picture is read with, not every plugin Qt has. Qt's OpenGL
// libraries and GLU are linked by the GL module alone, which only a GL context on a widget or
// off screen, or GLU's calls, open: the title window loads none of them, and neither does a
// game, whose canvas draws through the GL context of its own window. A copy of the program
// without its modules plays as well.
#include "ProgramOnDisplay.h"

#include "support/ProgramCopy.h"
#include "support/TempDir.h"
#include "windows/StageGeometry.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>

using StageGeometry::TitleButton;

namespace {

using StartupLibrariesRun = ProgramOnDisplayTest;

// The files the process has mapped, one a line as the system lists them.
QString MappedFiles(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

// The libraries only the GL module links.
const char* const kGlLibraries[] = {"libQt6OpenGL.so", "libQt6OpenGLWidgets.so", "libGLU.so"};

// The image plugins among the mapped files, by file name.
QStringList ImagePlugins(const QString& maps)
{
    static const QRegularExpression plugin(QStringLiteral("/imageformats/([^/\\s]+\\.so)"));
    QStringList plugins;
    for (QRegularExpressionMatchIterator it = plugin.globalMatch(maps); it.hasNext();)
        if (const QString name = it.next().captured(1); !plugins.contains(name))
            plugins.append(name);
    return plugins;
}

void StartAGame(const PrivateDisplay& display)
{
    display.Click(StageGeometry::TitleButtonRectInWindow(TitleButton::StartGame, kTestScreen).center());
}

}  // namespace

TEST_F(StartupLibrariesRun, TheTitleWindowLoadsOnlyTheImagePluginItsTitlePictureIsReadWith)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    // The menu bar's extension arrows are made with the menu bar; its menus open later.
    EXPECT_EQ(ImagePlugins(MappedFiles(program.Pid())), QStringList{QStringLiteral("libqjpeg.so")});
}

TEST_F(StartupLibrariesRun, NeitherTheTitleWindowNorAGameLoadsQtsOpenGLLibraries)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    const QString atStart = MappedFiles(program.Pid());
    ASSERT_TRUE(atStart.contains(QLatin1String("libQt6Widgets"))) << "the program's maps are readable";
    for (const char* library : kGlLibraries)
        EXPECT_FALSE(atStart.contains(QLatin1String(library))) << library;
    EXPECT_FALSE(atStart.contains(QLatin1String("libtolvane_gl")));

    // The game draws through the GL context of its own window, which Qt's GUI library makes.
    StartAGame(display);
    ASSERT_TRUE(WaitUntil([&] { return FullScreenWindows(display).size() == 2; }, 15000))
        << program.Errors().toStdString();
    ASSERT_TRUE(WaitForBanner(display)) << "the first level's title is drawn";
    const QString inGame = MappedFiles(program.Pid());
    ASSERT_TRUE(inGame.contains(QLatin1String("libGLX"))) << "the game has its GL context";
    for (const char* library : kGlLibraries)
        EXPECT_FALSE(inGame.contains(QLatin1String(library))) << library;
    EXPECT_FALSE(inGame.contains(QLatin1String("libtolvane_gl")));
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
}

// A copy of the program without its modules starts, shows its title window and draws a game.
TEST_F(StartupLibrariesRun, WithoutItsModulesTheProgramShowsItsTitleWindowAndDrawsAGame)
{
    TempDir bundleFolder;
    const std::filesystem::path bundle = bundleFolder.Path() / "Tolvane";
    const std::filesystem::path executable = PlaceProgramIn(bundle);
    std::filesystem::create_directory_symlink(TOLVANE_SOURCE_DIR "/resources", bundle / "Resources");
    ASSERT_FALSE(std::filesystem::exists(bundle / "lib" / "tolvane" / "libtolvane_gl.so"));
    program.UseExecutable(QString::fromStdString(executable.string()));
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();

    StartAGame(display);
    ASSERT_TRUE(WaitUntil([&] { return FullScreenWindows(display).size() == 2; }, 15000))
        << program.Errors().toStdString();
    EXPECT_TRUE(WaitForBanner(display)) << "the first level's title is drawn";
    EXPECT_TRUE(program.Running()) << program.Errors().toStdString();
    EXPECT_FALSE(program.Errors().contains(QLatin1String("OpenGL cannot draw"))) << program.Errors().toStdString();
}
