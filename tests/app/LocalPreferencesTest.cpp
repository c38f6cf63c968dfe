#include "PreferenceTestSupport.h"

#include "app/CorePreferences.h"
#include "app/LocalPreferences.h"
#include "platform/PreferenceBackend.h"

#include <gtest/gtest.h>

namespace {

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
    for (int i = 0; i < 12; ++i) {
        twelve += "<dict><key>Name</key><string>P" + QByteArray::number(i) + "</string><key>Score</key><integer>" +
                  QByteArray::number(i * 7 % 5) + "</integer></dict>";
        twelveScores.append({i * 7 % 5, QStringLiteral("P%1").arg(i)});
    }
    twelve += "</array>";
    const Case cases[] = {
        {"twelve entries, unsorted and uncut", twelve, twelveScores},
        {"only dictionaries count",
         "<key>HighScores</key><array><string>x</string><integer>4</integer>"
         "<dict><key>Name</key><string>A</string><key>Score</key><integer>10</integer></dict>"
         "<dict><key>Name</key><string>B</string><key>Score</key><integer>20</integer><key>Extra</key><true/></dict></array>",
         {{10, "A"}, {20, "B"}}},
        {"missing fields", "<key>HighScores</key><array><dict><key>Score</key><integer>500</integer></dict>"
                           "<dict><key>Name</key><string>Solo</string></dict></array>",
         {{500, ""}, {0, "Solo"}}},
        {"fields of other types", "<key>HighScores</key><array><dict><key>Name</key><integer>42</integer>"
                                  "<key>Score</key><string>77 points</string></dict></array>",
         {{77, "42"}}},
        {"not an array", "<key>HighScores</key><dict/>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceFolders folders;
        EXPECT_EQ(LoadFrom(folders, c.body), c.expected);
    }
}

TEST(LocalPreferences, SavedTableRoundTripsAndAnEmptyOneRemovesTheKey)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    const QList<DravelHighScore> table = {{900, "Zed"}, {500, ""}, {1200, "Émile"}};
    LocalPreferences::HighScores() = table;
    CorePreferences::Save();
    const PropertyListValue stored = PreferenceBackend(folders.UserFolder(), folders.AllUsersFolder())
                                         .CopyValue("HighScores", PreferenceBackend::Domain::CurrentUser);
    ASSERT_EQ(stored.Count(), 3);
    // The empty name is stored without "Name".
    EXPECT_FALSE(stored.Item(1).HasKey("Name"));
    EXPECT_EQ(stored.Item(1).ValueFor("Score"), PropertyListValue::FromInteger(500));

    CorePreferences::Unload();
    CorePreferences::Load();
    EXPECT_EQ(LocalPreferences::HighScores(), table);

    LocalPreferences::HighScores().clear();
    CorePreferences::Save();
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
    LocalPreferences::HighScores().append({20, "B"});
    CorePreferences::SetPrefsValue("MusicEnabled", false, false);
    CorePreferences::Unload();
    CorePreferences::Load();
    EXPECT_EQ(LocalPreferences::HighScores(), (QList<DravelHighScore>{{10, "A"}}));
}

}  // namespace
