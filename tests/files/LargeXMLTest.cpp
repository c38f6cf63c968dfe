/*
 * Tests the prompt shown before a large XML file is loaded and what LoadXMLFile does with the
 * answer. LoadXMLFile returns only after the prompt is answered, so a test first creates a
 * PromptAnswer, whose timer fires while the load waits, finds the visible window and clicks a
 * button. Remembered answers go to the WarnLargeXML and SkipLargeXML preferences, which outlast a
 * single test and are reset by the fixture. Reports of unreadable files are caught by a
 * MessageRecorder.
 */
#include "files/XMLExtension.h"
#include "files/wndWarnXMLSize.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/MessagePresenter.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace XMLExtension;

namespace {

// A file of the given length whose first bytes are a small level set; the rest is a hole, so a
// 50 MB file costs no disk space. The parser stops at the first zero byte.
FolderItem SparseLevelSet(const TempDir& dir, const char* name, off_t length)
{
    const auto path = dir.WriteFile(name, "<levels><level><layout>T</layout></level></levels>");
    // truncate lengthens as well as cuts. The text takes 50 bytes, so a smaller length would
    // damage the XML.
    EXPECT_EQ(::truncate(path.c_str(), length), 0);
    return FolderItem(path);
}

// Gives null when no prompt is on screen. A hidden window that still exists does not count, so one
// prompt is not answered twice.
wndWarnXMLSize* OpenPrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* prompt = qobject_cast<wndWarnXMLSize*>(widget); prompt && prompt->isVisible())
            return prompt;
    }
    return nullptr;
}

// Answers the prompt whenever one is shown while it lives, and records what it said.
class PromptAnswer {
public:
    explicit PromptAnswer(bool yes, bool remember = false) : yes_(yes), remember_(remember)
    {
        // The lambda may hold this because timer_ is a member: the connection ends with the
        // object.
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start(20);
    }

    int shown = 0;
    QString warning;

private:
    void Answer()
    {
        wndWarnXMLSize* prompt = OpenPrompt();
        if (!prompt)
            return;
        ++shown;
        // The text is read and the box ticked before the Yes or No click, which closes the window.
        warning = prompt->lblWarning()->text();
        if (remember_)
            QTest::mouseClick(prompt->chkRemember(), Qt::LeftButton);
        QTest::mouseClick(yes_ ? prompt->btnYes() : prompt->btnNo(), Qt::LeftButton);
    }

    bool yes_;
    bool remember_;
    QTimer timer_;
};

class LargeXML : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs::WarnLargeXML.Write(true);
        Prefs::SkipLargeXML.Write(false);
    }
    TempDir dir;
};

}  // namespace

TEST(wndWarnXMLSize, ReturnAnswersNo)
{
    wndWarnXMLSize prompt;
    prompt.Constructor();
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    EXPECT_EQ(prompt.size(), QSize(500, 173));
    EXPECT_TRUE(prompt.lblWarning()->text().contains("\"[FILENAME]\""));
    EXPECT_TRUE(prompt.lblWarning()->text().contains("([FILESIZE])"));
    prompt.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    // The key goes to the check box rather than a button, so it is the window's default answer
    // that is tested.
    QTest::keyClick(prompt.chkRemember(), Qt::Key_Return);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_FALSE(prompt.StillLoad);
    EXPECT_FALSE(prompt.RememberDecision);
}

TEST(wndWarnXMLSize, TheCheckBoxOnlyRecordsTheLastState)
{
    wndWarnXMLSize prompt;
    prompt.Constructor();
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    QTest::mouseClick(prompt.chkRemember(), Qt::LeftButton);
    EXPECT_TRUE(prompt.RememberDecision);
    EXPECT_TRUE(prompt.isVisible());  // the check box does not close the window
    QTest::mouseClick(prompt.chkRemember(), Qt::LeftButton);
    EXPECT_FALSE(prompt.RememberDecision);
    QTest::mouseClick(prompt.chkRemember(), Qt::LeftButton);
    QTest::mouseClick(prompt.btnYes(), Qt::LeftButton);
    EXPECT_FALSE(prompt.isVisible());
    EXPECT_TRUE(prompt.StillLoad);
    EXPECT_TRUE(prompt.RememberDecision);
}

