/*
 * Runs the preference store against temporary folders and checks what callers read, what reaches
 * the disk and what is said when something fails. Each test makes a PreferenceFolders, often
 * writes a file into it, calls Load and then uses the getters and setters. Setters change memory
 * at once and leave the file to a writing thread, so a test that looks at the disk must first
 * wait, through FinishWrites or the event loop. The store is shared by the whole process, which is
 * why folders have to be in place before Load.
 */
#include "PreferenceTestSupport.h"

#include "common/CorePreferences.h"
#include "game/LocalPreferences.h"
#include "platform/AtomicFile.h"
#include "platform/DateSeconds.h"
#include "platform/PreferenceBackend.h"
#include "platform/PropertyListFile.h"
#include "platform/RuntimeException.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <unistd.h>

namespace {

// What a new reader sees on disk in the user's file, once the writes set so far are done.
PropertyListValue OnDisk(const PreferenceFolders& folders, const QString& key)
{
    // Setters return before their write is done, so without this wait the file could still hold an
    // older value.
    CorePreferences::FinishWrites();
    // A separate backend on the same folders has to take its values from the file and not from the
    // memory of the store under test.
    return PreferenceBackend(folders.UserFolder(), folders.AllUsersFolder())
        .CopyValue(key, PreferenceBackend::Domain::CurrentUser);
}

// Gives the raw bytes of a file. A file that cannot be opened gives an empty array too, so "text
// not found" also holds for a file that does not exist.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CorePreferences, FreshStoreAnswersTheKeyTableDefaults)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    struct BoolCase { const char* key; bool expected; };
    // Defaults of both kinds are listed, so a getter that answered the same for each key would
    // fail.
    const BoolCase bools[] = {
        {"CheckUpdatesAtStartup", true}, {"WebNoticesCheckEnabled", true}, {"CompletedInitialSetup", false},
        {"ShowUnsupportedWarning", true}, {"ShowDebugMenu", false}, {"EnableLiveSearch", true},
        {"UltraDebugMode", false}, {"AppStoreRateDontAskAgain", false}, {"AppStoreRateHasRated", false},
        {"SavePreferencesForAllUsers", false}, {"ProxyEnabled", false}, {"WarnLargeXML", true},
        {"SkipLargeXML", false}, {"ResolveFileLocationsExtensively", false}, {"MusicEnabled", true},
        {"SoundEffectsEnabled", true}, {"MilitaryDropZone", false}};
    for (const auto& c : bools)
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(QString::fromLatin1(c.key)), c.expected) << c.key;
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ProxyPort"), 80.0);
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), 60.0);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("SoftwareUpdateLastMsg"), "Not checked.");
    // These keys have no text of their own to fall back on, so they read as empty, unlike
    // SoftwareUpdateLastMsg above.
    for (const char* key : {"ProxyAddress", "SoftwareUpdateIgnoreVersion", "WebNoticesAcknowledged", "LastVersion"})
        EXPECT_EQ(CorePreferences::GetPrefsStrValue(QString::fromLatin1(key)), "") << key;
    // For a date the default comes from the caller. With nothing stored, the very value passed in
    // is returned.
    const QDateTime fallback(QDate(2001, 2, 3), QTime(4, 5, 6));
    EXPECT_EQ(CorePreferences::GetPrefsDateValue("SoftwareUpdateLastCheck", fallback), fallback);
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue("SomeData").isEmpty());
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue("WindowEditor").has_value());
    EXPECT_TRUE(CorePreferences::GetPrefsDictionariesValue("HighScores").isEmpty());
    // Defaults are never written to disk.
    EXPECT_FALSE(QFile::exists(folders.UserFile()));
}

