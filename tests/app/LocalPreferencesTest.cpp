/*
 * Follows the high-score table from a property-list file into memory and back. A test builds its
 * PreferenceFolders, writes a user file if it needs one and calls CorePreferences::Load; it then
 * reads or changes the live list that LocalPreferences::HighScores() hands out. Results are
 * checked by loading again or through a separate PreferenceBackend on the same folders, which
 * shows what is stored and not what is in memory. The loaded store and its table are shared by the
 * whole process, so the order of folders, load, change and save matters.
 */
#include "PreferenceTestSupport.h"

#include "common/CorePreferences.h"
#include "game/LocalPreferences.h"
#include "platform/PreferenceBackend.h"
#include "platform/PropertyListValue.h"
#include "game/HighScoreTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The list is returned by value, so a caller's result stays as it was loaded even if the live
// table is changed or saved later.
QList<DravelHighScore> LoadFrom(PreferenceFolders& folders, const QByteArray& dictBody)
{
    folders.WriteUserFile(PreferenceFolders::PlistWith(dictBody));
    CorePreferences::Load();
    return LocalPreferences::HighScores();
}

TEST(LocalPreferences, FirstRunHasTheGameDefaultsAndAnEmptyTable)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue("MusicEnabled"));
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue("SoundEffectsEnabled"));
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), 60.0);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue("MilitaryDropZone"));
    EXPECT_TRUE(LocalPreferences::HighScores().isEmpty());
}

TEST(LocalPreferences, StoredTablesLoadAsTheyAre)
{
    struct Case {
        const char* name;
        QByteArray body;
        QList<DravelHighScore> expected;
    };
    QByteArray twelve = "<key>HighScores</key><array>";
    QList<DravelHighScore> twelveScores;
    // The scores run 0, 2, 4, 1, 3 and then repeat, since i * 7 % 5 means (i * 7) % 5: for i = 3
    // it is 21 % 5 = 1. Sorting the rows, merging equal scores or cutting the list to ten while
    // loading would each show up as a difference.
    for (int i = 0; i < 12; ++i) {
        twelve += "<dict><key>Name</key><string>P" + QByteArray::number(i) + "</string><key>Score</key><integer>" +
                  QByteArray::number(i * 7 % 5) + "</integer></dict>";
        twelveScores.append({i * 7 % 5, QStringLiteral("P%1").arg(i)});
    }
    twelve += "</array>";
    // Fields are converted where they can be: the integer 42 becomes the name "42", and the text
    // "77 points" counts as 77. A missing name becomes an empty one, and an unknown key such as
    // Extra does not cost a row its place.
    const Case cases[] = {
        {"twelve entries, unsorted and uncut", twelve, twelveScores},
        {"only dictionaries count",
         "<key>HighScores</key><array><string>x</string><integer>4</integer>"
         "<dict><key>Name</key><string>A</string><key>Score</key><integer>10</integer></dict>"
         "<dict><key>Name</key><string>B</string><key>Score</key><integer>20</integer><key>Extra</key><true/></dict></array>",
         {{10, "A"}, {20, "B"}}},
        // A row without a score would show as 000000000 and be written back: it is left out.
        {"missing fields", "<key>HighScores</key><array><dict><key>Score</key><integer>500</integer></dict>"
                           "<dict><key>Name</key><string>Solo</string></dict></array>",
         {{500, ""}}},
        {"fields of other types", "<key>HighScores</key><array><dict><key>Name</key><integer>42</integer>"
                                  "<key>Score</key><string>77 points</string></dict></array>",
         {{77, "42"}}},
        {"not an array", "<key>HighScores</key><dict/>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders for each case keep one case's file from being loaded by the next.
        PreferenceFolders folders;
        EXPECT_EQ(LoadFrom(folders, c.body), c.expected);
    }
}

TEST(LocalPreferences, SavedTableRoundTripsAndAnEmptyOneRemovesTheKey)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    // The rows are in no order of score, one name is empty and one is not ASCII: a save that
    // sorted the rows, dropped the nameless one or spoiled the encoding would fail the comparison
    // after the reload.
    const QList<DravelHighScore> table = {{900, "Zed"}, {500, ""}, {1200, "Émile"}};
    LocalPreferences::HighScores() = table;
    CorePreferences::Save();
    const PropertyListValue stored = PreferenceBackend(folders.UserFolder(), folders.AllUsersFolder())
                                         .CopyValue("HighScores", PreferenceBackend::Domain::CurrentUser);
    ASSERT_EQ(stored.Count(), 3);
    // The empty name is stored without "Name".
    EXPECT_FALSE(stored.Item(1).HasKey("Name"));
    EXPECT_EQ(stored.Item(1).ValueFor("Score"), PropertyListValue::FromInteger(500));

    // Unloading first makes the next Load take the table from the file, so rows still in memory
    // cannot satisfy the comparison.
    CorePreferences::Unload();
    CorePreferences::Load();
    EXPECT_EQ(LocalPreferences::HighScores(), table);

    LocalPreferences::HighScores().clear();
    CorePreferences::Save();
    // Nil means that the key itself is gone; an empty array left in the file would not pass.
    EXPECT_TRUE(PreferenceBackend(folders.UserFolder(), folders.AllUsersFolder())
                    .CopyValue("HighScores", PreferenceBackend::Domain::CurrentUser)
                    .IsNil());
    CorePreferences::Unload();
    CorePreferences::Load();
    EXPECT_TRUE(LocalPreferences::HighScores().isEmpty());
}

