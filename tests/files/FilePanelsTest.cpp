/*
 * Follows a file panel request from its arguments to the chosen file, at three levels. The
 * settings tests check the plain values worked out for a panel, with nothing on screen. The caller
 * tests let ScriptedFilePanel answer, then pass the chosen place on to the saving code. The last
 * tests open real Qt dialogs, which block the caller until they close, so each answer is scheduled
 * with WhenShown before the call that opens the panel. The remembered start folders live in the
 * preferences, so the steps of that last test depend on their order.
 */
#include "app/PreferenceTestSupport.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "files/OpenPanel.h"
#include "files/SafeSave.h"
#include "files/SavePanel.h"
#include "files/SystemFilePanel.h"
#include "files/XMLExtension.h"
#include "support/FullDisk.h"
#include "support/MessageRecorder.h"
#include "support/ScriptedFilePanel.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace FolderItemExtension;

namespace {

// A type with nothing but its extensions text filled in, since that is the part AllowedFileTypes
// is tested on.
FileTypes::FileType TypeWith(const QString& extensions)
{
    return FileTypes::FileType{QStringLiteral("Test"), extensions, {}, {}};
}

// Initializes the types on each call, so a test that needs the level type does not depend on
// another test having run first.
FileTypes::FileType LevelType()
{
    FileTypes::Initialize();
    return FileTypes::XMLLevelFile();
}

// --- what the panels are asked to show ---------------------------------------------------

TEST(FilePanelSettings, ExtensionsTextsGiveOneCleanEntryPerExtensionInTheirOrder)
{
    struct Case {
        QList<FileTypes::FileType> types;
        QStringList allowed;
    };
    // The text is split at semicolons, each piece is trimmed and then loses one leading dot, so "
    // .xml" gives "xml" and ".." gives ".". An empty piece is kept: "a;;b" yields three entries,
    // the middle one empty.
    const Case cases[] = {
        {{}, {}},
        {{LevelType()}, {QStringLiteral("dvx")}},
        {{TypeWith(QStringLiteral(".txt; log ;.. ; .xml"))},
         {QStringLiteral("txt"), QStringLiteral("log"), QStringLiteral("."), QStringLiteral("xml")}},
        {{TypeWith(QStringLiteral("a;;b")), TypeWith(QStringLiteral(".c"))},
         {QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllowedFileTypes(c.types), c.allowed) << c.allowed.join(',').toStdString();
}

TEST(FilePanelSettings, DefaultNamesAreCutTo255CharactersKeepingTheirOwnExtension)
{
    const QString a300 = QString(300, QLatin1Char('a'));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
    struct Case {
        QString name;
        QString offered;
    };
    // The limit of 255 includes the extension: 300 letters plus ".dvx" keep 251 letters and the 4
    // characters of the extension. The extension starts at the last dot, so ".tar.gz" keeps ".gz"
    // and 252 letters. The smiles show that characters are counted, not UTF-16 units: 251 of them
    // take 502 units, and none is cut in half.
    const Case cases[] = {
        {QStringLiteral("New Level.dvx"), QStringLiteral("New Level.dvx")},
        {QString(), QString()},
        {a300 + QStringLiteral(".dvx"), QString(251, QLatin1Char('a')) + QStringLiteral(".dvx")},
        {a300, QString(255, QLatin1Char('a'))},
        {QStringLiteral("a.b.") + a300.left(10), QStringLiteral("a.b.") + a300.left(10)},
        {a300 + QStringLiteral(".tar.gz"), QString(252, QLatin1Char('a')) + QStringLiteral(".gz")},
        {smile.repeated(300) + QStringLiteral(".txt"), smile.repeated(251) + QStringLiteral(".txt")},
    };
    for (const Case& c : cases) {
        const QString offered = ShortenedDefaultName(c.name);
        EXPECT_EQ(offered, c.offered) << c.name.left(20).toStdString();
        // QString's own size would count UTF-16 units, so the name is converted to count whole
        // characters.
        EXPECT_LE(offered.toUcs4().size(), 255);
    }
}

TEST(FilePanelSettings, TheOpenPanelRunsInAGivenFolderShownOnlyWhenItExistsElseByTypesElsePlainly)
{
    TempDir dir;
    // Nothing is created at this path, so the item names a folder that does not exist.
    const FolderItem missing(dir.Path() / "gone");
    const OpenPanelSettings inFolder =
        OpenPanelSettingsFor("T", "M", dir.Item(), true, true, false, true, true, {LevelType()});
    // A given folder takes precedence over the types: the level type is passed as well, yet the
    // panel runs for the folder.
    EXPECT_EQ(inFolder.RunMode, OpenPanelSettings::Run::ForDirectory);
    EXPECT_EQ(inFolder.DirectoryURL, dir.Item());
    EXPECT_EQ(inFolder.RunDirectory, dir.Item());
    EXPECT_EQ(inFolder.Title, "T");
    EXPECT_EQ(inFolder.Message, "M");
    EXPECT_EQ(inFolder.Prompt, "Choose");
    EXPECT_TRUE(inFolder.ShowsHiddenFiles && inFolder.TreatsFilePackagesAsDirectories && inFolder.CanChooseDirectories &&
                inFolder.AllowsMultipleSelection && inFolder.ResolvesAliases);
    // The one flag passed as false must end up here and the four true ones above, which would
    // reveal two swapped arguments.
    EXPECT_FALSE(inFolder.CanChooseFiles);

    const OpenPanelSettings notThere = OpenPanelSettingsFor("", "", missing, false, false, true, false, false, {});
    // A missing folder still decides the way the panel runs and is kept as RunDirectory. Just
    // DirectoryURL, the folder to show, stays unset.
    EXPECT_EQ(notThere.RunMode, OpenPanelSettings::Run::ForDirectory);
    EXPECT_FALSE(notThere.DirectoryURL);
    EXPECT_EQ(notThere.RunDirectory, missing);

    // Without a folder the types decide: a list with a type runs for types, an empty list runs
    // plainly.
    EXPECT_EQ(OpenPanelSettingsFor("", "", std::nullopt, false, false, true, false, false, {LevelType()}).RunMode,
              OpenPanelSettings::Run::ForTypes);
    EXPECT_EQ(OpenPanelSettingsFor("", "", std::nullopt, false, false, true, false, false, {}).RunMode,
              OpenPanelSettings::Run::Plain);
}

TEST(FilePanelSettings, TheSavePanelSetsTextsOnlyWhenGivenAndRunsInAnExistingFolderOnly)
{
    TempDir dir;
    const SavePanelSettings bare = SavePanelSettingsFor("", "", "", std::nullopt, false, false, {});
    // Empty texts become unset values rather than empty strings, which lets the panel tell "not
    // given" apart and keep its own title.
    EXPECT_FALSE(bare.Title);
    EXPECT_FALSE(bare.Message);
    EXPECT_FALSE(bare.NameFieldStringValue);
    EXPECT_EQ(bare.Prompt, "Save");
    EXPECT_TRUE(bare.AllowsOtherFileTypes && bare.CanSelectHiddenExtension && bare.CanCreateDirectories);
    EXPECT_TRUE(bare.AllowedFileTypes.isEmpty());
    EXPECT_EQ(bare.RunMode, SavePanelSettings::Run::Plain);

    // 304 characters, so the name field must receive the shortened form and not the name as
    // passed.
    const QString longName = QString(300, QLatin1Char('x')) + QStringLiteral(".dvx");
    const SavePanelSettings full = SavePanelSettingsFor("Save Level", "Where?", longName, dir.Item(), true, true,
                                                        {LevelType()});
    EXPECT_EQ(full.Title, QStringLiteral("Save Level"));
    EXPECT_EQ(full.Message, QStringLiteral("Where?"));
    EXPECT_EQ(full.NameFieldStringValue, ShortenedDefaultName(longName));
    EXPECT_EQ(full.AllowedFileTypes, QStringList{"dvx"});
    EXPECT_EQ(full.RunMode, SavePanelSettings::Run::ForDirectory);
    EXPECT_EQ(full.DirectoryURL, dir.Item());

    const SavePanelSettings gone =
        SavePanelSettingsFor("", "", "a.txt", FolderItem(dir.Path() / "gone"), false, false, {});
    // Unlike the open panel, the save panel falls back to a plain run when the folder is missing.
    EXPECT_EQ(gone.RunMode, SavePanelSettings::Run::Plain);
    EXPECT_FALSE(gone.DirectoryURL);
}

// --- the callers' roads, answered by a scripted panel ---------------------------------------

TEST(FilePanelCallers, CancelGivesNothingAndTheChosenItemsComeBackInTheirOrder)
{
    TempDir dir;
    const FolderItem a(dir.WriteFile("a.dvx")), b(dir.WriteFile("b.dvx"));
    ScriptedFilePanel panel;
    // An answer stays in force until the next one is set: this empty choice serves both open calls
    // below.
    panel.ChooseToOpen({});
    panel.ChooseToSave(std::nullopt);
    EXPECT_FALSE(GetOpenFileRQ("Load Levels", "", std::nullopt, {LevelType()}));
    EXPECT_FALSE(GetSaveFileZRQ("Save Level", "", "New Level.dvx", std::nullopt, {LevelType()}));
    EXPECT_TRUE(GetOpenMasterDialogZRQ("", "", std::nullopt, false, false, true, false, true, {}).empty());

    // Chosen against the alphabet, so a sorted result would be noticed.
    panel.ChooseToOpen({b, a});
    EXPECT_EQ(GetOpenMasterDialogZRQ("", "", std::nullopt, false, false, true, false, true, {}),
              (std::vector<FolderItem>{b, a}));
    panel.ChooseToOpen({a, b});
    // A caller that asks for one file gets the first of the chosen items.
    EXPECT_EQ(GetOpenFileRQ("Load Levels", "", std::nullopt, {LevelType()}), a);
    // Four open requests were made above, two cancelled and two answered. The assertion also makes
    // sure that last() has an entry to return.
    ASSERT_EQ(panel.OpenPanels().size(), 4);
    const OpenPanelSettings& loadLevels = panel.OpenPanels().last();
    EXPECT_EQ(loadLevels.Title, "Load Levels");
    EXPECT_EQ(loadLevels.AllowedFileTypes, QStringList{"dvx"});
    EXPECT_EQ(loadLevels.RunMode, OpenPanelSettings::Run::ForTypes);
    EXPECT_FALSE(loadLevels.ShowsHiddenFiles || loadLevels.AllowsMultipleSelection || loadLevels.CanChooseDirectories);
}

TEST(FilePanelCallers, SavingALevelSetAndACrashReportGoThroughThePanelAndTheSafeSave)
{
    TempDir dir;
    MessageRecorder messages;
    ScriptedFilePanel panel;
    // The file does not exist yet. The panel merely names the place, and the save below creates
    // the file.
    const FolderItem level(dir.Path() / "Mine.dvx");
    panel.ChooseToSave(level);
    FolderItemRef place = GetSaveFileZRQ("Save Level", "", "New Level.dvx", std::nullopt, {LevelType()});
    ASSERT_EQ(place, level);
    XmlDocument document;
    document.AppendElement("levels");
    // The place returned by the panel goes straight into the save, as a caller would do it.
    EXPECT_TRUE(XMLExtension::ApplyXMLFile(&document, place, false, "XML?", "QTVL"));
    EXPECT_TRUE(level.Exists());

    const FolderItem report(dir.Path() / "report.log");
    panel.ChooseToSave(report);
    const FolderItemRef reportPlace =
        GetSaveFileZRQ("", "", "Crash Log for Tolvane (1.0).txt", std::nullopt, {});
    // The report is saved without types, so the chosen ".log" is kept although the offered name
    // ends in ".txt".
    ASSERT_EQ(reportPlace, report);
    EXPECT_TRUE(SaveInfoToFileZRQ(*reportPlace, QStringLiteral("crash"), true));

    ASSERT_EQ(panel.SavePanels().size(), 2);
    EXPECT_EQ(panel.SavePanels()[0].Title, QStringLiteral("Save Level"));
    EXPECT_EQ(panel.SavePanels()[0].NameFieldStringValue, QStringLiteral("New Level.dvx"));
    EXPECT_FALSE(panel.SavePanels()[1].Title);
    EXPECT_TRUE(panel.SavePanels()[1].AllowedFileTypes.isEmpty());
    EXPECT_EQ(panel.SavePanels()[1].NameFieldStringValue, QStringLiteral("Crash Log for Tolvane (1.0).txt"));
    // Neither save may show the user a message when it succeeds.
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST(FilePanelCallers, AReplacedLevelSetOnAFullDiskStaysAsItWas)
{
    FullDisk disk;
    MessageRecorder messages;
    const FolderItem level(disk.Path() / "Mine.dvx");
    // The old level set has to be on the disk before the space is taken, as this save needs room
    // itself.
    ASSERT_TRUE(SaveInfoToFileZRQ(level, QStringLiteral("<levels>old</levels>"), true));
    ScriptedFilePanel panel;
    panel.ChooseToSave(level);
    FolderItemRef place = GetSaveFileZRQ("Save Level", "", "New Level.dvx", std::nullopt, {LevelType()});
    XmlDocument document;
    // Large enough that the new text cannot squeeze into a little space left over on the full
    // disk.
    document.AppendElement("levels").AppendText(QByteArray(200000, 'x'));
    disk.Fill();
    // The failed save must leave the old file alone, tell the user once and clean up after itself.
    // The checks below cover these three points.
    EXPECT_FALSE(XMLExtension::ApplyXMLFile(&document, place, false, "XML?", "QTVL"));
    disk.MakeRoom();
    QFile in(level.NativePath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The old text must be complete, so the new one may not be written over the file in place.
    EXPECT_EQ(in.readAll(), QByteArray("<levels>old</levels>"));
    EXPECT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(level.Parent()->Children().size(), 1u);  // no temporary file left beside it
}

// --- the real panels on the display ---------------------------------------------------------

QFileDialog* ShownPanel(const char* name)
{
    // Looks for a visible dialog by its object name, which tells the open panel from the save
    // panel. Returns null while none is shown, and WhenShown takes that as a reason to wait.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* panel = qobject_cast<QFileDialog*>(window);
            panel && panel->isVisible() && panel->objectName() == QLatin1String(name))
            return panel;
    return nullptr;
}

// Returns the first visible message box whatever it asks, so it suits moments when just one
// question can be on screen.
QMessageBox* ShownQuestion()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    return nullptr;
}

// Runs act once the thing that find looks for is on screen (at most ten seconds).
template <typename Find, typename Act>
void WhenShown(Find find, Act act, int attempt = 0)
{
    // The timer fires inside the event loop of the panel that blocks the test, which is why this
    // must be called before the panel is opened. find and act are copied into the timer's function
    // because WhenShown has returned by then. It looks every 50 ms, and attempts 0 to 200 make up
    // the ten seconds.
    QTimer::singleShot(50, [find, act, attempt] {
        if (auto* shown = find()) {
            act(shown);
            return;
        }
        if (attempt < 200)
            WhenShown(find, act, attempt + 1);
        else
            ADD_FAILURE() << "nothing came up";
    });
}

void TypeAndConfirm(QFileDialog* panel, const QString& name)
{
    // The object name of the name field in Qt's own file dialog. A dialog drawn by the system
    // would not have this child.
    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(name);
    // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(panel)->accept();
}

TEST(SystemFilePanel, TheOpenPanelShowsItsTextsAndTypesAndGivesTheChosenFilesOrNothing)
{
    TempDir dir;
    const FolderItem a(dir.WriteFile("a.dvx")), b(dir.WriteFile("b.dvx"));
    dir.WriteFile("notes.txt");
    const auto find = [] { return ShownPanel(SystemFilePanel::kOpenPanelName); };
    // The expectations sit in a function that runs later. This flag proves that it ran, and
    // capturing it by reference works because the open call does not return before the panel is
    // closed.
    bool seen = false;
    WhenShown(find, [&](QFileDialog* panel) {
        seen = true;
        EXPECT_EQ(panel->windowTitle(), "Load Levels");
        EXPECT_EQ(panel->nameFilters(), QStringList{"*.dvx"});
        EXPECT_EQ(panel->labelText(QFileDialog::Accept), "Choose");
        // Both paths are resolved, so a temporary folder reached through a link still compares
        // equal.
        EXPECT_EQ(QDir(panel->directory()).canonicalPath(), QDir(dir.Item().NativePath()).canonicalPath());
        auto* message = panel->findChild<QLabel*>(SystemFilePanel::kMessageName);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), "Pick a level set");
        panel->reject();
    });
    EXPECT_FALSE(GetOpenFileRQ("Load Levels", "Pick a level set", dir.Item(), {LevelType()}));
    EXPECT_TRUE(seen);

    WhenShown(find, [&](QFileDialog* panel) {
        // Allowing several items must reach the dialog as its mode for multiple existing files.
        EXPECT_EQ(panel->fileMode(), QFileDialog::ExistingFiles);
        // Several names are typed in quotes with spaces between them. b comes first here and must
        // come first in the result.
        TypeAndConfirm(panel, QStringLiteral("\"b.dvx\" \"a.dvx\""));
    });
    EXPECT_EQ(GetOpenMasterDialogZRQ("", "", dir.Item(), false, false, true, false, true, {LevelType()}),
              (std::vector<FolderItem>{b, a}));
}

TEST(SystemFilePanel, TheSavePanelOffersTheNameAndAsksBeforeReplacingAFile)
{
    TempDir dir;
    // The file is there under the offered name, so confirming without a change leads to the
    // question about replacing it.
    const FolderItem existing(dir.WriteFile("New Level.dvx", "old"));
    const auto find = [] { return ShownPanel(SystemFilePanel::kSavePanelName); };
    int questions = 0;
    WhenShown(find, [&](QFileDialog* panel) {
        EXPECT_EQ(panel->windowTitle(), "Save Level");
        EXPECT_EQ(panel->labelText(QFileDialog::Accept), "Save");
        auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "New Level.dvx");
        // The first question is answered No: the panel stays; the second Yes.
        WhenShown(ShownQuestion, [&, panel](QMessageBox* box) {
            ++questions;
            EXPECT_TRUE(box->text().contains("already exists")) << box->text().toStdString();
            box->button(QMessageBox::No)->click();
            // The pause lets the first question close and its accept call finish. Otherwise the
            // next search could find the old box again. With the panel as context, the timer is
            // dropped if the panel is gone.
            QTimer::singleShot(100, panel, [&, panel] {
                EXPECT_TRUE(panel->isVisible());
                WhenShown(ShownQuestion, [&](QMessageBox* again) {
                    ++questions;
                    again->button(QMessageBox::Yes)->click();
                });
                // The watcher for the second question is set before this call, because the
                // question holds up accept until it is answered.
                static_cast<QDialog*>(panel)->accept();
            });
        });
        // Starts the first round, with its watcher already waiting above.
        static_cast<QDialog*>(panel)->accept();
    });
    EXPECT_EQ(GetSaveFileZRQ("Save Level", "", "New Level.dvx", dir.Item(), {LevelType()}), existing);
    // One question for each confirmation. Fewer would mean that a file was replaced without
    // asking.
    EXPECT_EQ(questions, 2);
}

