#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "files/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// A level set of the given number of levels, each with a note, an enemy count and a
// 12 x 100 grid, as the editor writes it.
QByteArray LevelSet(int levels)
{
    XmlDocument document;
    XmlNode root = document.AppendElement("levels");
    const QByteArray row = "TTH|-SSVX31S";
    for (int i = 0; i < levels; ++i) {
        XmlNode level = root.AppendElement("level");
        XMLExtension::SetString(level, "note", "Level " + QByteArray::number(i) + ": snow & ice", true);
        XMLExtension::SetString(level, "enemies", QByteArray::number(i % 40), false);
        XMLExtension::SetString(level, "layout", row.repeated(100), false);
    }
    return document.ToXmlText();
}

// What the game's level reader does with a loaded set.
qsizetype ReadLevels(const XMLData& set)
{
    qsizetype total = 0;
    for (XmlNode child = set.GetNode({}).FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.Name() != "level")
            continue;
        const XMLData level(child);
        total += level.GetRawString(QStringLiteral("enemies"), {}).size();
        total += level.GetRawString(QStringLiteral("layout"), {}).size();
        total += level.GetURLDecodedString(QStringLiteral("note"), {}, false).size();
    }
    return total;
}

}  // namespace

// Loading and reading a 1,000-level set from its file, as the game does at every new game.
static void BM_LoadLevelSet(benchmark::State& state)
{
    const QString path = QDir::temp().filePath(QStringLiteral("tolvane-bench-levels.dvx"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the level set");
            return;
        }
        out.write(LevelSet(static_cast<int>(state.range(0))));
    }
    const FolderItem file = FolderItem::FromQString(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadLevels(XMLExtension::LoadXMLFile(file, false)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * file.Length());
    QFile::remove(path);
}
BENCHMARK(BM_LoadLevelSet)->Arg(1000)->Unit(benchmark::kMillisecond);

// The update feed and the web notices arrive as texts.
static void BM_LoadXMLStr(benchmark::State& state)
{
    const QByteArray feed = "<tolvane><version>1.2.0</version><minimumSystemVersion>10.6</minimumSystemVersion>"
                            "<releasenotes>https://example.invalid/notes</releasenotes></tolvane>";
    for (auto _ : state)
        benchmark::DoNotOptimize(XMLExtension::LoadXMLStr(feed, false).GetRawString(QStringLiteral("version"), {}));
}
BENCHMARK(BM_LoadXMLStr);

BENCHMARK_MAIN();
