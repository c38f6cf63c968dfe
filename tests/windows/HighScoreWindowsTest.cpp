// The high-score list and the name dialog on the test display: rows from the table sorted by
// score with nine-digit scores, a list that cannot be sorted, selected or typed into, the
// erase button, the backdrop, and Add Me! with its eviction, Cancel, Return and Escape.
#include "GameWindowsFixture.h"

#include "game/LocalPreferences.h"
#include "common/ProjectPictures.h"
#include "controls/SidebarListbox.h"
#include "controls/TextFieldUndo.h"
#include "platform/PreferenceBackend.h"
#include "platform/PropertyListValue.h"
#include "windows/CoreEngine.h"
#include "windows/wndHighScores.h"
#include "windows/wndNewHighScore.h"
#include "windowing/StrayInputGuard.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Adds the steps these tests share: filling the table, opening the list and opening the name
// dialog. The windows read the same LocalPreferences table that SetTable fills, so it has to be
// filled before a window is shown.
class HighScoreWindowsTest : public GameWindowsFixture {
protected:
    // Replaces the whole table and keeps the order given, so a test can choose a stored order that
    // differs from the displayed one.
    static void SetTable(std::initializer_list<std::pair<const char*, std::int32_t>> entries)
    {
        LocalPreferences::HighScores().clear();
        for (const auto& [name, score] : entries)
            LocalPreferences::HighScores().append(DravelHighScore{score, QString::fromUtf8(name)});
    }

    // Opens the list the way the program does, then looks for its window among the open ones.
    // Hidden windows count too, so a second list left behind fails the size check. EXPECT is used
    // because ASSERT cannot return from a function with a result; callers must therefore check for
    // null.
    static wndHighScores* ShownList()
    {
        CoreEngine::ShowHighScores();
        const QList<wndHighScores*> lists = OpenWindowsOf<wndHighScores>();
        EXPECT_EQ(lists.size(), 1);
        if (lists.isEmpty())
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(lists.first()));
        return lists.first();
    }

    // Joins each row as name=score, so one comparison covers both columns and the order of the
    // rows.
    static QStringList Rows(const SidebarListbox* list)
    {
        QStringList rows;
        for (int row = 0; row < list->ListCount(); ++row)
            rows.append(list->Cell(row, 0) + QLatin1Char('=') + list->Cell(row, 1));
        return rows;
    }

    // Makes the dialog through the HighScoreEntry interface and casts it to the window class to
    // reach its controls. It comes back shown, active and ready for input, or null if Make gave
    // something else. Closing destroys the dialog, so a test that looks at it afterwards needs a
    // QPointer.
    static wndNewHighScore* NewDialog(std::int32_t score)
    {
        HighScoreEntry* entry = HighScoreEntry::Make();
        auto* dialog = dynamic_cast<wndNewHighScore*>(entry);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return nullptr;
        dialog->SetTotalScore(score);
        dialog->ShowEntry();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        // The dialog takes no key or click in its first moment.
        EXPECT_TRUE(WaitFor([&] { return dialog->InputGuard()->Settled(); }));
        return dialog;
    }

    // The scores in stored order, as opposed to Rows, which gives the order on display.
    static QList<std::int32_t> Scores()
    {
        QList<std::int32_t> scores;
        for (const DravelHighScore& entry : LocalPreferences::HighScores())
            scores.append(entry.Score);
        return scores;
    }
};

}  // namespace

TEST_F(HighScoreWindowsTest, TheListShowsTheTableFromTheHighestScoreDownInNineDigits)
{
    // The expected order Cy, Ann, Di, Bob is neither the stored order nor the alphabetical one, so
    // only a sort by score can produce it.
    SetTable({{"Ann", 1234}, {"Bob", 0}, {"Cy", 999999999}, {"Di", 56}});
    wndHighScores* window = ShownList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("High Scores"));
    EXPECT_EQ(window->size(), QSize(500, 375));
    const SidebarListbox* list = window->lstScores();
    EXPECT_EQ(list->Heading(0), QStringLiteral("Name"));
    EXPECT_EQ(list->Heading(1), QStringLiteral("Score"));
    EXPECT_EQ(list->geometry(), QRect(100, 98, 290, 198));
    EXPECT_EQ(Rows(list), (QStringList{"Cy=999999999", "Ann=000001234", "Di=000000056", "Bob=000000000"}));
    // Column 1 holds the scores, and -1 as direction means descending.
    EXPECT_EQ(list->SortedColumn(), 1);
    EXPECT_EQ(list->ColumnSortDirection(1), -1);
    // The table itself keeps its order.
    EXPECT_EQ(Scores(), (QList<std::int32_t>{1234, 0, 999999999, 56}));
}

