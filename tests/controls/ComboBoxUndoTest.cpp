/*
 * Tests the combo box that adds an undo history and an editing menu. Typed keys, SetText and menu
 * commands change the text, and the history is read back as a list whose last entry is the current
 * text. Most commands go straight to HandleItem, while the last test opens the real menu with a
 * right click. Speech goes through a replaced service, and the clipboard is the application's own,
 * so tests that read it set it first.
 */
#include "controls/ComboBoxUndo.h"

#include "PixelTesting.h"
#include "controls/ControlServices.h"
#include "controls/Speech.h"
#include "platform/MenuItem.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The menu as "text:enabled" rows, a submenu's rows after its own, indented.
QStringList Rows(const MenuItem& menu, const QString& indent = QString())
{
    QStringList rows;
    for (int i = 0; i < menu.Count(); ++i) {
        const MenuItem* item = menu.Item(i);
        rows << indent + item->Text() + (item->Enabled() ? QStringLiteral(":on") : QStringLiteral(":off"));
        // Recursion puts a submenu's rows right after its own row, two spaces further in per
        // level.
        rows += Rows(*item, indent + QStringLiteral("  "));
    }
    return rows;
}

// The item carries nothing but its text, so it is by the text that HandleItem picks the command.
std::unique_ptr<MenuItem> Command(const char* text)
{
    auto item = std::make_unique<MenuItem>();
    item->SetText(QString::fromLatin1(text));
    return item;
}

class ComboBoxUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.resize(200, 24);
        ASSERT_TRUE(ShowFocused(box));
    }

    QStringList Menu()
    {
        // The menu is filled anew on each call, so its enabled states belong to the current text,
        // selection and clipboard.
        MenuItem base;
        box.PopulateBase(base);
        return Rows(base);
    }
    // Relies on Undo being the first row.
    bool UndoEnabled() { return Menu().first() == QStringLiteral("Undo:on"); }
    void Do(const char* command) { box.HandleItem(*Command(command)); }

    ComboBoxUndo box;
};

TEST_F(ComboBoxUndoTest, UndoStepsBackThroughTheTypedTexts)
{
    // The history starts with the text the box has when it opens. A single entry means there is
    // nothing to go back to, so Undo is off.
    EXPECT_EQ(box.History(), QStringList{QString()});
    EXPECT_FALSE(UndoEnabled());
    QTest::keyClicks(&box, QStringLiteral("ab"));
    EXPECT_EQ(box.History(), (QStringList{"", "a", "ab"}));
    EXPECT_TRUE(UndoEnabled());
    // Undo drops the last entry and shows the one before it: "", "a", "ab" becomes "", "a".
    Do("Undo");
    EXPECT_EQ(box.Text(), QStringLiteral("a"));
    // The caret goes to the end of the restored text.
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.History(), (QStringList{"", "a"}));  // the restored text is no new entry
    Do("Undo");
    EXPECT_EQ(box.Text(), QString());
    EXPECT_FALSE(UndoEnabled());
    // With one entry left, Undo changes nothing and the starting entry stays.
    Do("Undo");
    EXPECT_EQ(box.History(), QStringList{QString()});
}

TEST_F(ComboBoxUndoTest, ACaseChangeAloneIsNoStepAndTheHistoryHasNoLimit)
{
    QTest::keyClicks(&box, QStringLiteral("a"));
    // Compared without case, "A" equals the last entry "a", so nothing is added, nor on the way
    // back.
    box.SetText(QStringLiteral("A"));
    EXPECT_EQ(box.History(), (QStringList{"", "a"}));
    box.SetText(QStringLiteral("a"));
    EXPECT_EQ(box.History(), (QStringList{"", "a"}));
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&box, 'x');
    // The empty start, "a" and forty texts ending in x make 1 + 1 + 40 = 42 entries.
    EXPECT_EQ(box.History().size(), 42);
    box.ResetHistory();
    EXPECT_EQ(box.History(), QStringList{box.Text()});
}

TEST_F(ComboBoxUndoTest, TheMenuIsInItsOrderAndEnabledForTheState)
{
    struct Case {
        const char* name;
        const char* text;
        int selStart, selLength;
        bool clipboardText;
        QStringList rows;
    };
    // Cut, Copy and Delete share one state because all three need a selection. Undo is off in each
    // case, as the history has just been reset, and Stop Speaking stays on even for an empty text.
    auto rows = [](const char* cut, const char* paste, const char* selectAll, const char* speak) {
        return QStringList{"Undo:off", "-:off", QStringLiteral("Cut:%1").arg(QLatin1String(cut)),
                           QStringLiteral("Copy:%1").arg(QLatin1String(cut)),
                           QStringLiteral("Paste:%1").arg(QLatin1String(paste)),
                           QStringLiteral("Delete:%1").arg(QLatin1String(cut)), "-:off",
                           QStringLiteral("Select All:%1").arg(QLatin1String(selectAll)), "-:off", "Speech:on",
                           QStringLiteral("  Start Speaking:%1").arg(QLatin1String(speak)), "  Stop Speaking:on"};
    };
    const Case cases[] = {
        {"empty", "", 0, 0, false, rows("off", "off", "off", "off")},
        {"caret in a text, clipboard text", "holly", 2, 0, true, rows("off", "on", "on", "on")},
        {"part selected", "holly", 1, 2, false, rows("on", "off", "on", "on")},
        {"all selected", "holly", 0, 5, true, rows("on", "on", "off", "on")},
    };
    for (const Case& c : cases) {
        box.SetText(QString::fromLatin1(c.text));
        // SetText can add an entry, which would turn Undo on; the reset makes the current text the
        // only one.
        box.ResetHistory();
        box.SetSelection(c.selStart, c.selLength);
        // Set before Menu() runs, since Paste is enabled according to the clipboard at that
        // moment.
        if (c.clipboardText)
            QApplication::clipboard()->setText(QStringLiteral("ivy"));
        else
            QApplication::clipboard()->clear();
        EXPECT_EQ(Menu(), c.rows) << c.name;
    }
}

