// The Edit menu in every kind of window: an item is enabled only where the focused control acts
// on it, and an enabled item chosen from the menu does what it says.
#include "app/App.h"
#include "controls/TextAreaUndo.h"
#include "controls/TextFieldUndo.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

MenuItem* Speech()
{
    return App()->MenuBar()->FindItem(QStringLiteral("EditSpeech"));
}

// The Edit menu's items as the last enabling pass left them, by letter: Undo, Cut, Copy, Paste,
// Delete, Select All, the Speech submenu; a capital for an enabled one ("uXcpdas": Cut only).
QString EditState()
{
    App()->MenuBar()->RunEnablingPass();
    const struct {
        MenuItem* item;
        char letter;
    } items[] = {{EditUndo(), 'u'},  {EditCut(), 'x'},       {EditCopy(), 'c'}, {EditPaste(), 'p'},
                 {EditClear(), 'd'}, {EditSelectAll(), 'a'}, {Speech(), 's'}};
    QString state;
    for (const auto& entry : items)
        state += entry.item->Enabled() ? QChar(entry.letter).toUpper() : QChar(entry.letter);
    return state;
}

// Chooses an item as the menu does (its action; a disabled one does nothing).
void Choose(MenuItem* item)
{
    App()->MenuBar()->RunEnablingPass();
    item->Action()->trigger();
}

// A window of the program's kind, shown, in front and with the focus in the control.
class EditWindow {
public:
    explicit EditWindow(QWidget* control)
    {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(control);
        window_.resize(300, 160);
        window_.show();
        window_.activateWindow();
        control->setFocus();
    }
    bool Ready() { return QTest::qWaitForWindowActive(&window_); }

private:
    QWidget window_;
};

}  // namespace

TEST(EditMenu, AWindowWithoutTextOffersNoTextItem)
{
    auto* button = new QPushButton(QStringLiteral("Start"));
    EditWindow window(button);
    ASSERT_TRUE(window.Ready());
    QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    EXPECT_EQ(EditState(), "uxcpdas") << "nothing there to undo, cut, copy, paste into, delete, select or speak";
    App()->MenuBar()->RunEnablingPass();
    EXPECT_TRUE(EditPreferences()->Enabled()) << "what the program itself does stays";
}

TEST(EditMenu, ATextFieldOffersWhatItCanDoAndTheMenuDoesIt)
{
    auto* field = new TextFieldUndo;
    EditWindow window(field);
    ASSERT_TRUE(window.Ready());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    EXPECT_EQ(EditState(), "uxcpdaS") << "empty, with an empty clipboard: only Stop Speaking";

    QTest::keyClicks(field, QStringLiteral("sleigh"));
    EXPECT_EQ(EditState(), "UxcpdAS");
    field->setSelection(1, 3);  // "lei"
    EXPECT_EQ(EditState(), "UXCpDAS");

    Choose(EditCopy());
    EXPECT_EQ(clipboard->text(), "lei");
    EXPECT_EQ(EditState(), "UXCPDAS") << "and now there is something to paste";
    Choose(EditClear());
    EXPECT_EQ(field->text(), "sgh");
    Choose(EditPaste());
    EXPECT_EQ(field->text(), "sleigh");
    field->setSelection(0, 2);
    Choose(EditCut());
    EXPECT_EQ(field->text(), "eigh");
    EXPECT_EQ(clipboard->text(), "sl");

    field->setReadOnly(true);
    field->setSelection(0, 1);
    EXPECT_EQ(EditState().mid(1, 4), "xCpd") << "a read-only field only copies";
    field->setReadOnly(false);
    field->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(EditState().mid(1, 4), "xcPD") << "a password is neither cut nor copied";
}

TEST(EditMenu, AReadOnlyTextAreaCopiesItsSelectionFromTheMenu)
{
    auto* area = new TextAreaUndo;
    area->SetMultiLine(true);
    area->SetReadOnly(true);
    area->setPlainText(QStringLiteral("Agreement text"));
    EditWindow window(area);
    ASSERT_TRUE(window.Ready());
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    EXPECT_EQ(EditState(), "uxcpdAS");
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    EXPECT_EQ(EditState(), "uxCpdAS");
    Choose(EditCopy());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Agreement");
    EXPECT_EQ(area->toPlainText(), "Agreement text");
}
