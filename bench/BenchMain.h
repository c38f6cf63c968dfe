#pragma once
// The steps every benchmark program's main shares around its own set-up.
#include "platform/FolderItemExtension.h"
#include "platform/FolderItem.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace BenchMain {

// The build tree is laid out like the bundle: bin/ beside Resources/.
inline void UseBuildTreeAsBundle()
{
    FolderItemExtension::SetBundleFolder(FolderItem(QCoreApplication::applicationDirPath().toStdString()).Parent());
}

// Runs the benchmarks named on the command line; 1 for an argument it does not know.
inline int RunBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace BenchMain
