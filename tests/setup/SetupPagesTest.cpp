/*
 * Checks the pages that show documents: the license agreement in its text area and the release
 * notes in the HTML viewer. The viewer is a child of the window, not of the page panel, and is
 * moved over the panel or out of sight as the steps change. To test absent or unreadable
 * documents, a test points the bundle folder at a temporary one before it builds the window. The
 * last test tries to alter the agreement through menu commands and keys.
 */
#include "SetupFixture.h"

#include "app/App.h"
#include "controls/HTMLViewerZRQ.h"
#include "controls/TextAreaUndo.h"
#include "platform/FolderItemExtension.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

QString ShippedLicence()
{
    // A file that cannot be opened gives an empty string. The test that compares with it also
    // checks how the agreement begins, so two empty texts cannot pass as equal.
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/LicenseAgreement.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SetupPages : public SetupFixture {
protected:
    // The bundle folder is set through a static call and would stay in force for later tests. It
    // is reset while bundle_ still exists, since members are destroyed after this body has run.
    ~SetupPages() override { FolderItemExtension::SetBundleFolder(std::nullopt); }

    // A bundle of its own whose Resources hold nothing of the assistant's.
    void UseEmptyBundle()
    {
        bundle_.MakeFolder("Resources");
        bundle_.MakeFolder("bin");
        // This has to come before Build(), because the agreement's text is already in place once
        // the window is constructed.
        FolderItemExtension::SetBundleFolder(bundle_.Item());
    }

    TempDir bundle_;
};

}  // namespace

TEST_F(SetupPages, TheAgreementAndTheViewerStandWhereTheLayoutPutsThem)
{
    wndInitialSetup& w = Build(false);
    EXPECT_EQ(PlaceInWindow(w.txtSLA()), QRect(181, 37, 418, 331));
    EXPECT_EQ(w.txtSLA()->parentWidget(), w.panMain()->widget(1));
    EXPECT_TRUE(w.txtSLA()->ReadOnly());
    EXPECT_TRUE(w.txtSLA()->MultiLine());
    EXPECT_FALSE(w.txtSLA()->ScrollBarHorizontal());
    EXPECT_TRUE(w.txtSLA()->ScrollBarVertical());
    EXPECT_EQ(w.txtSLA()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(w.txtSLA()->Text().trimmed(), ShippedLicence().trimmed());
    EXPECT_TRUE(w.txtSLA()->Text().startsWith(QStringLiteral("TOLVANE END-USER LICENSE AGREEMENT")));
    // Below the content area, 418 points high: out of sight, yet neither hidden nor disabled.
    EXPECT_EQ(w.htmlPage()->parentWidget(), &w);
    EXPECT_EQ(w.htmlPage()->geometry(), QRect(0, 427, 418, 331));
    EXPECT_TRUE(w.htmlPage()->isVisibleTo(&w));
    EXPECT_TRUE(w.htmlPage()->isEnabled());
    // The keyboard goes through the content, then Go Back, then Continue.
    const QList<QWidget*> order{w.htmlPage(), w.txtSLA(), w.chkDebugEnabled(), w.chkSUCheckAtStartup(),
                                w.btnBack(), w.btnForward()};
    QList<QWidget*> chain;
    QWidget* next = w.htmlPage();
    // Qt's focus chain is a ring that also holds widgets of no interest here, so the walk collects
    // only the six listed and skips the rest. The limit of 500 ends it if one of them is not in
    // the ring.
    for (int step = 0; step < 500 && chain.size() < order.size(); ++step, next = next->nextInFocusChain())
        if (order.contains(next) && !chain.contains(next))
            chain.append(next);
    EXPECT_EQ(chain, order);
}

TEST_F(SetupPages, TheViewerCoversThePanelOnlyOnTheReleaseNotesStep)
{
    // Off its own step the viewer is parked just outside the window of 621 by 418: at step 0
    // beyond the bottom right corner, at steps 2 and 3 its own size of 418 by 331 beyond the top
    // left. Step 0 comes again at the end to check the way back.
    const struct {
        int step;
        QPoint place;
    } steps[] = {{0, {621, 418}}, {1, {181, 37}}, {2, {-418, -331}}, {3, {-418, -331}}, {0, {621, 418}}};
    wndInitialSetup& w = Build();
    for (const auto& s : steps) {
        w.ChangePane(s.step);
        EXPECT_EQ(w.htmlPage()->pos(), s.place) << s.step;
        EXPECT_EQ(w.htmlPage()->size(), QSize(418, 331)) << s.step;
        EXPECT_TRUE(w.htmlPage()->isVisibleTo(&w)) << s.step;
    }
}

TEST_F(SetupPages, TheReleaseNotesStepShowsTheShippedNotesAtEachVisit)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    w.btnForward()->click();
    EXPECT_TRUE(w.htmlPage()->toPlainText().contains(QStringLiteral("What is new in 1.0.0")));
    w.btnForward()->click();
    w.btnBack()->click();
    EXPECT_TRUE(w.htmlPage()->toPlainText().contains(QStringLiteral("What is new in 1.0.0")));
    // The shipped notes are shown without making a temporary page; only the page for unavailable
    // notes adds one.
    EXPECT_TRUE(w.htmlPage()->TemporaryPages().empty());
}

