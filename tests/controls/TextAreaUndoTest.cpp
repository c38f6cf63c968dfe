/*
 * Drives a text area through its setters, simulated keys, focus events and edit menu commands,
 * then reads back the text, selection, alignments and counted signals. The fixture's area stays
 * hidden until a test calls Open with the mode it wants; tests that need several modes or two
 * widgets build their own. An editable multi-line area undoes the editor's own steps, while
 * read-only and single-line ones have no undo. Menu items, the clipboard and the speech service
 * are reached globally, not through the fixture, so tests put them into a known state before
 * relying on them.
 */
#include "controls/TextAreaUndo.h"

#include "PixelTesting.h"

#include "app/App.h"
#include "controls/ControlServices.h"
#include "controls/Speech.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "platform/RuntimeException.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so the area and both counters start fresh and no
// test sees another's text or signals.
class TextAreaUndoTest : public ::testing::Test {
protected:
    // Sets the mode before showing the area, so the window first appears with its final behaviour
    // and size. It returns void because ASSERT_TRUE can only be used in a void function.
    void Open(bool multiLine, bool readOnly = false)
    {
        area.SetMultiLine(multiLine);
        area.SetReadOnly(readOnly);
        area.resize(240, multiLine ? 120 : 22);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        // Connected after the setup, so signals raised by changing the mode or showing the window
        // are not counted.
        QObject::connect(&area, &TextAreaUndo::Action, [this] { ++actions; });
        QObject::connect(&area, &TextAreaUndo::TextChange, [this] { ++changes; });
    }

    void Focus() { ASSERT_TRUE(::Focus(area)); }

    // A null item gives false rather than being dereferenced, so a missing menu item shows up as a
    // failed expectation.
    bool Command(MenuItem* item) { return item && area.MenuCommand(*item); }

    // Tells whether the area itself turns the undo item on. The item is switched off first,
    // because otherwise a state left by an earlier call could be mistaken for this area's answer.
    bool UndoOffered()
    {
        EditUndo()->SetEnabled(false);
        area.EnableMenuItems();
        return EditUndo()->Enabled();
    }

    TextAreaUndo area;
    int actions = 0;
    int changes = 0;
};

// The cut is a second change of the text: "word\n" raises one TextChange, removing the line end
// raises another, and the cut also raises one Action. The caret ends at 4, the length of "word",
// and the view is not left scrolled sideways.
TEST_F(TextAreaUndoTest, ASingleLineAreaCutsALineEndSetByCodeAndReportsIt)
{
    Open(false);
    area.SetText(QStringLiteral("word\n"));
    EXPECT_EQ(area.Text(), QStringLiteral("word"));
    EXPECT_EQ(area.SelStart(), 4);
    EXPECT_EQ(area.SelLength(), 0);
    EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(changes, 2);
}

// A pass removes one line end and raises one Action, and CR LF counts as a single line end. So
// "ab\r\n" takes one pass, but "ab\n\r" takes two, since in that order they are separate line
// ends, and "ab\n\n\n" takes three.
TEST_F(TextAreaUndoTest, LineEndsGoOnePerPass)
{
    Open(false);
    struct Case {
        const char* text;
        const char* left;
        int actions;
    };
    for (const Case& c : {Case{"ab\r\n", "ab", 1}, Case{"ab\n\r", "ab", 2}, Case{"ab\r", "ab", 1},
                          Case{"ab\n\n\n", "ab", 3}, Case{"\r\n", "", 1}, Case{"\r", "", 1}, Case{"\n", "", 1},
                          Case{"", "", 0}}) {
        // Gives the cases the same start, a text without a line end. The counter is cleared after
        // this call, so only the case's own text is counted.
        area.SetText(QStringLiteral("x"));
        actions = 0;
        area.SetText(QString::fromLatin1(c.text));
        EXPECT_EQ(area.Text(), QString::fromLatin1(c.left)) << c.text;
        EXPECT_EQ(actions, c.actions) << c.text;
    }
}

