// Every text of the program's small windows shows whole with the fonts this system has: the
// about box, a message box, the large-file prompt and the high-score windows. Each window is
// also kept as a picture in the build tree's screenshots folder to be looked at.
#include "GameWindowsFixture.h"

#include "dialogs/WindowOpeners.h"
#include "dialogs/wndAbout.h"
#include "dialogs/wndMsgBox.h"
#include "files/wndWarnXMLSize.h"
#include "game/HighScoreEntry.h"
#include "game/LocalPreferences.h"
#include "windowing/TextFit.h"
#include "windows/CoreEngine.h"
#include "windows/wndHighScores.h"
#include "windows/wndNewHighScore.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

void Keep(QWidget& window, const QString& name)
{
    const QString folder = QStringLiteral(TOLVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    window.grab().save(folder + QStringLiteral("/whole-texts-") + name + QStringLiteral(".png"));
}

// Shows the window, keeps its picture and answers which of its controls cut their text.
std::string CutIn(QWidget& window, const QString& name)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window)) << name.toStdString();
    // The layouts the showing asked for are done before the picture and the measuring.
    QCoreApplication::sendPostedEvents();
    Keep(window, name);
    return TextFit::CutControls(window).join(QStringLiteral(", ")).toStdString();
}

class WholeTexts : public GameWindowsFixture {};

}  // namespace

TEST_F(WholeTexts, TheAboutBoxShowsItsRightsNoticeWhole)
{
    GlobalMethods::ShowAboutWindow(false);
    const QList<wndAbout*> boxes = OpenWindowsOf<wndAbout>();
    ASSERT_EQ(boxes.size(), 1);
    wndAbout* about = boxes.first();
    EXPECT_EQ(CutIn(*about, QStringLiteral("about")), "");
    // The notice's two lines, the first wrapped when the font needs it, are all inside.
    EXPECT_GE(about->lblCopyright()->height(), TextFit::NeededHeight(*about->lblCopyright()));
    EXPECT_LE(about->lblCopyright()->geometry().bottom(), about->height() - 1);
    about->close();
}

TEST_F(WholeTexts, AMessageBoxShowsHeaderAndDescriptionWhole)
{
    const struct {
        const char* name;
        QString header;
        QString description;
    } cases[] = {
        {"message-short", QStringLiteral("Could not load default level set."), QString()},
        {"message-long", QStringLiteral("\"A level set with a rather long name of its own.dvx\" could not be saved: the disk is full."),
         QStringLiteral("No space left on disk (Code -34). Make room on the disk, then save again. The file as it "
                        "was before is kept.\n\nFrom: /home/player/Documents/Levels/ZRQTemp-abcdefghij0123456789")},
    };
    for (const auto& c : cases) {
        auto* box = new wndMsgBox;
        box->Constructor();
        box->Fill(c.header, c.description);
        box->Show();
        EXPECT_EQ(CutIn(*box, QString::fromLatin1(c.name)), "") << c.name;
        box->close();
    }
}

TEST_F(WholeTexts, TheLargeFilePromptShowsItsTextsWholeOverItsWindow)
{
    QWidget front;
    front.setWindowTitle(QStringLiteral("Game"));
    front.setGeometry(300, 200, 700, 500);
    front.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));

    wndWarnXMLSize prompt;
    prompt.Constructor();
    QString text = prompt.lblWarning()->text();
    text.replace(QStringLiteral("[FILENAME]"), QStringLiteral("A very large level set made by a keen player.dvx"));
    text.replace(QStringLiteral("[FILESIZE]"), QStringLiteral("123.4 MB"));
    prompt.lblWarning()->setText(text);
    prompt.FitTexts();
    prompt.Show(false);
    EXPECT_EQ(CutIn(prompt, QStringLiteral("large-file-prompt")), "");
    // Over the window it was opened from, not in a corner of the screen.
    EXPECT_TRUE(front.frameGeometry().contains(prompt.frameGeometry().center()))
        << prompt.frameGeometry().x() << "," << prompt.frameGeometry().y();
    prompt.close();
}

TEST_F(WholeTexts, TheHighScoreWindowsShowTheirTextsWhole)
{
    LocalPreferences::HighScores().clear();
    LocalPreferences::HighScores().append(DravelHighScore{123456789, QStringLiteral("Wilhelmina Featherstonehaugh")});
    LocalPreferences::HighScores().append(DravelHighScore{900, QStringLiteral("Bo")});
    CoreEngine::ShowHighScores();
    const QList<wndHighScores*> lists = OpenWindowsOf<wndHighScores>();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(CutIn(*lists.first(), QStringLiteral("high-scores")), "");
    lists.first()->close();

    HighScoreEntry* entry = HighScoreEntry::Make();
    auto* dialog = dynamic_cast<wndNewHighScore*>(entry);
    ASSERT_NE(dialog, nullptr);
    dialog->SetTotalScore(5000);
    dialog->ShowEntry();
    EXPECT_EQ(CutIn(*dialog, QStringLiteral("new-high-score")), "");
    dialog->close();
}
