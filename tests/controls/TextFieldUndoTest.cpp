/*
 * Checks a single-line field that keeps its own list of earlier texts and undoes by going back
 * through it. Typing, setText and replacing add entries, and the edit menu, Ctrl+Z and the
 * contextual menu all step back through the same list. The last entry stands for the shown text,
 * so a list with one entry has nothing to undo. Other tests cover the cutting of line ends,
 * reported keys, focus, speech and the password setting. The fixture shows the field before a test
 * begins, and showing it starts the list afresh.
 */
#include "controls/TextFieldUndo.h"

#include "PixelTesting.h"

#include "app/App.h"
#include "platform/MenuItems.h"
#include "controls/Speech.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "controls/ControlServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TextFieldUndoTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. The signals are connected after
    // the field is shown, so both counters begin with the test's own actions.
    void SetUp() override
    {
        field.resize(200, 22);
        field.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        QObject::connect(&field, &TextFieldUndo::Action, [this] { ++actions; });
        QObject::connect(&field, &TextFieldUndo::TextChange, [this] { ++changes; });
    }

    // Goes through the menu command and not QLineEdit's undo, because the command is what steps
    // through the field's own history.
    void Undo(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            field.MenuCommand(*EditUndo());
    }

    TextFieldUndo field;
    int actions = 0;
    int changes = 0;
};

// The list starts with the empty text, and three letters add three entries. An undo drops the last
// entry and shows the one before it, with the caret behind "ab" in this case; at the first entry a
// further undo does nothing.
TEST_F(TextFieldUndoTest, EachTypedCharacterIsAnUndoStep)
{
    ASSERT_EQ(field.History(), QStringList{QString()});
    QTest::keyClicks(&field, QStringLiteral("abc"));
    EXPECT_EQ(field.History(), (QStringList{"", "a", "ab", "abc"}));
    Undo();
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    EXPECT_EQ(field.cursorPosition(), 2);
    Undo(2);
    EXPECT_EQ(field.text(), QString());
    EXPECT_FALSE(field.CanUndo());
    Undo();
    EXPECT_EQ(field.text(), QString());
    EXPECT_EQ(field.History(), QStringList{QString()});
}

// Typing 25 letters makes 26 states, with lengths 0 to 25. The oldest five are dropped, leaving
// lengths 5 to 25, and 21 entries allow 20 undos, so the empty start can no longer be reached.
TEST_F(TextFieldUndoTest, TheHistoryKeepsTheNewest21States)
{
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(&field, 'x');
    ASSERT_EQ(field.History().size(), 21);
    EXPECT_EQ(field.History().first().size(), 5);
    EXPECT_EQ(field.History().last().size(), 25);
    int steps = 0;
    while (field.CanUndo()) {
        Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(field.text().size(), 5);
}

// A new text is compared with the last entry ignoring case. "aB" equals "ab" that way, so the list
// keeps the old spelling even though the field's text was set to the new one.
TEST_F(TextFieldUndoTest, ACaseChangeAloneIsNoStep)
{
    QTest::keyClicks(&field, QStringLiteral("ab"));
    field.setText(QStringLiteral("aB"));
    EXPECT_EQ(field.History(), (QStringList{"", "a", "ab"}));
}

// The text is recorded both before and after the cut, since each is a change of its own: "abc\n"
// enters the list first, then "abc". That also explains two TextChange signals for one Action.
TEST_F(TextFieldUndoTest, APastedLineEndIsCutOffAndReportedAsAction)
{
    field.insert(QStringLiteral("abc\n"));
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(field.History(), (QStringList{"", "abc\n", "abc"}));
    EXPECT_EQ(field.cursorPosition(), 3);

    Undo();  // puts back the text with the line end, which goes again at once
    EXPECT_EQ(field.text(), QStringLiteral("abc"));
    EXPECT_EQ(actions, 2);
    // The cut made during an undo is not recorded. If it were, the list would be back at three
    // entries and repeated undos would never get past this text.
    EXPECT_EQ(field.History(), (QStringList{"", "abc\n"}));
    Undo();
    EXPECT_EQ(field.text(), QString());
}

TEST_F(TextFieldUndoTest, LineEndsGoOnePerPass)
{
    struct Case {
        const char* text;
        int actions;
    };
    for (const Case& c : {Case{"ab\r\n", 1}, Case{"ab\n\r", 2}, Case{"ab\r", 1}, Case{"ab\n\n\n", 3}, Case{"ab", 0}}) {
        // Starting from the empty text makes sure the case's text is a real change. The counter is
        // cleared afterwards so that this step can't add to it.
        field.setText(QString());
        actions = 0;
        field.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(field.text(), QStringLiteral("ab")) << c.text;
        EXPECT_EQ(actions, c.actions) << c.text;
    }
}

// Return and keypad Enter raise Action and still reach QLineEdit, which emits returnPressed. A
// KeyDown handler that consumes the key suppresses both, and keeps a letter out of the text.
TEST_F(TextFieldUndoTest, ReturnAndEnterAreReportedNotConsumed)
{
    int returns = 0;
    QObject::connect(&field, &QLineEdit::returnPressed, [&] { ++returns; });
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(returns, 2);  // the line edit still had the keys

    QStringList heard;
    QObject::connect(&field, &TextFieldUndo::KeyDown, [&](const QString& key, bool& consumed) {
        heard << key;
        consumed = true;
    });
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, 'q');
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(heard, (QStringList{QString(QChar(13)), "q"}));
    EXPECT_EQ(field.text(), QString());
}