TEST_F(ComboBoxUndoTest, TheEditingCommandsWorkOnTheSelection)
{
    struct Case {
        const char* command;
        const char* text;
        int selStart, selLength;
        const char* after;
        // The end of the selection afterwards. Paste puts five letters at 2 and ends at 7; Copy
        // keeps its selection of 2 to 5, so it ends at 5.
        int caret;
        const char* clipboard;
    };
    const Case cases[] = {
        {"Paste", "a red tree", 2, 3, "a green tree", 7, "green"},
        {"Cut", "a red tree", 2, 4, "a tree", 2, "red "},
        {"Delete", "a red tree", 2, 4, "a tree", 2, "green"},
        {"Copy", "a red tree", 2, 3, "a red tree", 5, "red"},
    };
    for (const Case& c : cases) {
        // Filled again for each case, because Cut and Copy replace it. Delete must leave "green"
        // there.
        QApplication::clipboard()->setText(QStringLiteral("green"));
        box.SetText(QString::fromLatin1(c.text));
        box.ResetHistory();
        box.SetSelection(c.selStart, c.selLength);
        Do(c.command);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.after)) << c.command;
        EXPECT_EQ(box.SelStart() + box.SelLength(), c.caret) << c.command;
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard)) << c.command;
        // The reset leaves one entry. An edit adds a second, and Copy changes no text.
        const int entries = std::string(c.command) == "Copy" ? 1 : 2;
        EXPECT_EQ(box.History().size(), entries) << c.command;  // an edit is an undo step like typing
    }
    box.SetText(QStringLiteral("snow"));
    Do("Select All");
    EXPECT_EQ(box.SelLength(), 4);
    Do("Frost");  // no such command
    EXPECT_EQ(box.Text(), QStringLiteral("snow"));
}

TEST_F(ComboBoxUndoTest, SpeechSpeaksTheSelectionOrTheWholeText)
{
    std::vector<std::pair<QString, bool>> said;
    ChangeServices<ControlServices>([&](auto& services) {
        // The function refers to the local list, so it is taken out again below before the list
        // goes out of scope.
        services.Speak = [&](const QString& text, bool interrupt) { said.emplace_back(text, interrupt); };
    });
    box.SetText(QStringLiteral("jingle bells"));
    // Position 12 is the end of the text with nothing selected, so the whole text is spoken. The
    // next selection, five letters from 7, is "bells".
    box.SetSelection(12, 0);
    Do("Start Speaking");
    box.SetSelection(7, 5);
    Do("Start Speaking");
    Do("Stop Speaking");
    ChangeServices<ControlServices>([&](auto& services) { services.Speak = {}; });
    // Stopping is done by speaking a single space that interrupts what is being said.
    const std::vector<std::pair<QString, bool>> expected{{"jingle bells", true}, {"bells", true}, {" ", true}};
    EXPECT_EQ(said, expected);
}

TEST_F(ComboBoxUndoTest, ARightClickShowsTheMenuAndGoesNoFurther)
{
    QTest::keyClicks(&box, QStringLiteral("deer"));
    int windowSawPress = 0;
    QObject::connect(&box, &ComboBoxBugFix::MouseDown, [&](int, int, bool&) { ++windowSawPress; });

    // Dismissed: nothing changes.
    QStringList shown;
    // The click below does not return until the menu has closed, so what happens inside the menu
    // must be scheduled beforehand.
    QTimer::singleShot(150, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            shown << action->text();
        // Closing without a choice lets the click return with the text unchanged.
        menu->close();
    });
    QTest::mouseClick(box.lineEdit(), Qt::RightButton, {}, QPoint(5, 5));
    // Separators have an empty text here, and Speech stands for its submenu, whose own rows are
    // not among these actions.
    EXPECT_EQ(shown, (QStringList{"Undo", "", "Cut", "Copy", "Paste", "Delete", "", "Select All", "", "Speech"}));
    EXPECT_EQ(box.Text(), QStringLiteral("deer"));

    // Select All chosen from the menu.
    QTimer::singleShot(150, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Select All"))
                menu->setActiveAction(action);
        // Return triggers the row made active above.
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(box.lineEdit(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(box.SelLength(), 4);
    // Neither right click reached the MouseDown handler.
    EXPECT_EQ(windowSawPress, 0);
}

}  // namespace