TEST_F(SetupPages, WithoutTheNotesFileEveryVisitShowsTheUnavailablePage)
{
    UseEmptyBundle();
    wndInitialSetup& w = Build();
    ShowWindow();
    for (int visit = 1; visit <= 2; ++visit) {
        w.ChangePane(0);
        w.btnForward()->click();
        EXPECT_EQ(w.htmlPage()->toPlainText().trimmed(), QStringLiteral("Release notes are unavailable.")) << visit;
        // Each visit makes a page of its own and keeps the earlier one, so the count equals the
        // number of visits.
        EXPECT_EQ(w.htmlPage()->TemporaryPages().size(), static_cast<std::size_t>(visit));
    }
    EXPECT_TRUE(prefs.Messages().isEmpty());
}

TEST_F(SetupPages, AnAgreementThatCannotBeReadSaysSo)
{
    UseEmptyBundle();
    wndInitialSetup& w = Build();
    EXPECT_EQ(w.txtSLA()->Text(),
              QStringLiteral("The license agreement of this software could not be read. Please reinstall this product."));
}

TEST_F(SetupPages, NotesOrAnAgreementThatAreNoRegularFilesAreNotWaitedFor)
{
    UseEmptyBundle();
    // Opening a pipe for reading normally blocks until something opens it for writing. A window
    // that simply opened this path would hang while being built.
    const PipeWithoutWriter agreement(bundle_.Path() / "Resources/LicenseAgreement.txt");
    bundle_.MakeFolder("Resources/HTML");
    const PipeWithoutWriter notes(bundle_.Path() / "Resources/HTML/releasenotes.html");
    wndInitialSetup& w = Build();
    EXPECT_EQ(w.txtSLA()->Text(),
              QStringLiteral("The license agreement of this software could not be read. Please reinstall this product."));
    ShowWindow();
    w.btnForward()->click();
    EXPECT_EQ(w.htmlPage()->toPlainText().trimmed(), QStringLiteral("Release notes are unavailable."));
    EXPECT_FALSE(agreement.ReaderWaited());
    EXPECT_FALSE(notes.ReaderWaited());
}

TEST_F(SetupPages, TheAgreementRefusesEveryChangeFromTheMenusAndTheKeyboard)
{
    wndInitialSetup& w = Build();
    ShowWindow();
    w.ChangePane(2);
    w.activateWindow();
    TextAreaUndo* text = w.txtSLA();
    text->setFocus();
    // Menu commands and keys act on the focused control of the active window. Without these two
    // checks the text could stay unchanged merely because nothing reached it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), text);
    const QString before = text->Text();
    QApplication::clipboard()->setText(QStringLiteral("pasted over the agreement"));
    // Select All precedes Cut and Clear so that each has the whole agreement to remove. The
    // selection is still there for Paste, which would otherwise replace it with the clipboard
    // text.
    for (MenuItem* item : {EditSelectAll(), EditCut(), EditSelectAll(), EditClear(), EditPaste()}) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(App()->DispatchMenuCommand(*item)) << item->Name.toStdString();
        EXPECT_EQ(text->Text(), before) << item->Name.toStdString();
    }
    // Select All reached the area: the whole agreement is selected, and stays.
    EXPECT_EQ(text->SelLength(), before.size());
    // The same edits by keyboard, with everything still selected, so a single accepted key would
    // be enough to change the text.
    for (QKeySequence::StandardKey keys : {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Delete})
        QTest::keySequence(text, keys);
    QTest::keyClicks(text, QStringLiteral("typed"));
    EXPECT_EQ(text->Text(), before);
}
