/*
 * Times two FolderItemExtension helpers, handing each result to DoNotOptimize so that the calls
 * are kept.
 */
#include "platform/FolderItemExtension.h"

#include <benchmark/benchmark.h>

// Renaming runs for every safe save and every file the editor names.
static void BM_FileNameWithNewExtension(benchmark::State& state)
{
    // Built outside the timed loop; the suffix adds 8 characters, so the arguments 16 and 300 give
    // names of 24 and 308.
    const QString name = QString(static_cast<qsizetype>(state.range(0)), QLatin1Char('n')) + QStringLiteral(".tar.xml");
    for (auto _ : state)
        benchmark::DoNotOptimize(FolderItemExtension::FileNameWithNewExtension(name, QStringLiteral(".dvx")));
}
BENCHMARK(BM_FileNameWithNewExtension)->Arg(16)->Arg(300);

// The start folder is made once, but the list of names is built, and timed, on every pass.
static void BM_SubFolderWalk(benchmark::State& state)
{
    const FolderItem start("/usr");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FolderItemExtension::GetSubFolderItem(start, {QStringLiteral("share"), QStringLiteral("doc"), QStringLiteral("x")}));
}
BENCHMARK(BM_SubFolderWalk);

BENCHMARK_MAIN();