TEST(CorePreferences, SettersWriteThroughWithTheirStoredTypes)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    const QDateTime moment(QDate(2026, 12, 21), QTime(8, 30, 15));
    CorePreferences::SetPrefsValue("ProxyAddress", QStringLiteral("proxy.example"));
    // The last argument tells whether to remove the key; false stores the value.
    CorePreferences::SetPrefsValue("ProxyEnabled", true, false);
    CorePreferences::SetPrefsValue("ScoreGoal", 75.0, false);
    CorePreferences::SetPrefsValue("SoftwareUpdateLastCheck", moment);
    // The length is given because the first byte is zero. Built as a C string, the array would be
    // empty.
    CorePreferences::SetPrefsBinaryValue("Blob", QByteArray("\x00\x01\xff", 3));
    CorePreferences::SetPrefsDictionaryValue("Record", QVariantMap{{"a", 1}});
    CorePreferences::SetPrefsDictionariesValue("List", {QVariantMap{{"b", true}}});

    EXPECT_EQ(OnDisk(folders, "ProxyAddress"), PropertyListValue::FromString("proxy.example"));
    EXPECT_EQ(OnDisk(folders, "ProxyEnabled"), PropertyListValue::FromBoolean(true));
    // 75.0 is stored as a real although it is whole; the stored type follows the setter, not the
    // value.
    EXPECT_EQ(OnDisk(folders, "ScoreGoal"), PropertyListValue::FromReal(75.0));
    // A date goes to disk as a count of seconds in a real, not as a property list date. The getter
    // below turns the count back into the same moment.
    EXPECT_EQ(OnDisk(folders, "SoftwareUpdateLastCheck"),
              PropertyListValue::FromReal(static_cast<double>(DateSeconds::TotalSeconds(moment))));
    EXPECT_EQ(OnDisk(folders, "Blob"), PropertyListValue::FromData(QByteArray("\x00\x01\xff", 3)));
    EXPECT_TRUE(OnDisk(folders, "Record").IsDictionary());
    EXPECT_EQ(OnDisk(folders, "Record").ValueFor("a"), PropertyListValue::FromInteger(1));
    ASSERT_TRUE(OnDisk(folders, "List").IsArray());
    EXPECT_EQ(OnDisk(folders, "List").Item(0).ValueFor("b"), PropertyListValue::FromBoolean(true));

    EXPECT_EQ(CorePreferences::GetPrefsStrValue("ProxyAddress"), "proxy.example");
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue("ProxyEnabled"));
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), 75.0);
    EXPECT_EQ(CorePreferences::GetPrefsDateValue("SoftwareUpdateLastCheck", {}), moment);
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue("Blob"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue("Record")->value("a"), QVariant(1));
    EXPECT_EQ(CorePreferences::GetPrefsDictionariesValue("List").value(0).value("b"), QVariant(true));
    // A value of another type than asked for is converted, never rejected.
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("ScoreGoal"), "75");
    // Bytes read as text give two upper-case hex digits each, with spaces between: 00, 01 and FF
    // become "00 01 FF".
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("Blob"), "00 01 FF");
}

// A disk whose writes wait until the test opens it, and that counts the files it finished.
struct GatedDisk {
    // The state is static because Write and Sync are handed over as plain functions, with no
    // object to refer to. So there can be one gate at a time.
    static inline std::mutex mutex;
    static inline std::condition_variable opened;
    // Read and changed under the mutex while writes may be waiting; the two counters below are
    // atomic because the test reads them without it.
    static inline bool open = false;
    static inline std::atomic<int> waiting{0};
    static inline std::atomic<int> synced{0};

    static ssize_t Write(int fd, const void* data, std::size_t size)
    {
        // Counted before the wait, so the test can see that a write has begun while the gate is
        // still shut.
        ++waiting;
        std::unique_lock lock(mutex);
        // The condition is checked before sleeping and after each wake-up, so a write that comes
        // after the gate was opened passes straight through.
        opened.wait(lock, [] { return open; });
        --waiting;
        return ::write(fd, data, size);
    }
    static int Sync(int fd)
    {
        // Counted before the real call, so a sync that fails counts as well.
        ++synced;
        return ::fsync(fd);
    }