// Return and keypad Enter raise Action first and KeyDown second. KeyDown carries a one-character
// string, here codes 13 and 3 for those two keys and the letter's own code otherwise, such as 113
// for q.
TEST_F(TextAreaUndoTest, ASingleLineAreaReportsReturnBeforeAskingTheWindow)
{
    Open(false);
    QStringList order;
    QObject::connect(&area, &TextAreaUndo::Action, [&] { order << "Action"; });
    // The second argument is an answer passed back by reference. Setting it to true for q keeps
    // that letter out of the text, which is why only "r" is left at the end.
    QObject::connect(&area, &TextAreaUndo::KeyDown, [&](const QString& key, bool& consumed) {
        order << QStringLiteral("KeyDown %1").arg(key.at(0).unicode());
        consumed = key == QStringLiteral("q");
    });
    Focus();
    QTest::keyClick(&area, Qt::Key_Return);
    QTest::keyClick(&area, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&area, 'q');
    QTest::keyClick(&area, 'r');
    EXPECT_EQ(order, (QStringList{"Action", "KeyDown 13", "Action", "KeyDown 3", "KeyDown 113", "KeyDown 114"}));
    EXPECT_EQ(area.Text(), QStringLiteral("r"));
}

// The counterpart of the single-line tests: here a line end is ordinary text, whether typed or set
// by code, and neither way raises Action.
TEST_F(TextAreaUndoTest, AMultiLineAreaKeepsReturnAndATrailingLineEnd)
{
    Open(true);
    Focus();
    QTest::keyClicks(&area, QStringLiteral("ab"));
    QTest::keyClick(&area, Qt::Key_Return);
    EXPECT_EQ(area.Text(), QStringLiteral("ab\n"));
    area.SetText(QStringLiteral("cd\n"));
    EXPECT_EQ(area.Text(), QStringLiteral("cd\n"));
    EXPECT_EQ(actions, 0);
}

// Undo works on the editor's own steps, which join letters typed in a row. One command therefore
// takes away all of "snow", unlike a history that records a state per letter.
TEST_F(TextAreaUndoTest, AnEditableMultiLineAreaUndoesTheEditorsSteps)
{
    Open(true);
    Focus();
    EXPECT_FALSE(UndoOffered());
    QTest::keyClicks(&area, QStringLiteral("snow"));
    EXPECT_TRUE(UndoOffered());
    area.ResetHistory();  // leaves the editor's steps as they are
    EXPECT_TRUE(UndoOffered());
    EXPECT_TRUE(Command(EditUndo()));
    EXPECT_EQ(area.Text(), QString());
    EXPECT_FALSE(UndoOffered());

    QTest::keyClicks(&area, QStringLiteral("ice"));
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area.Text(), QString());
    QTest::keyClick(&area, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // no redo
    EXPECT_EQ(area.Text(), QString());

    // With undo disabled the item is still offered while there is a step, and does nothing.
    QTest::keyClicks(&area, QStringLiteral("sleet"));
    area.DisableUndo = true;
    EXPECT_TRUE(UndoOffered());
    Command(EditUndo());
    EXPECT_EQ(area.Text(), QStringLiteral("sleet"));
}

// The undo command is still reported as handled in these modes, yet the text stays. A caller
// therefore can't tell from the return value whether anything was undone.
TEST_F(TextAreaUndoTest, ReadOnlyAndSingleLineAreasHaveNoUndo)
{
    struct Case {
        bool multiLine, readOnly;
    };
    // One case for either reason to have no undo: read-only though multi-line, and single-line
    // though editable.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        TextAreaUndo other;
        other.SetMultiLine(c.multiLine);
        other.SetReadOnly(c.readOnly);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        other.SetText(QStringLiteral("licence"));
        // Puts the caret after the 7 letters of "licence", so the insertion below gives "licence
        // text". A text cursor edits the document directly, so this also works while the area is
        // read-only.
        other.SetSelStart(7);
        other.textCursor().insertText(QStringLiteral(" text"));  // an edit the editor could have kept
        EditUndo()->SetEnabled(false);
        other.EnableMenuItems();
        EXPECT_FALSE(EditUndo()->Enabled()) << c.multiLine;
        EXPECT_TRUE(other.MenuCommand(*EditUndo()));
        EXPECT_EQ(other.Text(), QStringLiteral("licence text")) << c.multiLine;
    }
}

