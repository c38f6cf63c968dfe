#include "files/XMLData.h"
#include "files/XMLExtension.h"
#include "files/XmlDocument.h"
#include "game/LevelSetFile.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <vector>
#include <pugixml.hpp>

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

// What the game's level reader does with a loaded set: each level's three texts found in one
// walk of its children; the enemies read where they lie, the layout as bytes shared with the
// document (a level keeps it), the note decoded into one buffer for all the notes.
qsizetype ReadLevels(const XMLData& set)
{
    constexpr std::array<const char*, 3> fields = {"enemies", "layout", "note"};
    qsizetype total = 0;
    QByteArray note;
    const QString levelName = QStringLiteral("level");
    for (const XmlNode& child : set.GetNode({}).Children()) {
        if (!child.IsElement() || !child.HasNameIgnoringCase(levelName))
            continue;
        const XMLData level(child);
        std::array<const char*, 3> texts;
        level.FindChildTexts(fields, texts);
        total += QByteArrayView(texts[0]).size();
        total += level.RawText(texts[1], {}).size();
        level.URLDecodedTextInto(texts[2], {}, false, note);
        total += note.size();
    }
    return total;
}

}  // namespace

// A level set of the given size written to a file of its own for one benchmark.
class LevelSetOnDisk {
public:
    explicit LevelSetOnDisk(int levels)
        : path_(QDir::temp().filePath(QStringLiteral("tolvane-bench-levels-%1.dvx").arg(levels)))
    {
        QFile out(path_);
        written_ = out.open(QIODevice::WriteOnly) && out.write(LevelSet(levels)) > 0;
    }
    ~LevelSetOnDisk() { QFile::remove(path_); }
    bool Written() const { return written_; }
    FolderItem File() const { return FolderItem::FromQString(path_); }
    QByteArray Path() const { return QFile::encodeName(path_); }

private:
    QString path_;
    bool written_ = false;
};

namespace {

constexpr unsigned kReaderOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;

// pugixml parsing the bytes, already in memory, with the reader's options.
bool ParseOnly(const QByteArray& bytes)
{
    pugi::xml_document document;
    return document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kReaderOptions);
}

// pugixml reading the file and parsing it, with the reader's options: its own file loader
// reads the whole file into a buffer of its own and parses inside it, as the program's reader
// does, so a load from the file is compared with the same work done the library's way.
bool ReadAndParse(const QByteArray& path)
{
    pugi::xml_document document;
    return document.load_file(path.constData(), kReaderOptions);
}

// Each timed load is followed by the floor's own work, pugixml alone on the same input, so
// that both see the same machine: other work on a shared machine slows down stretches of a
// run, and a floor timed apart from the loads would be measured in another stretch. The
// figure is the median load over the median floor. The floor takes what the load takes: the
// bytes in memory, or the path of the file the load reads.
class FloorBeside {
public:
    using Floor = bool (*)(const QByteArray&);
    FloorBeside(Floor floor, QByteArray input) : floor_(floor), input_(std::move(input)) {}

    // Called inside the timed loop, after each load; the floor's own work is not timed.
    void Load(benchmark::State& state, std::chrono::steady_clock::time_point loadStart)
    {
        const auto loadEnd = std::chrono::steady_clock::now();
        state.PauseTiming();
        const auto floorStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(floor_(input_));
        floors_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count());
        loads_.push_back(std::chrono::duration<double>(loadEnd - loadStart).count());
        state.ResumeTiming();
    }

    void Report(benchmark::State& state, const char* target)
    {
        state.counters["x_parse"] = Median(loads_) / Median(floors_);
        state.SetLabel(target);
    }

private:
    static double Median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
        return values[values.size() / 2];
    }

    Floor floor_;
    QByteArray input_;
    std::vector<double> loads_;
    std::vector<double> floors_;
};

}  // namespace

// For reference: pugixml alone parsing the bytes and reading each level's three texts (their
// lengths, as a reader that hands them on must know them), against the floor.
static void BM_PugixmlParseAndReadFields(benchmark::State& state)
{
    const QByteArray bytes = LevelSet(static_cast<int>(state.range(0)));
    FloorBeside floor(ParseOnly, bytes);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pugi::xml_document document;
        document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kReaderOptions);
        size_t total = 0;
        for (pugi::xml_node level : document.document_element().children("level"))
            for (const char* field : {"enemies", "layout", "note"})
                total += std::strlen(level.child(field).child_value());
        benchmark::DoNotOptimize(total);
        floor.Load(state, start);
    }
    floor.Report(state, "for reference: no target");
}
BENCHMARK(BM_PugixmlParseAndReadFields)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_PugixmlParseFloor(benchmark::State& state)
{
    const QByteArray bytes = LevelSet(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseOnly(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_PugixmlParseFloor)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor of the loads from a file: pugixml reading the file and parsing it.
static void BM_PugixmlReadAndParseFloor(benchmark::State& state)
{
    const LevelSetOnDisk set(static_cast<int>(state.range(0)));
    if (!set.Written() || !ReadAndParse(set.Path())) {
        state.SkipWithError("cannot write the level set, or pugixml cannot read it");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndParse(set.Path()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * set.File().Length());
}
BENCHMARK(BM_PugixmlReadAndParseFloor)->Arg(1000)->Unit(benchmark::kMillisecond);

// Loading and reading a 1,000-level set from its file through the typed reader, against
// pugixml reading and parsing the same file.
static void BM_LoadLevelSet(benchmark::State& state)
{
    const LevelSetOnDisk set(static_cast<int>(state.range(0)));
    if (!set.Written()) {
        state.SkipWithError("cannot write the level set");
        return;
    }
    const FolderItem file = set.File();
    if (!ReadAndParse(set.Path())) {
        state.SkipWithError("pugixml cannot read the level set");
        return;
    }
    FloorBeside floor(ReadAndParse, set.Path());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadLevels(XMLExtension::LoadXMLFile(file, false)));
        floor.Load(state, start);
    }
    floor.Report(state, "target: x_parse under 1.3");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * file.Length());
}
BENCHMARK(BM_LoadLevelSet)->Arg(1000)->Unit(benchmark::kMillisecond);

// What every new game does: the game's level-set loader, levels built and checked, against
// pugixml reading and parsing the same file.
static void BM_GameLoadsLevelSet(benchmark::State& state)
{
    const LevelSetOnDisk set(static_cast<int>(state.range(0)));
    if (!set.Written()) {
        state.SkipWithError("cannot write the level set");
        return;
    }
    const FolderItemRef file = set.File();
    if (!ReadAndParse(set.Path())) {
        state.SkipWithError("pugixml cannot read the level set");
        return;
    }
    FloorBeside floor(ReadAndParse, set.Path());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QList<DravelLevel> levels;
        if (!LevelSetFile::Load(file, levels)) {
            state.SkipWithError("the level set did not load");
            return;
        }
        benchmark::DoNotOptimize(levels);
        floor.Load(state, start);
    }
    floor.Report(state, "target: x_parse under 2");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * file->Length());
}
BENCHMARK(BM_GameLoadsLevelSet)->Arg(1000)->Unit(benchmark::kMillisecond);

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