    GatedDisk()
    {
        // Static values outlive the object, so a new gate has to shut itself and start its count
        // from zero before its calls are put in place.
        open = false;
        synced = 0;
        AtomicFile::UseDiskCalls({Write, Sync});
    }
    ~GatedDisk()
    {
        // The order matters. FinishWrites would wait forever for a write held at a shut gate, and
        // the system calls are put back once no write is using these. In the test, the gate is
        // declared after the folders and so goes first, while they still exist.
        Open();
        CorePreferences::FinishWrites();
        AtomicFile::UseDiskCalls(AtomicFile::SystemDiskCalls());
    }
    void Open()
    {
        {
            // The flag is set under the mutex, so a writer cannot check it, miss the change and
            // then sleep through the notification. The inner block frees the mutex before the
            // waiting threads are woken.
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

// What is on the disk now, without waiting for the store.
double GoalOnTheDiskNow(const PreferenceFolders& folders)
{
    // Reads the file directly. OnDisk cannot be used while the gate is shut, because it calls
    // FinishWrites and would not return.
    const PropertyListFile::ReadResult read = PropertyListFile::Read(folders.UserFile());
    return read.parsed.value.ValueFor("ScoreGoal").DoubleValue();
}

// A drag of the goal slider: every value is in the store at once, none waits for the disk, and
// the file gets the last one by itself, in a few writes rather than one a value.
TEST(CorePreferences, SettersReturnBeforeTheDiskAndTheirLastValueReachesItByItself)
{
    PreferenceFolders folders;
    // The file starts at 70, so the test can tell that it is still untouched after the setters
    // have run.
    folders.WriteUserFile(PreferenceFolders::PlistWith("<key>ScoreGoal</key><real>70</real>"));
    CorePreferences::Load();
    // Installed after Load and before the first setter, so the first write made by this test
    // already meets the shut gate.
    GatedDisk disk;
    CorePreferences::SetPrefsValue("ScoreGoal", 20.0, false);
    // The first write has begun and waits for the disk; the setter did not.
    ASSERT_TRUE(QTest::qWaitFor([] { return GatedDisk::waiting > 0; }));
    // Eighty more values arrive while the first write is held. Each must be readable straight
    // after its setter, although none can have reached the disk.
    for (int goal = 21; goal <= 100; ++goal) {
        CorePreferences::SetPrefsValue("ScoreGoal", double(goal), false);
        ASSERT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), goal);
    }
    EXPECT_EQ(GoalOnTheDiskNow(folders), 70.0) << "nothing is written before the disk takes it";
    EXPECT_TRUE(PreferenceBackend::Shared().WritesPending());

    disk.Open();
    // Waits on the event loop and does not call FinishWrites, since that would hide a store that
    // writes its last value only when told to.
    EXPECT_TRUE(QTest::qWaitFor([&] { return GoalOnTheDiskNow(folders) == 100.0; }));
    EXPECT_TRUE(QTest::qWaitFor([] { return !PreferenceBackend::Shared().WritesPending(); }));
    // 81 values were set, from 20 to 100. One write was already under way with the gate shut, and
    // those that came later must be gathered into at most two more.
    EXPECT_LE(GatedDisk::synced, 3) << "the values that came meanwhile share one write";
    // Read again once nothing is pending, to make sure that no late write put an older value over
    // 100.
    EXPECT_EQ(GoalOnTheDiskNow(folders), 100.0);
    EXPECT_TRUE(folders.Messages().isEmpty());
}

TEST(CorePreferences, EmptyValuesRemoveTheirKeys)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    // Each key is given a value first. Otherwise the nil results below would hold even if removal
    // did nothing.
    CorePreferences::SetPrefsValue("SoftwareUpdateLastMsg", QStringLiteral("Up to date."));
    CorePreferences::SetPrefsValue("ProxyEnabled", true, false);
    CorePreferences::SetPrefsValue("ScoreGoal", 80.0, false);
    CorePreferences::SetPrefsValue("SoftwareUpdateLastCheck", QDateTime::currentDateTime());
    CorePreferences::SetPrefsBinaryValue("Blob", "x");
    CorePreferences::SetPrefsDictionaryValue("Record", QVariantMap{{"a", 1}});
    CorePreferences::SetPrefsDictionariesValue("HighScores", {QVariantMap{{"Score", 5}}});
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("SoftwareUpdateLastMsg"), "Up to date.");

    // Each type has its own way to say "empty": a null text, an invalid date, empty bytes, no
    // dictionary or an empty list.
    CorePreferences::SetPrefsValue("SoftwareUpdateLastMsg", QString());
    // Booleans and numbers have no empty value, so the last argument asks for removal. The value
    // passed with it is ignored: true is given here and the key still goes.
    CorePreferences::SetPrefsValue("ProxyEnabled", true, true);
    CorePreferences::SetPrefsValue("ScoreGoal", 80.0, true);
    CorePreferences::SetPrefsValue("SoftwareUpdateLastCheck", QDateTime());
    CorePreferences::SetPrefsBinaryValue("Blob", QByteArray());
    CorePreferences::SetPrefsDictionaryValue("Record", std::nullopt);
    CorePreferences::SetPrefsDictionariesValue("HighScores", {});
    for (const char* key : {"SoftwareUpdateLastMsg", "ProxyEnabled", "ScoreGoal", "SoftwareUpdateLastCheck", "Blob",
                            "Record", "HighScores"})
        EXPECT_TRUE(OnDisk(folders, QString::fromLatin1(key)).IsNil()) << key;
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("SoftwareUpdateLastMsg"), "Not checked.");
    // After removal the default answers again: 60, not the 80 set before.
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), 60.0);
    EXPECT_TRUE(CorePreferences::GetPrefsDictionariesValue("HighScores").isEmpty());
}