// When the selection isn't kept, it shrinks to its start: 6 to 11 becomes a caret at 6 with length
// 0. When it is kept, start 6 and length 5 survive.
TEST_F(TextAreaUndoTest, LosingTheFocusDropsTheSelectionUnlessItIsKept)
{
    Open(true);
    area.SetText(QStringLiteral("hello world"));
    // The focus events are sent by hand, so the outcome doesn't depend on another window or widget
    // taking the focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    for (bool keep : {false, true}) {
        area.SetKeepSelectionOnLosingFocus(keep);
        QApplication::sendEvent(&area, &in);
        EXPECT_TRUE(area.HasFocus);
        area.SetSelStart(6);
        area.SetSelLength(5);
        QApplication::sendEvent(&area, &out);
        EXPECT_FALSE(area.HasFocus);
        EXPECT_EQ(area.SelStart(), 6) << keep;
        EXPECT_EQ(area.SelLength(), keep ? 5 : 0) << keep;
    }
}

// The area is read-only throughout, which shows that selecting and speaking don't depend on being
// able to edit. Stop is offered even with no text, while the other two need some.
TEST_F(TextAreaUndoTest, SelectAllAndSpeechFollowTheText)
{
    Open(true, true);
    MenuItem* selectAll = EditSelectAll();
    MenuItem* speak = SpeechStartSpeaking();
    MenuItem* stop = SpeechStopSpeaking();
    for (MenuItem* item : {selectAll, speak, stop})
        item->SetEnabled(false);
    area.EnableMenuItems();
    EXPECT_FALSE(selectAll->Enabled());
    EXPECT_FALSE(speak->Enabled());
    EXPECT_TRUE(stop->Enabled());

    area.SetText(QStringLiteral("merry christmas"));
    area.EnableMenuItems();
    EXPECT_TRUE(selectAll->Enabled());
    EXPECT_TRUE(speak->Enabled());

    std::vector<std::pair<QString, bool>> said;
    // Replaces the speech service with a recorder, so nothing is spoken aloud and both the text
    // and the interrupt flag can be compared.
    ChangeServices<ControlServices>([&](auto& services) {
        services.Speak = [&](const QString& text, bool interrupt) { said.emplace_back(text, interrupt); };
    });
    Command(speak);
    area.SetSelStart(6);
    area.SetSelLength(9);
    Command(speak);
    Command(stop);
    // The recorder refers to the local list, so it has to be taken out before the test ends; a
    // later call would otherwise write to a list that is gone.
    ChangeServices<ControlServices>([&](auto& services) { services.Speak = {}; });
    // Without a selection the whole text is spoken, with one just the selected part. Stopping is
    // done by speaking a single space that interrupts what is being said.
    const std::vector<std::pair<QString, bool>> expected{{"merry christmas", true}, {"christmas", true}, {" ", true}};
    EXPECT_EQ(said, expected);

    EXPECT_TRUE(Command(selectAll));
    EXPECT_EQ(area.SelLength(), 15);
    // All 15 characters are selected now, so there is nothing more to select and the item is not
    // turned on again. This relies on EnableMenuItems also being able to leave it off.
    area.EnableMenuItems();
    EXPECT_FALSE(selectAll->Enabled());
}

