#include "ScratchProject.h"

#include <gtest/gtest.h>

namespace {

const QString kGameRuns = QStringLiteral("the game runs, version ");

// The scripts were given a project whose build fails: each ends with a failure and the
// compiler's message, and neither the game nor the tests start.
void ExpectFailedBuild(const ScratchProject::Run& run, const char* script)
{
    EXPECT_NE(run.status, 0) << script << ":\n" << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String(kCompileErrorText))) << script << ":\n" << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(kGameRuns)) << script << " started a game:\n" << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QLatin1String(kTestRunText))) << script << " ran tests:\n" << run.output.toStdString();
}

TEST(BuildScripts, AFailedFirstBuildEndsEveryScriptWithTheCompilersMessage)
{
    ScratchProject project;
    ASSERT_TRUE(project.Ready());
    project.WriteGame(1, false);
    for (const char* script : {"setup.sh", "run.sh", "test.sh"})
        ExpectFailedBuild(project.RunScript(QLatin1String(script)), script);
}

// A build folder left from an earlier build holds the old game and tests: a failed build must
// not start them.
TEST(BuildScripts, AFailedBuildInAKeptFolderStartsNeitherTheOldGameNorTheOldTests)
{
    ScratchProject project;
    ASSERT_TRUE(project.Ready());
    const ScratchProject::Run first = project.RunScript(QStringLiteral("test.sh"));
    ASSERT_EQ(first.status, 0) << first.output.toStdString();
    project.WriteGame(2, false);
    for (const char* script : {"run.sh", "test.sh"})
        ExpectFailedBuild(project.RunScript(QLatin1String(script)), script);
}

TEST(BuildScripts, AGoodBuildIsQuietAndStartsTheNewGame)
{
    ScratchProject project;
    ASSERT_TRUE(project.Ready());
    const ScratchProject::Run tests = project.RunScript(QStringLiteral("test.sh"));
    EXPECT_EQ(tests.status, 0);
    EXPECT_EQ(tests.output.trimmed(), QLatin1String(kTestRunText)) << tests.output.toStdString();
    project.WriteGame(2);
    const ScratchProject::Run game = project.RunScript(QStringLiteral("run.sh"));
    EXPECT_EQ(game.status, 0);
    EXPECT_EQ(game.output.trimmed(), kGameRuns + QLatin1Char('2')) << game.output.toStdString();
}

// Starting the game builds the game alone: what only the tests need neither delays it nor
// stops it.
TEST(BuildScripts, RunBuildsTheGameAloneAndTestBuildsEverything)
{
    ScratchProject project;
    ASSERT_TRUE(project.Ready());
    project.WriteTestProgram(false);
    const ScratchProject::Run game = project.RunScript(QStringLiteral("run.sh"));
    EXPECT_EQ(game.status, 0) << game.output.toStdString();
    EXPECT_EQ(game.output.trimmed(), kGameRuns + QLatin1Char('1')) << game.output.toStdString();
    ExpectFailedBuild(project.RunScript(QStringLiteral("test.sh")), "test.sh");
}

}  // namespace