TEST(CorePreferences, StoredValuesWinOverDefaultsAndAreConverted)
{
    PreferenceFolders folders;
    // B1 to B9 have no meaning to the program and test conversion alone. The known keys are stored
    // as other types than usual, to show that a default does not replace a value that merely needs
    // converting.
    folders.WriteUserFile(PreferenceFolders::PlistWith(
        "<key>B1</key><string>no</string><key>B2</key><string>OFF</string><key>B3</key><string>false</string>"
        "<key>B4</key><string></string><key>B5</key><string>0.0</string><key>B6</key><string>abc</string>"
        "<key>B7</key><string>-2.5</string><key>B8</key><integer>0</integer><key>B9</key><real>0.5</real>"
        "<key>ProxyPort</key><string>8080</string><key>ScoreGoal</key><string>45abc</string>"
        "<key>CheckUpdatesAtStartup</key><string>no</string><key>Count</key><true/>"
        "<key>Word</key><real>2.50</real><key>Flag</key><false/>"));
    CorePreferences::Load();
    const std::pair<const char*, bool> bools[] = {{"B1", false}, {"B2", false}, {"B3", false}, {"B4", false},
                                                  {"B5", false}, {"B6", true},  {"B7", true},  {"B8", false},
                                                  {"B9", true},  {"CheckUpdatesAtStartup", false}};
    // CheckUpdatesAtStartup is true by default, so false here can come only from the stored "no".
    // B9 shows that 0.5 is true and is not first cut down to 0.
    for (const auto& [key, expected] : bools)
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(QString::fromLatin1(key)), expected) << key;
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ProxyPort"), 8080.0);
    // "45abc" gives the 45 it begins with. A strict parse would fail and might fall back to the
    // default of 60.
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), 45.0);
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue("Count"), 1.0);
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("Word"), "2.5");
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("Flag"), "No");
}

TEST(CorePreferences, LoadRunsOnceAndChoosesTheDomain)
{
    {
        PreferenceFolders folders;
        // Both files hold ProxyAddress with different texts, so the value read tells which domain
        // was chosen.
        folders.WriteAllUsersFile(PreferenceFolders::PlistWith(
            "<key>SavePreferencesForAllUsers</key><true/><key>ProxyAddress</key><string>shared</string>"));
        folders.WriteUserFile(PreferenceFolders::PlistWith("<key>ProxyAddress</key><string>mine</string>"));
        CorePreferences::Load();
        // 1 stands for the domain of all users and 0 for the current user. The switch in the
        // shared file decides, even though the user has a file too.
        EXPECT_EQ(CorePreferences::AccessMode(), 1);
        EXPECT_EQ(CorePreferences::GetPrefsStrValue("ProxyAddress"), "shared");
        CorePreferences::SetPrefsValue("ProxyAddress", QStringLiteral("changed"));
        CorePreferences::FinishWrites();
        // Writes go to the same domain as reads: the new text must be in the shared file and
        // absent from the user's.
        EXPECT_NE(ReadAll(folders.AllUsersFile()).indexOf("changed"), -1);
        EXPECT_EQ(ReadAll(folders.UserFile()).indexOf("changed"), -1);
        // A second Load changes nothing: domain, defaults and table stay.
        LocalPreferences::HighScores().append({7, "x"});
        CorePreferences::Load();
        EXPECT_EQ(CorePreferences::AccessMode(), 1);
        // The row added by hand is in neither file, so a Load that read the table again would have
        // lost it.
        EXPECT_EQ(LocalPreferences::HighScores().size(), 1);
    }
    {
        PreferenceFolders folders;
        // The same switch in the user's own file does not choose the domain, so the mode stays 0.
        folders.WriteUserFile(PreferenceFolders::PlistWith(
            "<key>SavePreferencesForAllUsers</key><true/><key>ProxyAddress</key><string>mine</string>"));
        CorePreferences::Load();
        EXPECT_EQ(CorePreferences::AccessMode(), 0);
        EXPECT_EQ(CorePreferences::GetPrefsStrValue("ProxyAddress"), "mine");
    }
}