// Runs both commands in the four combinations of modes. Being read-only decides the outcome and
// the number of lines doesn't: the text stays and the clipboard stays empty, yet the command still
// counts as handled.
TEST_F(TextAreaUndoTest, CutAndDeleteLeaveAReadOnlyTextAsItIs)
{
    struct Case {
        bool multiLine, readOnly;
        const char* left;
        const char* clipboard;
    };
    for (const Case& c : {Case{false, false, "merry ", "christmas"}, Case{false, true, "merry christmas", ""},
                          Case{true, false, "merry ", "christmas"}, Case{true, true, "merry christmas", ""}}) {
        TextAreaUndo other;
        other.SetMultiLine(c.multiLine);
        other.SetReadOnly(c.readOnly);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        for (MenuItem* item : {EditCut(), EditClear()}) {
            other.SetText(QStringLiteral("merry christmas"));
            other.SetSelStart(6);
            other.SetSelLength(9);
            // Emptied for each command, so a word cut in an earlier round can't pass for the
            // result of this one.
            QApplication::clipboard()->clear();
            EXPECT_TRUE(other.MenuCommand(*item));
            EXPECT_EQ(other.Text(), QString::fromLatin1(c.left)) << item->Name.toStdString() << c.multiLine << c.readOnly;
            // Delete must not touch the clipboard in any mode, so the case's clipboard value
            // applies to cut alone.
            const QString expectedClipboard = item == EditCut() ? QString::fromLatin1(c.clipboard) : QString();
            EXPECT_EQ(QApplication::clipboard()->text(), expectedClipboard) << item->Name.toStdString() << c.multiLine;
        }
    }
}

// The text has two spaces and the caret sits between them, so "a " + "green" + " tree" comes out
// with single spaces. In a read-only area the same command changes nothing.
TEST_F(TextAreaUndoTest, PastePutsTheClipboardAtTheSelection)
{
    Open(false);
    area.SetText(QStringLiteral("a  tree"));
    area.SetSelStart(2);
    QApplication::clipboard()->setText(QStringLiteral("green"));
    EXPECT_TRUE(Command(EditPaste()));
    EXPECT_EQ(area.Text(), QStringLiteral("a green tree"));
    area.SetReadOnly(true);
    Command(EditPaste());
    EXPECT_EQ(area.Text(), QStringLiteral("a green tree"));
}

// Without a selection the getters give fixed answers, false for the styles and 1 for the
// alignment, and the setters have no effect. Selecting everything afterwards shows alignment 0,
// not the 3 that was asked for, so nothing was stored for later either.
TEST_F(TextAreaUndoTest, WithNothingSelectedTheSelectionStyleIsPlainAndStaysSo)
{
    Open(true);
    area.SetStyled(true);
    area.SetText(QStringLiteral("bold words"));
    area.SetSelStart(3);
    area.SetSelBold(true);
    area.SetSelItalic(true);
    area.SetSelUnderline(true);
    area.SetSelAlignment(3);
    EXPECT_FALSE(area.SelBold());
    EXPECT_FALSE(area.SelItalic());
    EXPECT_FALSE(area.SelUnderline());
    EXPECT_EQ(area.SelAlignment(), 1);
    area.selectAll();
    EXPECT_FALSE(area.SelBold());  // nothing was changed
    EXPECT_EQ(area.SelAlignment(), 0);

    area.SetSelStart(0);
    area.SetSelLength(4);
    area.SetSelBold(true);
    area.SetSelAlignment(2);
    EXPECT_TRUE(area.SelBold());
    EXPECT_EQ(area.SelAlignment(), 2);
}