TEST(SystemFilePanel, TheSavePanelKeepsItsOwnTitleAddsTheTypeAndAcceptsAnyNameWithoutTypes)
{
    TempDir dir;
    const auto find = [] { return ShownPanel(SystemFilePanel::kSavePanelName); };
    WhenShown(find, [](QFileDialog* panel) {
        // No title was passed, so the panel must show one of its own.
        EXPECT_FALSE(panel->windowTitle().isEmpty());
        // An empty message adds no label at all, not a blank one.
        EXPECT_EQ(panel->findChild<QLabel*>(SystemFilePanel::kMessageName), nullptr);
        TypeAndConfirm(panel, QStringLiteral("report.log"));
    });
    EXPECT_EQ(GetSaveFileZRQ("", "", "Crash Log for Tolvane (1.0).txt", dir.Item(), {}),
              FolderItem(dir.Path() / "report.log"));

    // A name typed without an extension gets that of the type: "mine" comes back as "mine.dvx".
    WhenShown(find, [](QFileDialog* panel) { TypeAndConfirm(panel, QStringLiteral("mine")); });
    EXPECT_EQ(GetSaveFileZRQ("Save Level", "", "New Level.dvx", dir.Item(), {LevelType()}),
              FolderItem(dir.Path() / "mine.dvx"));

    // Cancelling the real panel gives an empty result, just as with the scripted one.
    WhenShown(find, [](QFileDialog* panel) { panel->reject(); });
    EXPECT_FALSE(GetSaveFileZRQ("Save Level", "", "New Level.dvx", dir.Item(), {LevelType()}));
}

}  // namespace