TEST(LocalPreferences, ChangesOfARunAreNotWrittenWithoutSave)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    LocalPreferences::HighScores() = {{10, "A"}};
    CorePreferences::Save();
    // Row B exists only in memory. The setter below stores its own preference without a call to
    // Save, and that write must not carry the unsaved row along: after the reload only A is there.
    LocalPreferences::HighScores().append({20, "B"});
    CorePreferences::SetPrefsValue("MusicEnabled", false, false);
    CorePreferences::Unload();
    CorePreferences::Load();
    EXPECT_EQ(LocalPreferences::HighScores(), (QList<DravelHighScore>{{10, "A"}}));
}

// Reads the rows through a new backend, past the live table and the filtering done on load. A
// table whose key was removed gives no rows, so it compares equal to an empty list.
QList<DravelHighScore> StoredTable(const PreferenceFolders& folders)
{
    const PropertyListValue stored = PreferenceBackend(folders.UserFolder(), folders.AllUsersFolder())
                                         .CopyValue("HighScores", PreferenceBackend::Domain::CurrentUser);
    QList<DravelHighScore> table;
    for (int i = 0; i < stored.Count(); ++i)
        table.append({stored.Item(i).ValueFor("Score").IntegerValue(), stored.Item(i).ValueFor("Name").StringValue()});
    return table;
}

// The name goes into the XML as it is, without escaping, so it must not contain characters such as
// & or <.
QByteArray Entry(const char* name, int score)
{
    return "<dict><key>Name</key><string>" + QByteArray(name) + "</string><key>Score</key><integer>" +
           QByteArray::number(score) + "</integer></dict>";
}