// Codes are matched to paragraphs by position. A shorter list leaves the rest alone: {2, 3} on
// three paragraphs gives {2, 3, 0}.
TEST_F(TextAreaUndoTest, ParagraphAlignmentsAreSetFromTheFirstParagraph)
{
    Open(true);
    area.SetStyled(true);
    area.SetText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<int>{0, 0, 0}));
    area.SetParaghraphAlignments({2, 3});
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<int>{2, 3, 0}));
    area.SetParaghraphAlignments({1, 1, 1, 2});  // the extra code is ignored
    EXPECT_EQ(area.ParaghraphAlignments(), (QList<int>{1, 1, 1}));
}

// The search ignores case and resumes behind the inserted text. For "banana" the three a's become
// "aa", giving "baanaanaa"; rescanning the new text would find an a again and never finish.
TEST_F(TextAreaUndoTest, ReplacingGoesOnAfterEachReplacement)
{
    Open(true);
    area.SetText(QStringLiteral("banana"));
    area.StyleReplaceAll(QStringLiteral("A"), QStringLiteral("aa"));
    EXPECT_EQ(area.Text(), QStringLiteral("baanaanaa"));
    // Replaces the first match only: "baanaanaa" has "aana" at 1, so "b" + "-" + "anaa" remains.
    area.StyleReplace(QStringLiteral("AANA"), QStringLiteral("-"));
    EXPECT_EQ(area.Text(), QStringLiteral("b-anaa"));
    area.StyleReplaceAll(QString(), QStringLiteral("x"));  // ends, replacing nothing
    EXPECT_EQ(area.Text(), QStringLiteral("b-anaa"));
    area.SetReadOnly(true);
    area.StyleReplaceAll(QStringLiteral("a"), QStringLiteral("o"));
    EXPECT_EQ(area.Text(), QStringLiteral("b-anaa"));
}

// Both the start and the length are saved, so moving the caret in between doesn't matter.
TEST_F(TextAreaUndoTest, ASavedSelectionComesBack)
{
    Open(true);
    area.SetText(QStringLiteral("holly and ivy"));
    area.SetSelStart(6);
    area.SetSelLength(3);
    area.SaveSelectionZRQ();
    area.SetSelStart(1);
    area.RestoreSelectionZRQ();
    EXPECT_EQ(area.SelStart(), 6);
    EXPECT_EQ(area.SelLength(), 3);
    EXPECT_EQ(area.SelText(), QStringLiteral("and"));
}

// Changes between begin and end merge into one step, so one undo removes both appended words. An
// end without an open begin throws, so the calls have to be paired.
TEST_F(TextAreaUndoTest, ABatchOfChangesIsOneUndoStep)
{
    Open(true);
    area.CocoaBeginEditingZRQ();
    area.AppendText(QStringLiteral("one "));
    area.AppendText(QStringLiteral("two"));
    area.CocoaEndEditingZRQ();
    EXPECT_EQ(area.Text(), QStringLiteral("one two"));
    Command(EditUndo());
    EXPECT_EQ(area.Text(), QString());
    EXPECT_THROW(area.CocoaEndEditingZRQ(), UnsupportedOperationException);
}

TEST_F(TextAreaUndoTest, SettingALongTextKeepsTheFocusAndFitsTheScrollBarAtOnce)
{
    Open(true);
    area.SetScrollBarVertical(true);
    Focus();
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    area.SetText(lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(area.hasFocus());
    // Read with no event processing since SetText, so the scroll bar's range must already be up to
    // date when that call returns.
    EXPECT_GT(area.verticalScrollBar()->maximum(), 0);
}

TEST_F(TextAreaUndoTest, TabMovesTheFocusOnUnlessTheAreaTakesTabs)
{
    QWidget window;
    // Both areas are children of the window, which deletes them when it goes out of scope.
    auto* first = new TextAreaUndo(&window);
    auto* second = new TextAreaUndo(&window);
    second->move(0, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(::Focus(*first));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(first->Text(), QString());
    // Changes what Tab does in this area: it now inserts a tab character instead of passing the
    // focus on.
    second->SetAcceptTabs(true);
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(second->Text(), QStringLiteral("\t"));
}

}  // namespace