namespace {

// A panel opened without a folder of the caller's: the file the user chooses in it (a whole
// path) and the folder it is expected to start in.
struct PanelStart {
    // Chooses between the save panel and the open panel.
    bool save = false;
    QList<FileTypes::FileType> types;
    QString chosen;
    QString expectedStart;
};

// Resolves links so that folders can be compared as text. QDir gives an empty string for a folder
// that does not exist, so the folder has to be there when this is called.
QString CanonicalFolder(const QString& path)
{
    return QDir(path).canonicalPath();
}

// Opens the panel without a folder of the caller's, notes where it starts and chooses the file.
QString StartOf(const PanelStart& step)
{
    // Filled in while the panel is open. It stays empty if no panel appears, which then fails the
    // caller's comparison.
    QString started;
    const char* name = step.save ? SystemFilePanel::kSavePanelName : SystemFilePanel::kOpenPanelName;
    WhenShown([name] { return ShownPanel(name); },
              [&](QFileDialog* panel) {
                  // Read before a name is typed, since the chosen file may lie in another folder
                  // than the one the panel starts in.
                  started = CanonicalFolder(panel->directory().absolutePath());
                  TypeAndConfirm(panel, step.chosen);
              });
    // These checks are not fatal ones because GoogleTest's fatal assertions need a function that
    // returns void.
    if (step.save)
        EXPECT_EQ(GetSaveFileZRQ("", "", "New Level.dvx", std::nullopt, step.types), FolderItem::FromQString(step.chosen));
    else
        EXPECT_EQ(GetOpenFileRQ("Load Levels", "", std::nullopt, step.types), FolderItem::FromQString(step.chosen));
    // Handed back for the caller to compare, so the start folder and the chosen file are checked
    // apart from each other.
    return started;
}

}  // namespace