// QLineEdit clears its own undo history in setText, so getting "hey" back shows that the key uses
// the field's list, where a text set by code is a step too.
TEST_F(TextFieldUndoTest, ControlZStepsBackThroughTheFieldsHistory)
{
    QTest::keyClicks(&field, QStringLiteral("hey"));
    field.setText(QStringLiteral("other"));
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.text(), QStringLiteral("hey"));
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // no redo
    EXPECT_EQ(field.text(), QStringLiteral("hey"));
}

// The selection from 6 to 11 becomes a caret at 6.
TEST_F(TextFieldUndoTest, LosingTheFocusCollapsesTheSelectionToItsStart)
{
    QWidget other;
    other.show();
    field.setText(QStringLiteral("hello world"));
    ASSERT_TRUE(Focus(field));
    field.setSelection(6, 5);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
    EXPECT_FALSE(field.hasSelectedText());
    EXPECT_EQ(field.cursorPosition(), 6);
    EXPECT_FALSE(field.HasFocus);
    // With no selection the same event must leave the caret where it is.
    field.setCursorPosition(3);
    QApplication::sendEvent(&field, &out);
    EXPECT_EQ(field.cursorPosition(), 3);
}

// Undo needs an earlier state and an editable field, while selecting all needs text that isn't
// wholly selected yet. Stop is offered even for an empty field.
TEST_F(TextFieldUndoTest, TheEditMenuFollowsTheField)
{
    MenuItem* undo = EditUndo();
    MenuItem* selectAll = EditSelectAll();
    MenuItem* speak = SpeechStartSpeaking();
    MenuItem* stop = SpeechStopSpeaking();
    ASSERT_TRUE(undo && selectAll && speak && stop);
    for (MenuItem* item : {undo, selectAll, speak, stop})
        item->SetEnabled(false);
    field.EnableMenuItems();
    EXPECT_FALSE(undo->Enabled());
    EXPECT_FALSE(selectAll->Enabled());  // empty
    EXPECT_FALSE(speak->Enabled());
    EXPECT_TRUE(stop->Enabled());

    QTest::keyClicks(&field, QStringLiteral("hi"));
    field.EnableMenuItems();
    EXPECT_TRUE(undo->Enabled());
    EXPECT_TRUE(selectAll->Enabled());
    EXPECT_TRUE(speak->Enabled());
    field.MenuCommand(*selectAll);
    EXPECT_EQ(field.selectedText(), QStringLiteral("hi"));
    field.EnableMenuItems();
    EXPECT_FALSE(selectAll->Enabled());  // all of it is selected already

    // The item is still on from the earlier call. Switching it off shows that a read-only field
    // doesn't turn it on, although its history still holds earlier states.
    undo->SetEnabled(false);
    field.setReadOnly(true);
    field.EnableMenuItems();
    EXPECT_FALSE(undo->Enabled());
    field.MenuCommand(*undo);
    EXPECT_EQ(field.text(), QStringLiteral("hi"));
    // False means the command was not handled here, unlike undo and the speech items.
    EXPECT_FALSE(field.MenuCommand(*EditCopy()));  // left to the line edit
}