TEST_F(HighScoreWindowsTest, AnEmptyTableShowsOnlyTheHeadingsAndTheBackdropIsDrawn)
{
    // SetTable is not called here: the test relies on the fixture's fresh preference store
    // starting with an empty table.
    wndHighScores* window = ShownList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lstScores()->ListCount(), 0);
    EXPECT_TRUE(window->lstScores()->HasHeading());
    const QImage shown = window->grab().toImage();
    const QImage backdrop = ProjectPictures::picHighScoreBack()->ComposedImage();
    // Only points where the backdrop is fully opaque are compared, since elsewhere the window
    // behind it would show through and change the colour.
    for (const QPoint at : {QPoint(10, 10), QPoint(490, 20), QPoint(50, 350), QPoint(450, 340)})
        if (qAlpha(backdrop.pixel(at)) == 255) {
            EXPECT_EQ(shown.pixelColor(at), backdrop.pixelColor(at)) << at.x() << "," << at.y();
        }
}

TEST_F(HighScoreWindowsTest, ShowingTheListAgainReloadsTheSameWindowHiddenOrNot)
{
    SetTable({{"Ann", 10}});
    wndHighScores* window = ShownList();
    ASSERT_NE(window, nullptr);
    window->hide();
    // The entry goes straight into the table while the window is hidden, so the rows it holds are
    // out of date. Showing the list again has to reload them, and the same pointer must come back
    // instead of a second window.
    LocalPreferences::HighScores().append(DravelHighScore{20, QStringLiteral("Bea")});
    EXPECT_EQ(ShownList(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Rows(window->lstScores()), (QStringList{"Bea=000000020", "Ann=000000010"}));
}

TEST_F(HighScoreWindowsTest, TheListIsReadOnly)
{
    SetTable({{"Ann", 30}, {"Bob", 20}, {"Cy", 10}});
    wndHighScores* window = ShownList();
    ASSERT_NE(window, nullptr);
    SidebarListbox* list = window->lstScores();
    // A snapshot of the rows, compared after the heading click and again at the end, so that a
    // reordering by any of the input would be noticed.
    const QStringList rows = Rows(list);
    // A click on the Score heading neither sorts nor keeps the heading mark.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(250, list->HeadingHeight() / 2));
    // Waits up to 20 ms for a change that must not come. The event loop runs meanwhile, so a sort
    // put off until after the click would also be caught.
    EXPECT_FALSE(QTest::qWaitFor([&] { return Rows(list) != rows; }, 20));
    // A list just opened reports column 1 as sorted; after the click it reports none.
    EXPECT_EQ(list->SortedColumn(), -1);
    // Clicks on rows and typed keys leave no row selected.
    for (int row = 0; row < 3; ++row) {
        // The y position skips the heading and the rows above, then goes 5 pixels into the row:
        // for row 2 that is the heading height plus two row heights plus 5.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(40, list->HeadingHeight() + row * list->RowHeight() + 5));
        EXPECT_EQ(list->ListIndex(), -1) << row;
    }
    list->setFocus();
    // Each letter begins one of the names, so a list that selects by typing would jump to Bob, Cy
    // and Ann in turn.
    for (const char* key : {"b", "c", "a"}) {
        QTest::keyClicks(list, QString::fromLatin1(key));
        EXPECT_EQ(list->ListIndex(), -1) << key;
    }
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), -1);
    list->SetListIndex(1);  // a selection made any other way goes at once
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(Rows(list), rows);
}

TEST_F(HighScoreWindowsTest, EraseEmptiesTheTableAndTheListAtOnce)
{
    SetTable({{"Ann", 30}, {"Bob", 20}});
    wndHighScores* window = ShownList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->btnEraseScores()->text(), QStringLiteral("Erase All High Scores"));
    // The table and the visible rows are checked straight after the click, with no waiting in
    // between, so both must be emptied while the click is handled.
    QTest::mouseClick(window->btnEraseScores(), Qt::LeftButton);
    EXPECT_TRUE(LocalPreferences::HighScores().isEmpty());
    EXPECT_EQ(window->lstScores()->ListCount(), 0);
    // No message was recorded, so the scores are erased without a question or a notice.
    EXPECT_TRUE(messages->Messages().isEmpty());
}

