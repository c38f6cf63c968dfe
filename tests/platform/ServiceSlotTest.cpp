#include "platform/ServiceSlot.h"

#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Two members that an install always sets together.
struct Pair {
    int First = 0;
    QString Second = QStringLiteral("0");
    std::function<int()> Third = [] { return 0; };
};

TEST(ServiceSlot, AnInstallReplacesTheWholeSet)
{
    ServiceSlot<Pair> slot;
    EXPECT_EQ(slot.Get().First, 0);
    EXPECT_EQ(slot.Get().Third(), 0);
    slot.Install({7, QStringLiteral("7"), [] { return 7; }});
    const Pair now = slot.Get();
    EXPECT_EQ(now.First, 7);
    EXPECT_EQ(now.Second, QStringLiteral("7"));
    EXPECT_EQ(now.Third(), 7);
}

// What a replaced set holds goes once the slot is free again: a destructor that reads the slot
// (a log line does) neither waits for the lock forever nor sees the set that is going.
TEST(ServiceSlot, TheReplacedSetGoesOutsideTheLock)
{
    ServiceSlot<Pair> slot;
    int seenWhileGoing = -1;
    class ReadsAsItGoes {
    public:
        ReadsAsItGoes(ServiceSlot<Pair>& slot, int& seen) : slot_(slot), seen_(seen) {}
        ~ReadsAsItGoes() { seen_ = slot_.Get().First; }

    private:
        ServiceSlot<Pair>& slot_;
        int& seen_;
    };
    auto reader = std::make_shared<ReadsAsItGoes>(slot, seenWhileGoing);
    slot.Install({1, QStringLiteral("1"), [reader] { return 1; }});
    reader.reset();
    EXPECT_EQ(seenWhileGoing, -1) << "the installed set still holds it";
    slot.Install({2, QStringLiteral("2"), [] { return 2; }});
    EXPECT_EQ(seenWhileGoing, 2);
}

// Another thread reads while this one installs: every copy it takes is one whole set, never
// the members of two.
TEST(ServiceSlot, AReaderOnAnotherThreadAlwaysSeesAWholeSet)
{
    ServiceSlot<Pair> slot;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            const Pair seen = slot.Get();
            if (seen.Second != QString::number(seen.First) || seen.Third() != seen.First)
                ++torn;
            ++reads;
        }
    });
    // Installs go on until the reader has read many times, however late its thread starts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int installs = 0;
    while ((reads.load() < 20000 || installs < 20000) && std::chrono::steady_clock::now() < deadline) {
        ++installs;
        slot.Install({installs, QString::number(installs), [installs] { return installs; }});
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GE(reads.load(), 20000) << "the reader ran alongside the installs";
}

}  // namespace