// A read-only field can still speak. The selection is preferred to the whole text, and stopping
// speaks a single interrupting space.
TEST_F(TextFieldUndoTest, SpeechSpeaksTheSelectionOrTheWholeText)
{
    std::vector<std::pair<QString, bool>> said;
    ChangeServices<ControlServices>([&](auto& services) {
        services.Speak = [&](const QString& text, bool interrupt) { said.emplace_back(text, interrupt); };
    });
    field.setText(QStringLiteral("merry christmas"));
    field.setReadOnly(true);
    EXPECT_TRUE(field.MenuCommand(*SpeechStartSpeaking()));
    field.setSelection(0, 5);
    field.MenuCommand(*SpeechStartSpeaking());
    field.MenuCommand(*SpeechStopSpeaking());
    // Takes the recorder out while the list it refers to still exists.
    ChangeServices<ControlServices>([&](auto& services) { services.Speak = {}; });
    const std::vector<std::pair<QString, bool>> expected{
        {"merry christmas", true}, {"merry", true}, {" ", true}};
    EXPECT_EQ(said, expected);
}

TEST_F(TextFieldUndoTest, ResettingMakesTheShownTextTheOnlyEntry)
{
    QTest::keyClicks(&field, QStringLiteral("ab"));
    field.ResetHistory();
    EXPECT_EQ(field.History(), QStringList{"ab"});
    EXPECT_FALSE(field.CanUndo());
}

// Matching ignores case, and a replacement is not searched again, so "snowy snow" can safely hold
// the word being replaced. The history counts single replacements: one entry after the reset, one
// more from the first call and two from the second make 4.
TEST_F(TextFieldUndoTest, ReplacingIgnoresCaseAndRecordsEachReplacement)
{
    field.setText(QStringLiteral("Snow and SNOW and snow"));
    field.ResetHistory();
    field.StyleReplace(QStringLiteral("snow"), QStringLiteral("ice"));
    EXPECT_EQ(field.text(), QStringLiteral("ice and SNOW and snow"));
    field.StyleReplaceAll(QStringLiteral("SNOW"), QStringLiteral("snowy snow"));
    EXPECT_EQ(field.text(), QStringLiteral("ice and snowy snow and snowy snow"));
    EXPECT_EQ(field.History().size(), 4);
    field.StyleReplaceAll(QString(), QStringLiteral("x"));  // ends, replacing nothing
    EXPECT_EQ(field.History().size(), 4);
    field.setReadOnly(true);
    field.StyleReplace(QStringLiteral("ice"), QStringLiteral("fire"));
    EXPECT_EQ(field.text().left(3), QStringLiteral("ice"));
}

// Switching the password mode on or off must leave the focus ring setting alone, so both ring
// values are taken through both switches.
TEST_F(TextFieldUndoTest, ThePasswordSettingKeepsTheFocusRing)
{
    for (bool ring : {true, false}) {
        field.SetUseFocusRing(ring);
        field.SetPassword(true);
        EXPECT_TRUE(field.Password());
        EXPECT_EQ(field.UseFocusRing(), ring);
        field.SetPassword(false);
        EXPECT_FALSE(field.Password());
        EXPECT_EQ(field.UseFocusRing(), ring);
    }
}

TEST_F(TextFieldUndoTest, TheContextualMenuUndoesThroughTheFieldsHistory)
{
    QTest::keyClicks(&field, QStringLiteral("ab"));
    // Starts as true so that the test fails if the timer's check never gets to run.
    bool sawRedo = true;
    // The timer is started before the menu is opened, because the menu's events are processed
    // inside sendEvent. The checks after that call need the menu to be closed already, which this
    // handler does.
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        sawRedo = false;
        QAction* undoAction = nullptr;
        // A redo entry is recognised by the shortcut at the end of its text, which doesn't depend
        // on the wording or language of the label.
        const QString redoKeys = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            sawRedo = sawRedo || action->text().endsWith(redoKeys);
            if (action->objectName() == QLatin1String("edit-undo"))
                undoAction = action;
        }
        menu->close();
        ASSERT_NE(undoAction, nullptr);
        EXPECT_TRUE(undoAction->isEnabled());
        undoAction->trigger();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&field, &event);
    EXPECT_FALSE(sawRedo);
    EXPECT_EQ(field.text(), QStringLiteral("a"));
}

// The handler copies the history at the moment Open is raised. It finds just the text set
// beforehand, so the reset comes first and a user can't undo back past what the code filled in.
TEST_F(TextFieldUndoTest, OpenResetsTheHistoryBeforeItIsRaised)
{
    TextFieldUndo late;
    late.setText(QStringLiteral("filled by code"));
    QStringList historyAtOpen;
    QObject::connect(&late, &TextFieldUndo::Open, [&] { historyAtOpen = late.History(); });
    late.show();
    EXPECT_EQ(historyAtOpen, QStringList{"filled by code"});
    EXPECT_FALSE(late.CanUndo());
}

}  // namespace
