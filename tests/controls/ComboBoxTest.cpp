/*
 * Drives the combo box through typed keys, clicks and focus events, and checks its text, selection
 * and signals. Completion is the main subject: the box extends what was typed from a matching row
 * and leaves the added part selected, so the next key replaces it. The other tests cover when
 * TextChanged is raised, the order of focus and click, and rows with tags. Boxes are shown and
 * focused before keys are sent to them.
 */
#include "controls/ComboBoxBugFix.h"

#include "PixelTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    void Open(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows)
            box.AddRow(QString::fromLatin1(row));
        box.resize(200, 24);
        ASSERT_TRUE(ShowFocused(box));
        // Connected last, so changes counts from zero whatever adding the rows and showing the box
        // raised.
        QObject::connect(&box, &ComboBoxBugFix::TextChanged, [this] { ++changes; });
    }

    void Type(const QString& keys) { QTest::keyClicks(&box, keys); }
    // Right after a completion this is the part the box added itself.
    QString Selected() const { return box.Text().mid(box.SelStart(), box.SelLength()); }

    ComboBoxBugFix box;
    int changes = 0;
};

TEST_F(ComboBoxTest, TypingCompletesFromTheFirstLongerRow)
{
    Open({"Apple", "Apricot"});
    struct Step {
        char key;
        const char* text;
        const char* selected;
    };
    // After 'a' the row Apple gives "apple" with "pple" selected. 'p' replaces that part, leaving
    // "ap", and Apple completes it again. 'r' makes "apr", which Apple no longer matches, so
    // Apricot supplies "icot". Matching ignores case, and the typed letters keep their own.
    for (const Step& step : {Step{'a', "apple", "pple"}, Step{'p', "apple", "ple"}, Step{'r', "apricot", "icot"}}) {
        QTest::keyClick(&box, step.key);
        EXPECT_EQ(box.Text(), QString::fromLatin1(step.text)) << step.key;
        EXPECT_EQ(Selected(), QString::fromLatin1(step.selected)) << step.key;
    }
    // Backspace removes the completed part and leaves what was typed.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), QStringLiteral("apr"));
}

// Typing into a text already there: the rows, the text and its selection before, the keys, and
// the text and its selected part after.
TEST_F(ComboBoxTest, CompletionFollowsTheRowsTheCaretAndTheSelection)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> rows;
        const char* before;
        int selStart, selLength;
        const char* keys;
        const char* after;
        const char* selected;
    };
    // In the first case 'a' is completed to "ab"; 'b' then makes the typed text equal to that row,
    // so the longer "abc" is used. In the last one 'b' replaces "zzz", the equal row "b" is
    // skipped, and "bee" wins over "bell" because it comes first.
    const Case cases[] = {
        {"a row equal to the typed text is passed over", {"ab", "abc"}, "", 0, 0, "ab", "abc", "c"},
        {"with the caret away from the end nothing is completed", {"abc"}, "a", 0, 0, "b", "ba", ""},
        {"without rows every key reaches the text", {}, "", 0, 0, "snow", "snow", ""},
        {"a key over the whole selected text completes from it alone", {"b", "bee", "bell"}, "zzz", 0, 3, "b", "bee", "ee"},
    };
    for (const Case& c : cases) {
        // A new box for each case, so no rows or text carry over.
        ComboBoxBugFix fresh;
        for (const char* row : c.rows)
            fresh.AddRow(QString::fromLatin1(row));
        fresh.resize(200, 24);
        ASSERT_TRUE(ShowFocused(fresh)) << c.what;
        fresh.SetText(QString::fromLatin1(c.before));
        // Set after the text, because the selection refers to positions in it.
        fresh.SetSelection(c.selStart, c.selLength);
        QTest::keyClicks(&fresh, QString::fromLatin1(c.keys));
        EXPECT_EQ(fresh.Text(), QString::fromLatin1(c.after)) << c.what;
        EXPECT_EQ(fresh.Text().mid(fresh.SelStart(), fresh.SelLength()), QString::fromLatin1(c.selected)) << c.what;
    }
}

TEST_F(ComboBoxTest, EveryChangeIsReportedAndAMissedOneCaughtUpAtFocusLoss)
{
    Open({});
    Type(QStringLiteral("ab"));
    // Without rows nothing is completed, so two keys give two changes.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.LastChangedText, QStringLiteral("ab"));

    box.RaiseNeededTextChange();
    box.LastChangedText = QStringLiteral("AB");  // a case change alone is no difference
    box.RaiseNeededTextChange();
    EXPECT_EQ(changes, 2);

    box.LastChangedText = QStringLiteral("a");  // a change the platform did not report
    // The text is "ab" and the remembered one "a", so the signal is raised. LastChangedText is not
    // updated by this, which is why both focus losses below raise it again: 3, 4, 5.
    box.RaiseNeededTextChange();
    EXPECT_EQ(changes, 3);
    int lost = 0;
    QObject::connect(&box, &ComboBoxBugFix::LostFocus, [&] { ++lost; });
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(changes, 5);  // raised at each loss, as the text still differs
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(box.LastChangedText, QStringLiteral("a"));
}

TEST_F(ComboBoxTest, AClickFocusesTheBoxBeforeItIsReported)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* combo = new ComboBoxBugFix(&window);
    combo->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The focus starts in the other field, so the first click on the box has to move it.
    ASSERT_TRUE(Focus(*other));
    int focused = 0;
    QStringList seen;
    QObject::connect(combo, &ComboBoxBugFix::GotFocus, [&] { ++focused; });
    QObject::connect(combo, &ComboBoxBugFix::MouseDown, [&](int x, int y, bool& handled) {
        // Writes hasFocus() as 1 or 0 at the moment of the signal; a 0 would mean the click was
        // reported too early.
        seen << QStringLiteral("%1 %2,%3").arg(combo->hasFocus()).arg(x).arg(y);
        handled = true;
    });
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    // The click lands in the inner line edit, but MouseDown reports it in the combo box's own
    // coordinates.
    const QPoint p = combo->lineEdit()->mapTo(combo, QPoint(5, 5));
    const QString expected = QStringLiteral("1 %1,%2").arg(p.x()).arg(p.y());
    EXPECT_EQ(seen, (QStringList{expected, expected}));
    // The second click finds the box focused already, so GotFocus is not raised again.
    EXPECT_EQ(focused, 1);
}

TEST_F(ComboBoxTest, ARowIsAddedWithItsTagAndThePlatformCompletionIsOff)
{
    // Asked for here, yet AutoComplete() reads false and no QCompleter is left once the box has
    // been shown.
    box.SetAutoComplete(true);
    box.AddRowWithTagZRQ(QStringLiteral("North Pole"), 90);
    Open({});
    EXPECT_EQ(box.Text(), QString());  // adding a row leaves the text as it was
    EXPECT_FALSE(box.AutoComplete());
    EXPECT_EQ(box.completer(), nullptr);
    EXPECT_EQ(box.ListCount(), 1);
    EXPECT_EQ(box.RowTag(0), QVariant(90));
    Type(QStringLiteral("n"));
    // The typed "n" stays small and the row supplies "orth Pole".
    EXPECT_EQ(box.Text(), QStringLiteral("north Pole"));
    QTest::keyClick(&box, Qt::Key_Return);
    // An editable QComboBox would by default insert the entered text as a new row on Return.
    EXPECT_EQ(box.ListCount(), 1);  // Return adds no row
}

}  // namespace
