// The collider's answers on every offset of its benchmark shapes, replayed against a record.
//
// Each section moves one pair of colliders through a list of poses, as the game moves its
// sprites, and asks at each pose both ways round; the answers are compared with
// fixtures/collider-answers.txt. Whole, half and quarter pixel offsets cover the row rule
// (rows within half a pixel) and the run rule (runs that only share an end column do not
// overlap); turned poses, poses that creep by less than the collider's smallest move and far-off
// coordinates cover the paths where the collider's stored runs and its pose part.
//
// To write the record anew, run the program with TOLVANE_RECORD_COLLIDER_ANSWERS=1.
#include "ColliderShapes.h"
#include "sprites/private_sprite_collider.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const QString kRecordFile = QStringLiteral(TOLVANE_SOURCE_DIR "/tests/sprites/fixtures/collider-answers.txt");

struct Pose {
    float x, y, angle;
};
struct PosePair {
    Pose a, b;
};

struct Section {
    std::string name;
    PicturePtr (*a)();
    PicturePtr (*b)();
    std::vector<PosePair> poses;
};

// B offset from A over a grid, y outer and x inner, at each of the given turns in turn.
std::vector<PosePair> Grid(Pose base, double xFrom, double xTo, double yFrom, double yTo, double step,
                           const std::vector<std::pair<float, float>>& turns = {{0.0f, 0.0f}})
{
    std::vector<PosePair> poses;
    const int columns = int((xTo - xFrom) / step + 0.5);
    const int rows = int((yTo - yFrom) / step + 0.5);
    for (const auto& [aAngle, bAngle] : turns) {
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= columns; ++i) {
                const Pose a{base.x, base.y, aAngle};
                const Pose b{float(base.x + xFrom + i * step), float(base.y + yFrom + j * step), bAngle};
                poses.push_back({a, b});
            }
        }
    }
    return poses;
}

// A creeps right by less than the smallest move the collider applies to its runs, while B
// steps between just beyond and just within A's right edge, and up and down by fractions of a
// row.
std::vector<PosePair> Creep()
{
    std::vector<PosePair> poses;
    const float rowSteps[] = {0.0f, 0.5f, -0.25f};
    for (int k = 0; k < 3000; ++k)
        poses.push_back({{37.0f + float(k) * 0.00007f, 21.0f, 0.0f},
                         {k % 2 == 0 ? 98.003f : 97.95f, 21.0f + rowSteps[k % 3], 0.0f}});
    return poses;
}

std::vector<Section> Sections()
{
    using namespace ColliderShapes;
    const Pose home{37, 21, 0};
    const std::vector<std::pair<float, float>> turns = {
        {0.3f, 0.0f}, {0.0f, -1.2f}, {1.5708f, 0.4f}, {0.0f, 0.0f}, {-0.00005f, 0.0f}, {0.0f, 0.0f}};
    return {
        {"discs", Disc64, Disc64, Grid(home, -66, 66, -66, 66, 0.25)},
        {"blobs", HoledBlob, HoledBlob, Grid(home, -92, 92, -72, 72, 0.25)},
        {"blob-disc", HoledBlob, Disc64, Grid(home, -66, 92, -66, 72, 0.25)},
        {"turned", HoledBlob, Disc64, Grid(home, -96, 96, -96, 96, 3, turns)},
        {"creep", Disc64, Disc64, Creep()},
        {"far", HoledBlob, Disc64, Grid({5000000.5f, -3000000, 0}, -66, 92, -66, 72, 1)},
        {"farther", HoledBlob, Disc64, Grid({20000000, 9000000, 0}, -66, 92, -66, 72, 2)},
    };
}

// Two answers a pose: A asked about B, then B about A. Asking A again at the same pose must
// give its first answer.
std::vector<bool> Replay(const Section& section, std::string& firstRetestMismatch)
{
    private_sprite_collider a(section.a(), 255);
    private_sprite_collider b(section.b(), 255);
    std::vector<bool> answers;
    answers.reserve(section.poses.size() * 2);
    for (std::size_t i = 0; i < section.poses.size(); ++i) {
        const PosePair& p = section.poses[i];
        a.Update(p.a.x, p.a.y, p.a.angle);
        b.Update(p.b.x, p.b.y, p.b.angle);
        const bool ab = a.CollidingWith(b);
        answers.push_back(ab);
        answers.push_back(b.CollidingWith(a));
        if (a.CollidingWith(b) != ab && firstRetestMismatch.empty())
            firstRetestMismatch = "pose " + std::to_string(i);
    }
    return answers;
}

