/*
 * Drives ReportSubmission through a real report window against a local HTTP server, from the first
 * checks to what the reply does to the form, and tests how a crash log is saved. The fixture
 * installs its own report services, so a profile is reviewed without a dialog. A typical test
 * fills the form, runs SubmitAndWait and then compares the form's page, the recorded messages and
 * the requests the server got. Services may be changed within a fixture test, since TearDown
 * resets them.
 */
#include "bugreport/ReportSubmission.h"

#include "app/Wiring.h"
#include "net/LocalHttpServer.h"
#include "bugreport/ProfileReview.h"
#include "bugreport/ReportRules.h"
#include "bugreport/ShowInteractiveBugReporter.h"
#include "bugreport/SystemProfile.h"
#include "bugreport/ThreadSystemReport.h"
#include "bugreport/SystemProfileSources.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "controls/TextAreaUndo.h"
#include "controls/TextFieldUndo.h"
#include "files/SafeSave.h"
#include "support/ScriptedFilePanel.h"
#include "net/HTTPSocketZRQ.h"
#include "platform/BuildSettings.h"
#include "support/MessageRecorder.h"
#include "platform/RuntimeException.h"
#include "support/FullDisk.h"
#include "support/TempDir.h"
#include "bugreport/ReportServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QFile>
#include <QProcess>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A report window with its form, the submission installed, the maker's server pointed at a
// server of the test's own, and the profile's slow sources replaced; all undone at the end.
class SubmissionFixture : public ::testing::Test {
protected:
    // The window is made last, so that the server address and the services are in place before its
    // form exists.
    void SetUp() override
    {
        qputenv("TOLVANE_SERVER_URL", server.BaseUrl().toUtf8());
        server.SetAnswer(LocalHttpServer::Page("success"));
        ChangeServices<ReportServices>([this](auto& services) {
            services.FormActions = &submission;
            services.MakeProfile = &BugReporter::GetSystemProfile;
            services.ReadSystemLog = [] { return BugReporter::SystemLogReading{}; };
            // Nothing lies at this path, so the profile is made without waiting for an outside
            // tool.
            services.ReportToolPath = QStringLiteral("/nonexistent/report-tool");
            services.ReportToolArguments = {};
            services.ReviewProfile = [this](const QString& profile) {
                // Keeping each text lets a test tell whether the user was asked and what was
                // shown. sendProfile is read when the question comes, so it can change between two
                // submissions.
                reviewed << profile;
                return sendProfile;
            };
        });
        window = new wndBugReporterInteractive;
        form = window->myBugReporter();
    }
    void TearDown() override
    {
        // The window goes first, while the actions its form calls are still installed.
        if (window)
            window->close();
        Wiring::ResetForTests();
        qunsetenv("TOLVANE_SERVER_URL");
    }

    void Fill(const QString& email, const QString& description)
    {
        form->txtEMail()->setText(email);
        form->txtReproducing()->setPlainText(description);
    }
    int Page() const { return form->panMain()->currentIndex(); }
    // Submits and waits until the form has left the sending page.
    void SubmitAndWait(int milliseconds = 20000)
    {
        // The wait relies on SubmitReport turning to the sending page before it returns; otherwise
        // it would end at once, on the page that was up before.
        submission.SubmitReport(*form);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Page() != ccBugReporter::SendingPage; }, milliseconds));
    }
    QString LastMessage() const
    {
        if (messages.Messages().isEmpty())
            return {};
        const MessageRecorder::Message& m = messages.Messages().last();
        return m.Description.isEmpty() && !m.Header.endsWith(QLatin1Char('!')) ? m.Header
                                                                              : m.Header + QStringLiteral("\n\n") + m.Description;
    }

    // Members are destroyed in reverse order, so the submission is gone before the server it talks
    // to.
    LocalHttpServer server;
    ReportSubmission submission;
    MessageRecorder messages;
    QStringList reviewed;
    bool sendProfile = true;
    // Becomes null if the window is deleted during a test, so that TearDown does not close one
    // that is gone. form is a plain pointer and holds only as long as the window lives.
    QPointer<wndBugReporterInteractive> window;
    ccBugReporter* form = nullptr;
};

}  // namespace