TEST(CorePreferences, WindowRecordBeforeAndAfterLoad)
{
    PreferenceFolders folders;
    folders.WriteUserFile(PreferenceFolders::PlistWith(
        "<key>WindowEditor</key><dict><key>Top</key><string>40</string><key>LastPanel</key><integer>2</integer></dict>"));
    // Asked before Load, the store gives a default record although the file already holds a Top of
    // 40.
    const WindowPrefs before = CorePreferences::GetPrefsWindowValue("WindowEditor");
    EXPECT_EQ(before.Top, "");
    EXPECT_EQ(before.Left, "");
    EXPECT_EQ(before.Width, "");
    EXPECT_EQ(before.Height, "");
    EXPECT_EQ(before.ToolbarViewSize, 1);
    EXPECT_EQ(before.ToolbarViewMode, 1);
    EXPECT_TRUE(before.ToolbarVisible);
    EXPECT_EQ(before.LastPanel, 0);

    CorePreferences::Load();
    const WindowPrefs stored = CorePreferences::GetPrefsWindowValue("WindowEditor");
    EXPECT_EQ(stored.Top, "40");
    // A record may be partial. Left is missing from the file and reads as empty, while the members
    // that are present keep their values.
    EXPECT_EQ(stored.Left, "");
    EXPECT_EQ(stored.LastPanel, 2);

    QWidget window;
    window.setGeometry(30, 60, 320, 240);
    // The arguments after the window are the toolbar size, its visibility and the last panel. 0
    // and false are used on purpose, since they must be stored as values and not taken as missing.
    CorePreferences::SetPrefsValue("WindowPreferences", &window, 0, false, 3);
    WindowPrefs saved = CorePreferences::GetPrefsWindowValue("WindowPreferences");
    EXPECT_EQ(saved.Left, "30");
    EXPECT_EQ(saved.Top, "60");
    EXPECT_EQ(saved.Width, "320");
    EXPECT_EQ(saved.Height, "240");
    EXPECT_FALSE(saved.ToolbarVisible);
    EXPECT_EQ(saved.LastPanel, 3);
    const PropertyListValue record = OnDisk(folders, "WindowPreferences");
    // Geometry is stored as text, while the toolbar size is an integer and its visibility a
    // boolean. The getter hands the geometry out as text as well.
    EXPECT_EQ(record.ValueFor("Width"), PropertyListValue::FromString("320"));
    EXPECT_EQ(record.ValueFor("ToolbarViewSize"), PropertyListValue::FromInteger(0));
    EXPECT_EQ(record.ValueFor("ToolbarVisible"), PropertyListValue::FromBoolean(false));

    // Minimised, and with no pane: the new record replaces the old one without geometry.
    const QVariantMap minimised = CorePreferences::WindowRecord(QRect(1, 2, 3, 4), true, 2, 1, true, 0);
    // The minimised state leaves out the four geometry keys, and a panel of 0 leaves out
    // LastPanel. The keys come sorted because QVariantMap keeps them in order.
    EXPECT_EQ(minimised.keys(), (QStringList{"ToolbarViewMode", "ToolbarViewSize", "ToolbarVisible"}));
    CorePreferences::SetPrefsDictionaryValue("WindowPreferences", minimised);
    saved = CorePreferences::GetPrefsWindowValue("WindowPreferences");
    // The earlier record had a Top of 60 and a Width of 320. Both read as empty now, so the
    // dictionary is replaced as a whole and not merged key by key.
    EXPECT_EQ(saved.Top, "");
    EXPECT_EQ(saved.Width, "");
    EXPECT_EQ(saved.ToolbarViewSize, 2);
    EXPECT_EQ(saved.LastPanel, 0);
    // Without a window there is no geometry to record, so a null pointer is answered with an
    // exception and not with an empty record.
    EXPECT_THROW(CorePreferences::SetPrefsValue("WindowPreferences", static_cast<const QWidget*>(nullptr), 0, true, 0),
                 NilObjectException);
}