TEST_F(LargeXML, TheLimitIsFiftyMillionBytes)
{
    PromptAnswer answer(true);
    const FolderItem atLimit = SparseLevelSet(dir, "at.dvx", 50'000'000);
    EXPECT_TRUE(LoadXMLFile(atLimit, false).Exists());
    // Runs the event loop for five timer periods, time enough for a prompt to be noticed; a
    // timeout is the wanted result.
    EXPECT_FALSE(QTest::qWaitFor([&] { return answer.shown != 0; }, 100));

    const FolderItem over = SparseLevelSet(dir, "over.dvx", 50'000'001);
    EXPECT_TRUE(LoadXMLFile(over, false).Exists());
    EXPECT_EQ(answer.shown, 1);
    // One megabyte is a million bytes here: 50,000,001 bytes show as 50.0 MB, where units of
    // 1,048,576 would show 47.7.
    EXPECT_EQ(answer.warning, "The XML file \"over.dvx\" is over 50 MB in size (50.0 MB). Are you sure you wish to load it?");
    // Not remembered: the next large file asks again.
    EXPECT_TRUE(Prefs::WarnLargeXML.Read());
}

TEST_F(LargeXML, RememberedAnswersAreStored)
{
    const struct {
        bool yes;
        bool loads;
        bool skipStored;
    } cases[] = {{true, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yes);
        // The case before has switched the warning off, so without a reset the second one would
        // not ask.
        SetUp();
        PromptAnswer answer(c.yes, true);
        const FolderItem big = SparseLevelSet(dir, "big.dvx", 50'000'001);
        EXPECT_EQ(LoadXMLFile(big, true).Exists(), c.loads);
        EXPECT_EQ(answer.shown, 1);
        EXPECT_FALSE(Prefs::WarnLargeXML.Read());
        EXPECT_EQ(Prefs::SkipLargeXML.Read(), c.skipStored);

        // Later large files are decided without asking; small ones load as before.
        PromptAnswer never(true);
        EXPECT_EQ(LoadXMLFile(big, true).Exists(), c.loads);
        // A remembered No skips only files over the limit.
        EXPECT_TRUE(LoadXMLFile(SparseLevelSet(dir, "small.dvx", 100), true).Exists());
        EXPECT_FALSE(QTest::qWaitFor([&] { return never.shown != 0; }, 100));
    }
}

TEST_F(LargeXML, MissingAndMalformedFiles)
{
    MessageRecorder recorder;
    EXPECT_FALSE(LoadXMLFile(std::nullopt, true).Exists());
    EXPECT_FALSE(LoadXMLFile(FolderItem(dir.Path() / "none.dvx"), true).Exists());
    // Absent and missing files stay silent even when messages are wanted.
    EXPECT_TRUE(recorder.Messages().isEmpty());

    const FolderItem broken(dir.WriteFile("broken.dvx", "<levels><level></levels>"));
    // For a file that cannot be parsed, the second argument decides whether the failure is told;
    // the result is the same.
    EXPECT_FALSE(LoadXMLFile(broken, false).Exists());
    EXPECT_TRUE(recorder.Messages().isEmpty());
    EXPECT_FALSE(LoadXMLFile(broken, true).Exists());
    ASSERT_EQ(recorder.Messages().size(), 1);
    EXPECT_EQ(recorder.Messages()[0].Header, "The file \"broken.dvx\" could not be read.");
    EXPECT_TRUE(recorder.Messages()[0].Description.endsWith("Error Code:14"));
    EXPECT_TRUE(recorder.Messages()[0].Modal);
}