TEST_F(HighScoreWindowsTest, AddMeEvictsTheEarliestLowestOfTenAndShowsTheList)
{
    SetTable({{"p", 500}, {"first100", 100}, {"q", 900}, {"second100", 100}, {"r", 200},
              {"s", 300}, {"t", 400}, {"u", 600}, {"v", 800}, {"w", 1000}});
    wndNewHighScore* dialog = NewDialog(700);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New High Score!"));
    EXPECT_EQ(dialog->lblInfo()->text(), QStringLiteral("Enter your name below to join the hall of fame."));
    // The pointer turns null once the dialog is destroyed, which lets the test wait for its end
    // without touching a deleted window.
    QPointer<wndNewHighScore> watched(dialog);
    QTest::keyClicks(dialog->txtName(), QStringLiteral("Newcomer"));
    QTest::mouseClick(dialog->btnAddMe(), Qt::LeftButton);
    // The table is checked before waiting for the dialog to go, because the click itself must add
    // the entry. The earlier 100 at index 1 is gone, the later one moved up to index 2, and 700
    // stands last.
    EXPECT_EQ(Scores(), (QList<std::int32_t>{500, 900, 100, 200, 300, 400, 600, 800, 1000, 700}));
    EXPECT_EQ(LocalPreferences::HighScores().at(2).Name, QStringLiteral("second100"));
    EXPECT_EQ(LocalPreferences::HighScores().last().Name, QStringLiteral("Newcomer"));
    ASSERT_TRUE(WaitFor([&] { return watched.isNull(); }));
    const QList<wndHighScores*> lists = OpenWindowsOf<wndHighScores>();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.first()->isVisible());
    const QStringList rows = Rows(lists.first()->lstScores());
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.first(), QStringLiteral("w=000001000"));
    // On display 700 ranks fourth, below 1000, 900 and 800, although it is stored last.
    EXPECT_EQ(rows.at(3), QStringLiteral("Newcomer=000000700"));
    EXPECT_EQ(rows.last(), QStringLiteral("second100=000000100"));
}

TEST_F(HighScoreWindowsTest, ReturnAddsToATableWithRoomAndAnEmptyNameIsKept)
{
    // Nine entries leave one free place, so 42 becomes the tenth and nothing is evicted.
    SetTable({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}, {"h", 8}, {"i", 9}});
    wndNewHighScore* dialog = NewDialog(42);
    ASSERT_NE(dialog, nullptr);
    // Return is pressed in the name field with nothing typed. It has to act like Add Me!, and the
    // empty name must not block the entry.
    QTest::keyClick(dialog->txtName(), Qt::Key_Return);
    ASSERT_EQ(LocalPreferences::HighScores().size(), 10);
    EXPECT_EQ(LocalPreferences::HighScores().last().Score, 42);
    EXPECT_EQ(LocalPreferences::HighScores().last().Name, QString());
    EXPECT_EQ(OpenWindowsOf<wndHighScores>().size(), 1);
}

TEST_F(HighScoreWindowsTest, CancelAndEscapeCloseWithoutTouchingTheTable)
{
    SetTable({{"Ann", 30}});
    // Both ways out run in one test. Each pass opens a new dialog and waits for it to be
    // destroyed, so the second does not meet the first one's window.
    for (bool byEscape : {false, true}) {
        wndNewHighScore* dialog = NewDialog(50);
        ASSERT_NE(dialog, nullptr);
        QPointer<wndNewHighScore> watched(dialog);
        // A name is typed and the table has room, so the entry would have been added had either
        // way out been taken for Add Me!.
        QTest::keyClicks(dialog->txtName(), QStringLiteral("Zed"));
        if (byEscape)
            QTest::keyClick(dialog->txtName(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return watched.isNull(); })) << byEscape;
        EXPECT_EQ(Scores(), QList<std::int32_t>{30});
        // Leaving without adding does not open the high-score list either.
        EXPECT_TRUE(OpenWindowsOf<wndHighScores>().isEmpty());
    }
}

TEST_F(HighScoreWindowsTest, AddMeWritesTheTableToTheDiskAtOnce)
{
    SetTable({{"Ann", 30}});
    wndNewHighScore* dialog = NewDialog(4500);
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->txtName(), QStringLiteral("Zed"));
    QTest::mouseClick(dialog->btnAddMe(), Qt::LeftButton);
    // Read from the file as the next start would, with no save at quit in between.
    PreferenceBackend reader(prefs->UserFolder(), prefs->AllUsersFolder());
    // A second backend on the same folders reads what was written, not the table this process
    // holds in memory.
    const PropertyListValue stored = reader.CopyValue(QStringLiteral("HighScores"), PreferenceBackend::Domain::CurrentUser);
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.Item(0).ValueFor(QStringLiteral("Name")).StringValue(), QStringLiteral("Ann"));
    EXPECT_EQ(stored.Item(1).ValueFor(QStringLiteral("Name")).StringValue(), QStringLiteral("Zed"));
    // The score is stored as the integer 4500, not as the padded text the list shows.
    EXPECT_EQ(stored.Item(1).ValueFor(QStringLiteral("Score")), PropertyListValue::FromInteger(4500));
}