// Run lengths, alternating, starting with a run of false answers (which may be empty).
std::vector<std::size_t> RunLengths(const std::vector<bool>& answers)
{
    std::vector<std::size_t> runs;
    bool current = false;
    std::size_t length = 0;
    for (bool answer : answers) {
        if (answer != current) {
            runs.push_back(length);
            current = answer;
            length = 0;
        }
        ++length;
    }
    runs.push_back(length);
    return runs;
}

std::vector<bool> FromRunLengths(const std::vector<std::size_t>& runs)
{
    std::vector<bool> answers;
    bool current = false;
    for (std::size_t length : runs) {
        answers.insert(answers.end(), length, current);
        current = !current;
    }
    return answers;
}

void WriteRecord(const std::vector<Section>& sections)
{
    QSaveFile file(kRecordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text)) << kRecordFile.toStdString();
    QTextStream out(&file);
    out << "# The pixel collider's answers, written by sprites_tests (ColliderAnswers).\n"
           "# Each section: its name and answer count, then run lengths of alternating answers,\n"
           "# starting with false. Two answers a pose: A about B, then B about A.\n";
    for (const Section& section : sections) {
        std::string unused;
        const std::vector<bool> answers = Replay(section, unused);
        out << QString::fromStdString(section.name) << ' ' << answers.size() << '\n';
        const std::vector<std::size_t> runs = RunLengths(answers);
        for (std::size_t i = 0; i < runs.size(); ++i)
            out << runs[i] << ((i + 1) % 24 == 0 || i + 1 == runs.size() ? '\n' : ' ');
    }
    out.flush();
    ASSERT_TRUE(file.commit());
}

// Section name → recorded answers.
std::map<std::string, std::vector<bool>> ReadRecord()
{
    std::map<std::string, std::vector<bool>> record;
    QFile file(kRecordFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return record;
    QTextStream in(&file);
    std::string name;
    std::vector<std::size_t> runs;
    const auto finish = [&] {
        if (!name.empty())
            record[name] = FromRunLengths(runs);
        runs.clear();
    };
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.front().isLetter()) {
            finish();
            name = line.section(QLatin1Char(' '), 0, 0).toStdString();
            continue;
        }
        for (const QString& number : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            runs.push_back(number.toULongLong());
    }
    finish();
    return record;
}

std::string Describe(const Section& section, std::size_t answer)
{
    const PosePair& p = section.poses[answer / 2];
    return (answer % 2 == 0 ? "A about B" : "B about A") + std::string(" with A at (") + std::to_string(p.a.x) +
           ", " + std::to_string(p.a.y) + ", " + std::to_string(p.a.angle) + ") and B at (" + std::to_string(p.b.x) +
           ", " + std::to_string(p.b.y) + ", " + std::to_string(p.b.angle) + ")";
}

}  // namespace

TEST(ColliderAnswers, EveryOffsetGivesTheRecordedAnswer)
{
    const std::vector<Section> sections = Sections();
    if (std::getenv("TOLVANE_RECORD_COLLIDER_ANSWERS")) {
        WriteRecord(sections);
        GTEST_SKIP() << "wrote " << kRecordFile.toStdString();
    }
    const auto record = ReadRecord();
    ASSERT_EQ(record.size(), sections.size()) << "sections in " << kRecordFile.toStdString();
    for (const Section& section : sections) {
        SCOPED_TRACE(section.name);
        const auto recorded = record.find(section.name);
        ASSERT_NE(recorded, record.end());
        std::string retest;
        const std::vector<bool> answers = Replay(section, retest);
        EXPECT_TRUE(retest.empty()) << "asked again at an unchanged " << retest << ", A answered otherwise";
        ASSERT_EQ(answers.size(), recorded->second.size());
        std::size_t differing = 0;
        std::string examples;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (answers[i] == recorded->second[i])
                continue;
            if (++differing <= 5)
                examples += "\n  " + Describe(section, i) + ": " + (answers[i] ? "colliding" : "apart");
        }
        EXPECT_EQ(differing, 0u) << "of " << answers.size() << " answers" << examples;
        // The sections exercise both answers.
        const std::size_t hits = std::size_t(std::count(answers.begin(), answers.end(), true));
        EXPECT_GT(hits, 0u);
        EXPECT_LT(hits, answers.size());
    }
}