TEST(SystemFilePanel, APanelWithoutAFolderStartsWhereItsKindOfFileWentLastElseAtHome)
{
    // The first step expects that no folder has been remembered yet, so the preference folders are
    // set up before the preferences are loaded.
    PreferenceFolders folders;
    CorePreferences::Load();
    TempDir started, levels, reports;
    // Started from another folder than home: the panels do not start there.
    const QString before = QDir::currentPath();
    QDir::setCurrent(started.Item().NativePath());
    // The level set is opened, so it must exist. The two files to be saved are not created, which
    // keeps the question about replacing from appearing.
    const QString level = QString::fromStdString(levels.WriteFile("one.dvx").string());
    const QString newLevel = QString::fromStdString((levels.Path() / "two.dvx").string());
    const QString report = QString::fromStdString((reports.Path() / "report.txt").string());
    const QString home = CanonicalFolder(QDir::homePath());
    const QString levelFolder = CanonicalFolder(levels.Item().NativePath());
    const QString reportFolder = CanonicalFolder(reports.Item().NativePath());
    // The order matters, as the choice in one step sets the start of a later one. In step 3 the
    // save without types starts at home although the level sets already have a folder. The last
    // step shows that saving a report did not change the folder kept for level sets.
    const PanelStart steps[] = {
        {false, {LevelType()}, level, home},          // nothing used yet: home
        {false, {LevelType()}, level, levelFolder},   // the level set's folder
        {true, {}, report, home},                     // another kind of file: home
        {true, {LevelType()}, newLevel, levelFolder}, // saving a level set starts with level sets
        {true, {}, report, reportFolder},             // the report's folder
        {false, {LevelType()}, level, levelFolder},
    };
    // The trace names the chosen file, so a failure can be matched to its step.
    for (const PanelStart& step : steps) {
        SCOPED_TRACE(step.chosen.toStdString());
        EXPECT_EQ(StartOf(step).toStdString(), step.expectedStart.toStdString());
    }
    // A remembered folder that is gone: home again.
    std::filesystem::remove_all(reports.Path());
    // The folder is made again because the next file is chosen in it. The remembered one below is
    // a subfolder that does not exist.
    std::filesystem::create_directories(reports.Path());
    const QString other = QString::fromStdString((reports.Path() / "again.txt").string());
    // Writes the setting directly to stand for a folder that has vanished since it was used. The
    // step after it passes no types, the kind of file that uses this setting.
    Prefs::LastFileFolder.Write(QString::fromStdString((reports.Path() / "gone").string()));
    EXPECT_EQ(StartOf({true, {}, other, home}).toStdString(), home.toStdString());
    // The current folder belongs to the whole process. It is set back before the temporary folder
    // it points to is removed at the end of the test.
    QDir::setCurrent(before);
}