// Loading keeps only usable rows, so the next save would erase the rest from the file. The cases
// check that the old file is copied first exactly when the load left something out.
TEST(LocalPreferences, WhatTheTableLeavesOutIsCopiedBeforeItIsWrittenAgain)
{
    struct Case {
        const char* name;
        QByteArray body;
        QList<DravelHighScore> loaded;
        bool copied;
    };
    const Case cases[] = {
        {"an intact table", "<key>HighScores</key><array>" + Entry("Ann", 40) + "</array>", {{40, "Ann"}}, false},
        {"a value of another type", "<key>HighScores</key><string>4000 Ann</string>", {}, true},
        {"values that are not entries",
         "<key>HighScores</key><array><string>x</string>" + Entry("Ann", 40) + "</array>",
         {{40, "Ann"}}, true},
        {"an entry without a score",
         "<key>HighScores</key><array>" + Entry("Ann", 40) + "<dict><key>Name</key><string>Zed</string></dict></array>",
         {{40, "Ann"}}, true},
        {"an empty entry", "<key>HighScores</key><array><dict/>" + Entry("Ann", 40) + "</array>", {{40, "Ann"}}, true},
        {"a score that is no number",
         "<key>HighScores</key><array><dict><key>Name</key><string>Zed</string><key>Score</key><string>lots</string>"
         "</dict></array>",
         {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceFolders folders;
        // PlistWith gives the same bytes that LoadFrom writes for this body, so the copy must
        // match them in full, unusable parts included.
        const QByteArray original = PreferenceFolders::PlistWith(c.body);
        EXPECT_EQ(LoadFrom(folders, c.body), c.loaded);
        CorePreferences::Save();
        const QStringList copies = QDir(folders.UserFolder()).entryList({"*.damaged-*"});
        // The count has to be right before copies[0] is read below.
        ASSERT_EQ(copies.size(), c.copied ? 1 : 0);
        if (c.copied) {
            QFile copy(folders.UserFolder() + "/" + copies[0]);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), original);
        }
        EXPECT_EQ(StoredTable(folders), c.loaded);
        // Once written, the table loses nothing more: no second copy.
        CorePreferences::Save();
        EXPECT_EQ(QDir(folders.UserFolder()).entryList({"*.damaged-*"}).size(), c.copied ? 1 : 0);
    }
}

TEST(LocalPreferences, AnEntryCutShortByADamagedFileIsNoRow)
{
    PreferenceFolders folders;
    // The text ends inside the integer tag, after Zed's name but before the score. Ann's entry is
    // closed and survives; Zed's must neither load nor appear as a display row.
    folders.WriteUserFile("<plist version=\"1.0\"><dict><key>HighScores</key><array>" + Entry("Ann", 40) +
                          "<dict><key>Name</key><string>Zed</string><key>Score</key><integ");
    CorePreferences::Load();
    EXPECT_EQ(LocalPreferences::HighScores(), (QList<DravelHighScore>{{40, "Ann"}}));
    EXPECT_EQ(HighScoreTable::DisplayRows(LocalPreferences::HighScores()).size(), 1u);
}

// Two copies of the program running at once, each adding a score: this one, and a second
// process that loaded the store before this one wrote.
TEST(LocalPreferences, TwoRunningCopiesKeepEachOthersScores)
{
    PreferenceFolders folders;
    QByteArray nine = "<key>HighScores</key><array>";
    QList<DravelHighScore> table;
    // Nine rows from 100 to 900 leave one place free in a table of ten. The two additions below
    // make eleven, so exactly one row has to go.
    for (int i = 1; i <= 9; ++i) {
        const QByteArray name = "P" + QByteArray::number(i);
        nine += Entry(name.constData(), i * 100);
        table.append({i * 100, QString::fromLatin1(name)});
    }
    folders.WriteUserFile(PreferenceFolders::PlistWith(nine + "</array>"));

    QProcess other;
    other.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/high_score_writer"),
                {folders.UserFolder(), folders.AllUsersFolder(), "975", "Other"});
    // The other copy's line proves that it loaded the nine rows before this copy saves. Without
    // the wait it might load the table with 950 already in it, and the two copies would never hold
    // differing tables.
    ASSERT_TRUE(other.waitForReadyRead(30000)) << other.errorString().toStdString();
    EXPECT_EQ(other.readLine(), "loaded\n");

    CorePreferences::Load();
    HighScoreTable::AddEntry(LocalPreferences::HighScores(), "Mine", 950);
    LocalPreferences::SaveLocalPreferences();
    // Only now may the other copy save, from a table loaded before row 950 was stored; its save
    // has to keep that row.
    other.write("go\n");
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.readAll(), "saved\n");
    CorePreferences::Save();  // this copy quits last

    // The ten best of both, each once: the lowest of the nine gave way.
    table.removeFirst();
    // The expected rows stay in ascending order: 200 to 900, then 950, then 975, with P1's 100
    // removed.
    table.append({950, "Mine"});
    table.append({975, "Other"});
    EXPECT_EQ(StoredTable(folders), table);
    // The live table of this copy must hold 975 too, although only the other process added it.
    EXPECT_EQ(LocalPreferences::HighScores(), table);
}

}  // namespace
