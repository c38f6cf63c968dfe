/*
 * Checks that an open score entry is found among the program's windows only while it is shown, and
 * that new entries come from the maker installed in the game's services.
 */
#include "FakeHighScoreEntry.h"
#include "game/GameServices.h"
#include "support/ChangeServices.h"
#include "support/LogCapture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(HighScoreEntry, FindsAnOpenEntryAmongTheWindows)
{
    EXPECT_EQ(HighScoreEntry::FindOpen(), nullptr);
    QWidget other;
    other.show();
    FakeHighScoreEntry entry;
    entry.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&entry));
    // HighScoreEntry is the second base, at another address than the QWidget, so the cast adjusts
    // the pointer before the comparison.
    EXPECT_EQ(HighScoreEntry::FindOpen(), static_cast<HighScoreEntry*>(&entry));
    entry.hide();
    EXPECT_EQ(HighScoreEntry::FindOpen(), nullptr);
}

TEST(HighScoreEntry, MakesNewEntriesThroughTheInstalledMaker)
{
    {
        LogCapture log;
        ChangeServices<GameServices>([&](auto& services) { services.MakeHighScoreEntry = {}; });
        EXPECT_EQ(HighScoreEntry::Make(), nullptr);
        EXPECT_EQ(log.Lines().size(), 1);
    }
    std::unique_ptr<FakeHighScoreEntry> made;
    ChangeServices<GameServices>([&](auto& services) {
        services.MakeHighScoreEntry = [&made] {
            made = std::make_unique<FakeHighScoreEntry>();
            return made.get();
        };
    });
    HighScoreEntry* entry = HighScoreEntry::Make();
    ASSERT_TRUE(made);
    EXPECT_EQ(entry, static_cast<HighScoreEntry*>(made.get()));
    // The maker captures the local made by reference, so it is taken out before that variable
    // ends.
    ChangeServices<GameServices>([&](auto& services) { services.MakeHighScoreEntry = {}; });
}

}  // namespace