TEST_F(SubmissionFixture, ChecksRefuseBeforeAnythingStarts)
{
    // The three submissions remove one obstacle at a time: first everything is missing and the
    // mark is set, then the description is blank, then only the mark is left. The messages
    // therefore show the order of the checks.
    Fill(QString(), QString());
    form->chkAlreadySubmitted()->setChecked(true);
    submission.SubmitReport(*form);
    EXPECT_EQ(Page(), ccBugReporter::FormPage);
    // The mark is still set, so this refusal also shows that the description is checked before it.
    Fill(QStringLiteral("a@b.invalid"), QStringLiteral("   "));
    submission.SubmitReport(*form);
    Fill(QStringLiteral("a@b.invalid"), QStringLiteral("It broke."));
    submission.SubmitReport(*form);
    ASSERT_EQ(messages.Messages().size(), 3);
    // The rule gives headline and explanation as one text, while the recorder keeps them apart, so
    // the recorded header is compared with the beginning of the rule's text.
    EXPECT_TRUE(ReportRules::NoEMailMessage().startsWith(messages.Messages()[0].Header));
    EXPECT_TRUE(ReportRules::NoDescriptionMessage().startsWith(messages.Messages()[1].Header));
    EXPECT_TRUE(ReportRules::AlreadySubmittedMessage().startsWith(messages.Messages()[2].Header));
    EXPECT_EQ(Page(), ccBugReporter::FormPage);
    EXPECT_EQ(form->xSystemProfilerThread(), nullptr) << "no worker was started";
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(SubmissionFixture, TheBodyCarriesTheFieldsWithTheServersEscaping)
{
    form->txtName()->setText(QStringLiteral("Santa & Co"));
    // The entries hold characters that the server's escaping changes, a line break among them, and
    // '@', which it leaves alone.
    Fill(QStringLiteral("a+b@c.invalid"), QStringLiteral("100% = -_\nnext"));
    form->txtNameOfFeature()->setText(QStringLiteral("Sleigh"));
    form->TheCrashLog = QStringLiteral("log\r\nend");
    // With the box off, the profile's field is still sent, but with an empty value.
    form->chkIncludeProfile()->setChecked(false);
    server.SetAnswer(LocalHttpServer::Page("success", 200));
    SubmitAndWait();
    ASSERT_EQ(server.Requests().size(), 1);
    const LocalHttpServer::Request r = server.Requests().first();
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(r.target, QByteArray("/support/autocrashreporter.php?method=post"));
    EXPECT_EQ(r.Header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(r.Header("content-length").toInt(), r.body.size());
    const QByteArray expected = "systemprofile=&appname=Tolvane&appversion=" + BuildSettings::ShortVersion().toUtf8()
                                + "&sysversion=" + ReportFormEncoding::EncodeFormText(ReportRules::SystemVersionText()).toUtf8()
                                + "&name=Santa+%26+Co&email=a%2Bb@c.invalid&reporttype=bugreport&crashlog=log%0D%0Aend"
                                  "&featurebroken=Sleigh&featurebrokenid=&message=100%25+%3D+%2D%5F%0Anext";
    EXPECT_EQ(r.body.toStdString(), expected.toStdString());
    EXPECT_TRUE(reviewed.isEmpty()) << "no profile, nothing to review";
    EXPECT_EQ(Page(), ccBugReporter::ThankYouPage);
}

TEST_F(SubmissionFixture, SuccessInAnyCaseIsDeliveredAnythingElseFailsWithItsText)
{
    Fill(QStringLiteral("a@b.invalid"), QStringLiteral("It broke."));
    form->chkIncludeProfile()->setChecked(false);
    // The text of the reply decides, not its status: a 500 whose body holds the word inside
    // unsuccessful is delivered, while a 200 with an empty body fails.
    const struct {
        int status;
        QByteArray body;
        bool delivered;
    } cases[] = {
        {200, "SUCCESS", true}, {500, "<b>unsuccessful</b>", true}, {200, "", false}, {200, "Database down", false},
    };
    for (const auto& c : cases) {
        // A delivered report leaves the thank-you page up, so each case starts by going back to
        // the form.
        form->panMain()->setCurrentIndex(ccBugReporter::FormPage);
        // Messages add up over the cases, so each case is judged by how many it adds: none when
        // delivered, one when not.
        const qsizetype told = messages.Messages().size();
        server.SetAnswer(LocalHttpServer::Page(c.body, c.status));
        SubmitAndWait();
        EXPECT_EQ(Page(), c.delivered ? ccBugReporter::ThankYouPage : ccBugReporter::FormPage) << c.body.data();
        if (c.delivered) {
            EXPECT_EQ(messages.Messages().size(), told) << c.body.data();
        } else {
            ASSERT_EQ(messages.Messages().size(), told + 1) << c.body.data();
            EXPECT_EQ(messages.Messages().last().Header, QStringLiteral("Report failed to be submitted!"));
            // The user is given the reply as it came, which for the empty body is an empty
            // description.
            EXPECT_EQ(messages.Messages().last().Description, QString::fromUtf8(c.body));
        }
    }
    EXPECT_EQ(form->txtEMail()->text(), QStringLiteral("a@b.invalid")) << "what the user typed stays";
}

TEST_F(SubmissionFixture, TheProfileGoesOnlyAfterTheUserHasSeenIt)
{
    Fill(QStringLiteral("a@b.invalid"), QStringLiteral("It broke."));
    // The first answer is no: the profile has been made and shown, yet nothing reaches the server.
    // The second submission uses the same entries, so it also shows that a refusal leaves the form
    // ready to submit again.
    sendProfile = false;
    SubmitAndWait();
    ASSERT_EQ(reviewed.size(), 1);
    EXPECT_TRUE(reviewed[0].startsWith(QStringLiteral("==> Version Information <==")));
    EXPECT_TRUE(reviewed[0].contains(QStringLiteral("==> Detailed Information <==")));
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_EQ(Page(), ccBugReporter::FormPage);

    sendProfile = true;
    SubmitAndWait();
    ASSERT_EQ(server.Requests().size(), 1);
    // reviewed holds one text for each question, so the last is the one that was agreed to; what
    // is posted must be that very text.
    EXPECT_TRUE(server.Requests()[0].body.startsWith(
        "systemprofile=" + ReportFormEncoding::EncodeFormText(reviewed.last()).toUtf8() + "&appname="));
}

TEST_F(SubmissionFixture, ASocketErrorBringsTheFormBackWithItsCode)
{
    Fill(QStringLiteral("a@b.invalid"), QStringLiteral("It broke."));
    form->chkIncludeProfile()->setChecked(false);
    const QString unused = server.BaseUrl();
    server.SetAnswer(LocalHttpServer::Page("success", 200));
    // Nothing is expected to listen on port 1, so the connection itself fails and no reply is
    // involved. The form exists already, so this also relies on the address being read at
    // submission and not when the window is made.
    qputenv("TOLVANE_SERVER_URL", "http://127.0.0.1:1");
    SubmitAndWait();
    EXPECT_EQ(Page(), ccBugReporter::FormPage);
    ASSERT_FALSE(messages.Messages().isEmpty());
    EXPECT_EQ(messages.Messages().last().Header, QStringLiteral("Report failed to be submitted!"));
    EXPECT_TRUE(messages.Messages().last().Description.startsWith(QStringLiteral("Error Code: ")));
}

TEST_F(SubmissionFixture, AfterACrashAServerThatNeverAnswersLetsTheUserGo)
{
    form->FromCrash = true;
    form->chkIncludeProfile()->setChecked(false);
    server.SetAnswer(LocalHttpServer::Hold());
    // The limit is cut to 700 so that it runs out well within the 10000 milliseconds the wait
    // below allows.
    ChangeServices<ReportServices>([&](auto& services) { services.SubmissionTimeLimit = 700; });
    SubmitAndWait(10000);
    EXPECT_EQ(Page(), ccBugReporter::FormPage) << "the way out, Quit Now, is back";
    ASSERT_FALSE(messages.Messages().isEmpty());
    // Running out of time is told to the user with the socket's code for a lost connection.
    EXPECT_EQ(messages.Messages().last().Description,
              QStringLiteral("Error Code: ") + QString::number(HTTPSocketZRQ::kLostConnection));
    // The socket still works: the next submission goes through.
    server.SetAnswer(LocalHttpServer::Page("success", 200));
    SubmitAndWait();
    EXPECT_EQ(Page(), ccBugReporter::ThankYouPage);
    // The held request counts as well: it reached the server, though it was never answered.
    EXPECT_EQ(server.Requests().size(), 2);
}

TEST_F(SubmissionFixture, SaveReportWritesTheCrashLogAloneThroughThePanel)
{
    TempDir dir;
    ScriptedFilePanel panel;
    form->TheCrashLog = QStringLiteral("------> NV Stack: Begin <------\nException Type: NilObjectException");
    form->txtReproducing()->setPlainText(QStringLiteral("not in the file"));
    // No file stands for a user who cancels the panel. The next save must ask again, which is why
    // two panels are expected.
    panel.ChooseToSave(std::nullopt);
    submission.SaveReport(*form);
    const FolderItem file(dir.Path() / "saved.txt");
    panel.ChooseToSave(file);
    submission.SaveReport(*form);
    ASSERT_EQ(panel.SavePanels().size(), 2);
    EXPECT_EQ(panel.SavePanels()[0].NameFieldStringValue,
              QStringLiteral("Crash Log for Tolvane (") + BuildSettings::ShortVersion() + QStringLiteral(").txt"));
    QFile in(file.NativePath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Comparing the whole file shows that neither the description typed above nor anything else
    // was added to the log.
    EXPECT_EQ(QString::fromUtf8(in.readAll()), form->TheCrashLog);
    EXPECT_EQ(Page(), ccBugReporter::FormPage);
}

TEST_F(SubmissionFixture, SaveReportOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    FullDisk disk;
    ScriptedFilePanel panel;
    const FolderItem file(disk.Path() / "Crash Log.txt");
    QFile old(file.NativePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old log");
    old.close();
    // The new log is far larger than the old one, so that it cannot fit once the disk has been
    // filled.
    form->TheCrashLog = QString(200000, QLatin1Char('x'));
    panel.ChooseToSave(file);
    disk.Fill();
    submission.SaveReport(*form);
    disk.MakeRoom();
    QFile in(file.NativePath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("the old log"));
    EXPECT_EQ(messages.Messages().size(), 1);
    // Counting the entries of the folder finds a leftover whatever its name is.
    EXPECT_EQ(file.Parent()->Children().size(), 1u) << "no temporary file is left beside it";
}

TEST(ShowInteractiveBugReporter, EachCallOpensANewWindowWithOrWithoutTheFeature)
{
    // Hidden windows are left out, because a closed one can stay among the top-level widgets until
    // it is deleted.
    auto openWindows = [] {
        QList<wndBugReporterInteractive*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* report = qobject_cast<wndBugReporterInteractive*>(w); report && report->isVisible())
                found << report;
        return found;
    };
    // Counted beforehand, so that the test asks for two more windows and not for two in all.
    const qsizetype before = openWindows().size();
    BugReporter::ShowInteractiveBugReporter(true, 0, QString());
    BugReporter::ShowInteractiveBugReporter(false, 1234, QStringLiteral("Level Editor"));
    const QList<wndBugReporterInteractive*> windows = openWindows();
    ASSERT_EQ(windows.size(), before + 2);
    for (wndBugReporterInteractive* w : windows) {
        ccBugReporter& form = *w->myBugReporter();
        EXPECT_FALSE(form.FromCrash);
        EXPECT_TRUE(form.TheCrashLog.isEmpty());
        // The list of top-level widgets has no promised order, so the visible ID field tells which
        // of the two calls made this window.
        if (form.txtFeatureID()->isVisible()) {
            EXPECT_EQ(form.txtFeatureID()->text(), QStringLiteral("1234"));
            EXPECT_EQ(form.txtNameOfFeature()->text(), QStringLiteral("Level Editor"));
        } else {
            EXPECT_FALSE(form.lblID()->isVisible());
            // Without the ID and its caption, the name of the feature takes the full width, the
            // same as the e-mail field.
            EXPECT_EQ(form.txtNameOfFeature()->width(), form.txtEMail()->width());
        }
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Report a Bug"));
        // Closed here, as this test has no fixture to do it and the windows would stay open for
        // later tests.
        w->close();
    }
}

TEST_F(SubmissionFixture, AProfileThatFailsOrALogThatCannotBeReadIsToldByTheMainThread)
{
    Fill(QStringLiteral("a@b.invalid"), QStringLiteral("It broke."));
    ChangeServices<ReportServices>([&](auto& services) {
        // The exception stands for a profile that cannot be made. It must not be lost with the
        // worker: its text has to turn up in the message the user gets.
        services.MakeProfile = [](bool) -> QString { throw NilObjectException(QStringLiteral("no volume")); };
    });
    SubmitAndWait();
    EXPECT_EQ(Page(), ccBugReporter::FormPage);
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("Report failed to be submitted!"));
    EXPECT_TRUE(messages.Messages()[0].Description.contains(QStringLiteral("no volume")));
    EXPECT_TRUE(server.Requests().isEmpty()) << "a failed profile sends nothing";

    // A system log that exists but cannot be read is told once the worker has ended; the report
    // goes on without the log.
    ChangeServices<ReportServices>([&](auto& services) { services.MakeProfile = &BugReporter::GetSystemProfile; });
    ChangeServices<ReportServices>([&](auto& services) {
        services.ReadSystemLog = [] { return BugReporter::SystemLogReading{QString(), true}; };
    });
    SubmitAndWait();
    // The count includes the message of the failed profile above, so the unreadable log adds
    // exactly one.
    ASSERT_EQ(messages.Messages().size(), 2);
    EXPECT_EQ(messages.Messages()[1].Header, QStringLiteral("The chosen file cannot be read."));
    EXPECT_EQ(Page(), ccBugReporter::ThankYouPage);
    // The first submission sent nothing, so the only request is that of the second.
    ASSERT_EQ(server.Requests().size(), 1);
    // Letters and dots are not escaped, so the name can be searched for in the encoded body as it
    // is.
    EXPECT_FALSE(server.Requests()[0].body.contains("system.log"));
}

TEST(SavedCrashLog, AWriterKilledMidWriteLeavesTheOldLogWhole)
{
    TempDir dir;
    const FolderItem file(dir.Path() / "Crash Log for Tolvane (1.0.0).txt");
    // A complete log is saved first, so that there is an old text for the broken write to
    // endanger.
    ASSERT_TRUE(FolderItemExtension::SaveInfoToFileZRQ(file, QStringLiteral("the log saved before"), false));
    QProcess writer;
    writer.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/killed_writer"), {QStringLiteral("text"), file.NativePath()});
    // The writer speaks up when it is halfway, and waiting for that places the kill in the middle
    // of the write, not before it or after it.
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.errorString().toStdString();
    EXPECT_EQ(writer.readAllStandardOutput(), "half written\n");
    // A killed process gets no chance to tidy up, so the old log can survive only if the
    // unfinished text was not written over it.
    writer.kill();
    // The file is read only once the writer has gone and can change nothing more.
    ASSERT_TRUE(writer.waitForFinished(30000));
    QFile in(file.NativePath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("the log saved before"));
}