TEST(CorePreferences, AnotherProcessReadsEveryTypeBack)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    // Holds what is easily lost in XML: letters outside ASCII, markup characters, quotes, a line
    // break and spaces at the start and end of a line.
    CorePreferences::SetPrefsValue("Text", QStringLiteral("Grüße <&> \"x\"\n  end "));
    CorePreferences::SetPrefsValue("Flag", true, false);
    CorePreferences::SetPrefsValue("Whole", 60.0, false);
    CorePreferences::SetPrefsValue("Fraction", 0.1, false);
    const QDateTime moment(QDate(2020, 5, 6), QTime(7, 8, 9));
    CorePreferences::SetPrefsValue("When", moment);
    CorePreferences::SetPrefsBinaryValue("Blob", QByteArray("\x00\x7f\xff", 3));
    CorePreferences::SetPrefsDictionaryValue(
        "Nested", QVariantMap{{"i", 7},
                              {"d", 2.0},
                              {"b", false},
                              {"s", "t"},
                              {"inner", QVariantMap{{"k", -3}}},
                              {"list", QVariantList{QVariantMap{{"z", 1}}}}});
    // The table is changed directly, without a setter, so Save has to carry it into the store. The
    // first row has no name, to see how an empty name is stored.
    LocalPreferences::HighScores() = {{500, QString()}, {300, QStringLiteral("Ann")}};
    // The other process starts right after this call with no FinishWrites between, so the file
    // must be complete when Save returns.
    CorePreferences::Save();

    QProcess reader;
    // The reader gets the two folders first and then the keys to print, in the order in which its
    // output is compared below.
    reader.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/preference_reader"),
                 {folders.UserFolder(), folders.AllUsersFolder(), "Text", "Flag", "Whole", "Fraction", "When", "Blob",
                  "Nested", "HighScores", "LastVersion"});
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The first text takes two entries because its own line break is split as well, and its
    // closing space must survive. 0.1 is printed with 17 significant digits, enough to show that
    // the exact double came back. Dictionary keys appear sorted, and the score of 500 has no Name
    // key because its name was empty.
    const QStringList expected = {
        "Text string:Grüße <&> \"x\"",
        "  end ",
        "Flag bool:true",
        "Whole real:60",
        "Fraction real:0.10000000000000001",
        QStringLiteral("When real:%1").arg(DateSeconds::TotalSeconds(moment)),
        "Blob data:007fff",
        "Nested {b=bool:false,d=real:2,i=integer:7,inner={k=integer:-3},list=[{z=integer:1}],s=string:t}",
        "HighScores [{Score=integer:500},{Name=string:Ann,Score=integer:300}]",
        "LastVersion string:" + QStringLiteral(TOLVANE_VERSION),
        "score 500 ",
        "score 300 Ann",
        "access 0"};
    EXPECT_EQ(lines, expected);
}

TEST(CorePreferences, DamagedFilesGiveWhatCanBeReadAndAreKeptBeforeRewriting)
{
    // Two whole entries that stand before the damage in the first four cases. A reader that stops
    // at the fault must still deliver them.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                            "<key>ProxyAddress</key><string>kept</string>\n<key>ScoreGoal</key><real>75</real>\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool keepsValues;
    };
    // The first four break off or go wrong after the shared beginning and keep its values. The
    // last four have no dictionary at the top, so nothing can be recovered and the defaults apply.
    const Case cases[] = {
        {"truncated", head + "<key>MusicEnabled</key><fal", true},
        {"cut inside a text", head + "<key>ShowDebugMenu</key><true/><key>LastVersion</key><string>1.", true},
        {"mismatched tags", head + "<key>MusicEnabled</key><false></true></dict></plist>", true},
        {"bad values", head + "<key>MusicEnabled</key><integer>many</integer><key>Odd</key><unknown/></dict></plist>", true},
        {"not a property list", "this is not a preference file at all", false},
        {"another XML document", "<html><body>hello</body></html>", false},
        {"an array at the top", "<plist version=\"1.0\"><array><string>x</string></array></plist>", false},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceFolders folders;
        folders.WriteUserFile(c.bytes);
        // Set up before Load, because the complaint about the file is expected from there.
        LogCapture log;
        CorePreferences::Load();
        EXPECT_EQ(CorePreferences::GetPrefsStrValue("ProxyAddress"), c.keepsValues ? "kept" : "");
        EXPECT_EQ(CorePreferences::GetPrefsNumberValue("ScoreGoal"), c.keepsValues ? 75.0 : 60.0);
        // Whatever was damaged takes its default.
        EXPECT_TRUE(CorePreferences::GetPrefsBoolValue("MusicEnabled"));
        // In the second case the file ends inside this text, after "1.". The fragment must not be
        // taken for a value, so the key reads as if it were absent.
        EXPECT_EQ(CorePreferences::GetPrefsStrValue("LastVersion"), "");
        EXPECT_EQ(log.Lines().filter("could not be read completely").size(), 1) << log.Lines().join('\n').toStdString();

        // The first change makes the store rewrite the damaged file. This is the moment at which
        // the copy has to be made.
        CorePreferences::SetPrefsValue("ProxyEnabled", true, false);
        CorePreferences::FinishWrites();
        const QStringList copies =
            QDir(folders.UserFolder()).entryList({"*.unreadable-*"}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        // The copy must match byte for byte, so that whatever the reader could not recover is
        // still there.
        EXPECT_EQ(ReadAll(folders.UserFolder() + "/" + copies[0]), c.bytes);
        // The rewritten file is whole again and holds what was recovered.
        const auto reread = PropertyListFile::Read(folders.UserFile());
        EXPECT_TRUE(reread.parsed.complete);
        EXPECT_EQ(OnDisk(folders, "ProxyEnabled"), PropertyListValue::FromBoolean(true));
        // The setter touched ProxyEnabled alone, so finding ProxyAddress shows that recovered
        // values are carried into the new file.
        EXPECT_EQ(OnDisk(folders, "ProxyAddress").IsNil(), !c.keepsValues);
        CorePreferences::SetPrefsValue("ProxyEnabled", false, false);
        CorePreferences::FinishWrites();
        // The second write meets a whole file and must not make another copy.
        EXPECT_EQ(QDir(folders.UserFolder()).entryList({"*.unreadable-*"}, QDir::Files).size(), 1);
        // Ends the store while this round's folders still exist, so that the next round loads its
        // own file.
        CorePreferences::Unload();
    }
}

// A stored value wins over the default even when it is of another type than the read asks
// for; what cannot be converted reads False, 0, the empty text, nil or an empty list.
TEST(CorePreferences, WrongTypesUnderKnownKeysReadAsTheirConversionsGiveThem)
{
    PreferenceFolders folders;
    // Each known key holds a type that its usual getter does not expect. Some convert to something
    // useful and others have no sensible reading at all.
    folders.WriteUserFile(PreferenceFolders::PlistWith(
        "<key>MusicEnabled</key><array><true/></array><key>ScoreGoal</key><dict/>"
        "<key>SoftwareUpdateLastMsg</key><array/><key>HighScores</key><string>lots</string>"
        "<key>WindowEditor</key><integer>3</integer><key>ProxyAddress</key><string>kept</string>"
        "<key>WarnLargeXML</key><date>2020-01-02T03:04:05Z</date><key>ProxyPort</key><data>AQI=</data>"
        "<key>CheckUpdatesAtStartup</key><dict><key>a</key><true/></dict>"
        "<key>SoftwareUpdateLastCheck</key><array/><key>Blob</key><string>text</string>"));
    LogCapture log;
    CorePreferences::Load();
    const std::pair<const char*, bool> bools[] = {
        {"MusicEnabled", false}, {"WarnLargeXML", false}, {"CheckUpdatesAtStartup", false}};
    for (const auto& [key, expected] : bools) {
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(QString::fromLatin1(key)), expected) << key;
        // Read a second time to see that the answer stays the same and that the warning counted at
        // the end of the test is not repeated.
        EXPECT_EQ(CorePreferences::GetPrefsBoolValue(QString::fromLatin1(key)), expected) << key << " again";
    }
    const std::pair<const char*, double> numbers[] = {{"ScoreGoal", 0.0}, {"ProxyPort", 0.0}, {"MusicEnabled", 0.0}};
    for (const auto& [key, expected] : numbers)
        EXPECT_EQ(CorePreferences::GetPrefsNumberValue(QString::fromLatin1(key)), expected) << key;
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("SoftwareUpdateLastMsg"), "");
    // The same two bytes have a text form, "01 02", but no number, which is why ProxyPort read as
    // 0 above and not as its default of 80.
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("ProxyPort"), "01 02");
    // The caller's fallback serves a missing key. Here the key exists but holds an array, which
    // converts to 0 seconds, so the result is the date for zero and not the invalid date passed
    // in.
    EXPECT_EQ(CorePreferences::GetPrefsDateValue("SoftwareUpdateLastCheck", QDateTime()),
              DateSeconds::FromTotalSeconds(0));
    // Text is not turned into bytes: a string under the key gives an empty array.
    EXPECT_EQ(CorePreferences::GetPrefsBinaryValue("Blob"), QByteArray());
    EXPECT_FALSE(CorePreferences::GetPrefsDictionaryValue("ProxyAddress").has_value());
    EXPECT_TRUE(CorePreferences::GetPrefsDictionariesValue("ProxyAddress").isEmpty());
    EXPECT_TRUE(LocalPreferences::HighScores().isEmpty());
    // An integer in place of the record counts as no record, so the default toolbar size of 1 is
    // returned.
    EXPECT_EQ(CorePreferences::GetPrefsWindowValue("WindowEditor").ToolbarViewSize, 1);
    // Reading ProxyAddress as a dictionary and as a list must not have changed or removed the
    // stored text.
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("ProxyAddress"), "kept");
    // MusicEnabled was read three times, twice as a boolean and once as a number, yet it is logged
    // once.
    EXPECT_EQ(log.Lines().filter("\"MusicEnabled\" holds a CFArray").size(), 1);
}

TEST(CorePreferences, AllUsersSettingIsWrittenToTheSharedDomain)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    EXPECT_FALSE(CorePreferences::GetSavePreferencesForAllUsers());
    EXPECT_TRUE(CorePreferences::SetSavePreferencesForAllUsers(true));
    EXPECT_TRUE(CorePreferences::GetSavePreferencesForAllUsers());
    // The file is read without FinishWrites, so the setting must already be on disk when its
    // setter returns.
    EXPECT_NE(ReadAll(folders.AllUsersFile()).indexOf("SavePreferencesForAllUsers"), -1);
    // Nothing goes to the user's file, although the store is still working in the user's domain.
    EXPECT_FALSE(QFile::exists(folders.UserFile()));
    EXPECT_TRUE(folders.Messages().isEmpty());
    // It takes effect at the next start.
    EXPECT_EQ(CorePreferences::AccessMode(), 0);
    // Unload followed by Load stands for a restart. The mode then follows the switch found in the
    // shared file.
    CorePreferences::Unload();
    CorePreferences::Load();
    EXPECT_EQ(CorePreferences::AccessMode(), 1);
}

TEST(CorePreferences, RefusedAllUsersWriteReachesTheUser)
{
    TempDir blocked;
    // A folder that cannot be created: its parent is a file.
    blocked.WriteFile("file", "x");
    PreferenceFolders folders;
    // Points the store at the blocked folder after PreferenceFolders has set its own, and before
    // Load. The user's folder stays usable, so only the shared write can fail.
    PreferenceBackend::UseFolders(folders.UserFolder(), QString::fromStdString((blocked.Path() / "file" / "all").string()));
    CorePreferences::Load();
    LogCapture log;
    // The result reports the failure to the caller, in addition to the message for the user and
    // the line in the log.
    EXPECT_FALSE(CorePreferences::SetSavePreferencesForAllUsers(true));
    ASSERT_EQ(folders.Messages().size(), 1);
    EXPECT_TRUE(folders.Messages()[0].startsWith("The setting could not be saved for all users.\n\n"));
    // A refused setting must not linger in memory, where it would look saved until the next start.
    EXPECT_FALSE(CorePreferences::GetSavePreferencesForAllUsers());
    EXPECT_TRUE(log.Contains("could not be written"));
}

TEST(CorePreferences, FailedSynchronisationIsLoggedAndKeepsTheValuesInMemory)
{
    TempDir blocked;
    blocked.WriteFile("file", "x");
    PreferenceFolders folders;
    // This time the user's own folder is the one that cannot be created, so every ordinary setter
    // leads to a write that fails.
    PreferenceBackend::UseFolders(QString::fromStdString((blocked.Path() / "file" / "user").string()), folders.AllUsersFolder());
    CorePreferences::Load();
    LogCapture log;
    CorePreferences::SetPrefsValue("ProxyAddress", QStringLiteral("memory"));
    // A second change gives the store another reason to write, and with it a chance to repeat its
    // message.
    CorePreferences::SetPrefsValue("ProxyPort", QStringLiteral("8080"));
    // The writes fail on the store's writing thread; the event loop brings the news.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return log.Contains("Failed to synchronize preferences between RAM and disk."); }));
    // Must return even though the writes fail. Waiting for them here also means that the count
    // below is not taken too early.
    CorePreferences::FinishWrites();
    EXPECT_EQ(CorePreferences::GetPrefsStrValue("ProxyAddress"), "memory");
    // The player hears of it once, however many writes fail.
    ASSERT_EQ(folders.Messages().size(), 1);
    EXPECT_TRUE(folders.Messages()[0].startsWith("Your settings and high scores cannot be saved.\n\n"));
}

}  // namespace
