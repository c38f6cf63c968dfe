/*
 * Exercises the Window menu from end to end with real windows. The menu bar's enabling pass
 * rebuilds a list of items behind a hidden template, and each item carries the handle of its
 * window as its tag, which leads back to the window when the item is chosen. A test therefore
 * shows its windows, waits for their activation, runs the pass and then reads the list. The menu
 * bar and the list are global, so each test keeps its windows in local variables that end with it.
 */
#include "dialogs/WindowMenu.h"

#include "app/App.h"
#include "platform/MenuItems.h"
#include "common/FrontWindow.h"
#include "common/TestBundle.h"
#include "platform/RunningApplication.h"
#include "platform/MenuBar.h"
#include "platform/WindowList.h"
#include "support/WindowManager.h"
#include "windowing/WindowZRQ.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A window of the program with a title and a frame kind.
class TitledWindow final : public WindowZRQ {
public:
    // Only keeps the two values; Layout writes them to the window when it is called.
    TitledWindow(const QString& title, int frame) : title_(title), frame_(frame) {}

protected:
    void Layout() override
    {
        Frame = frame_;
        setWindowTitle(title_);
        SetSize(200, 120);
    }

private:
    QString title_;
    int frame_;
};

std::unique_ptr<TitledWindow> ShownWindow(const QString& title, int frame = WindowZRQ::DocumentFrame)
{
    // The window is returned once it is active, so a test's windows stand in reverse order of
    // their making, the last one in front. The wait is an EXPECT because an ASSERT cannot be used
    // in a function that returns a value.
    auto window = std::make_unique<TitledWindow>(title, frame);
    window->Constructor();
    window->Show(true);
    // Showing activates the window too; the X server tells of that a little later, and the
    // list's order follows the activations.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// The list that Listed() reads is rebuilt by this pass, so a test runs it after changing its
// windows and before looking at the items.
void RunPass()
{
    App()->MenuBar()->RunEnablingPass();
}

// A copy of what an item showed, which stays valid after a later pass has replaced the item
// itself.
struct ListedItem {
    QString text;
    bool checked;
    qint64 tag;
};

std::vector<ListedItem> Listed()
{
    std::vector<ListedItem> items;
    // The list holds guarded pointers because its items are deleted after a later pass; right
    // after a pass each one has to be alive and enabled.
    for (const QPointer<MenuItem>& item : GlobalMethods::xWindowMenuItems()) {
        EXPECT_TRUE(item);
        EXPECT_TRUE(item->Enabled());
        items.push_back({item->Text(), item->Checked(), item->Tag.toLongLong()});
    }
    return items;
}

qint64 HandleOf(const QWidget& window)
{
    return WindowList::HandleOf(&window);
}

}  // namespace

TEST(WindowMenu, OnlyVisibleDocumentWindowsOfTheProgramThatWantItAreListed)
{
    enum Kind { Document, Metal, Floating, MovableModal, Sheet, Hidden, Excluded, PlainWidget };
    const struct {
        Kind kind;
        bool listed;
    } cases[] = {{Document, true},   {Metal, true},  {Floating, false}, {MovableModal, false},
                 {Sheet, false},     {Hidden, false}, {Excluded, false}, {PlainWidget, false}};
    for (const auto& c : cases) {
        // Declared inside the loop, so the window of one case is gone before the next case counts
        // the list.
        std::unique_ptr<TitledWindow> window;
        // Built for each case but shown for PlainWidget alone. It proves that a visible top-level
        // widget is not enough to be listed.
        QWidget plain;
        if (c.kind == PlainWidget) {
            plain.setWindowTitle(QStringLiteral("Case"));
            plain.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
        } else {
            // Hidden and Excluded also get the document frame, so what keeps them out is their
            // visibility or their flag and not their frame.
            const int frame = c.kind == Metal          ? WindowZRQ::MetalFrame
                              : c.kind == Floating     ? WindowZRQ::FloatingFrame
                              : c.kind == MovableModal ? WindowZRQ::MovableModalFrame
                              : c.kind == Sheet        ? WindowZRQ::SheetFrame
                                                       : WindowZRQ::DocumentFrame;
            window = std::make_unique<TitledWindow>(QStringLiteral("Case"), frame);
            window->Constructor();
            if (c.kind == Excluded)
                window->IncludeInWindowMenu = false;
            if (c.kind != Hidden) {
                window->Show(true);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            }
        }
        RunPass();
        const std::vector<ListedItem> items = Listed();
        ASSERT_EQ(items.size(), c.listed ? 1u : 0u) << c.kind;
        // There is one window at most, so the command to bring all to front must be enabled
        // exactly when that window is listed.
        EXPECT_EQ(WindowBringAlltoFront()->Enabled(), c.listed) << c.kind;
        if (c.listed) {
            EXPECT_EQ(items[0].text, QStringLiteral("Case"));
            EXPECT_TRUE(items[0].checked);
            EXPECT_EQ(items[0].tag, HandleOf(*window));
        }
    }
}

TEST(WindowMenu, WindowsAreListedFrontFirstAndOnlyTheFrontOneIsChecked)
{
    // Made from back to front, so the expected list is the reverse of these three lines.
    auto back = ShownWindow(QStringLiteral("Level"));
    auto twin = ShownWindow(QStringLiteral("Level"));
    auto front = ShownWindow(QStringLiteral("Scores"));
    RunPass();
    const std::vector<ListedItem> items = Listed();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, QStringLiteral("Scores"));
    EXPECT_EQ(items[1].text, QStringLiteral("Level"));
    EXPECT_EQ(items[2].text, QStringLiteral("Level"));
    EXPECT_EQ(items[0].tag, HandleOf(*front));
    // The two windows of one title are told apart by their tags.
    EXPECT_EQ(items[1].tag, HandleOf(*twin));
    EXPECT_EQ(items[2].tag, HandleOf(*back));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((std::vector<bool>{items[0].checked, items[1].checked, items[2].checked}),
              (std::vector<bool>{true, false, false}));

    // The items stand in the Window menu after the hidden template, in the same order.
    MenuItem* templateItem = windowArray(0);
    ASSERT_NE(templateItem, nullptr);
    EXPECT_FALSE(templateItem->Visible());
    MenuItem* menu = templateItem->Parent();
    const int at = menu->PositionOf(templateItem);
    // The template and its three items close the menu: with the template at position 2 the items
    // stand at 3, 4 and 5, and the count is 6.
    ASSERT_EQ(menu->Count(), at + 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu->Item(at + 1 + i), GlobalMethods::xWindowMenuItems()[i].data());
}

TEST(WindowMenu, ChoosingAnItemBringsItsWindowForwardAmongTwinTitles)
{
    auto first = ShownWindow(QStringLiteral("Level"));
    auto second = ShownWindow(QStringLiteral("Level"));
    RunPass();
    ASSERT_EQ(GlobalMethods::xWindowMenuItems().size(), 2);
    EXPECT_EQ(WindowList::FrontWindow(), second.get());
    // The second window is in front and so comes first in the list, which leaves index 1 for the
    // window at the back.
    QPointer<MenuItem> chosen = GlobalMethods::xWindowMenuItems()[1];
    ASSERT_TRUE(BecomesFront(first.get(), [&] { chosen->Action()->trigger(); }));
    RunPass();
    ASSERT_EQ(GlobalMethods::xWindowMenuItems().size(), 2);
    // Both titles are the same, so only the handle in the tag can show that the two windows have
    // changed places.
    EXPECT_EQ(GlobalMethods::xWindowMenuItems()[0]->Tag.toLongLong(), HandleOf(*first));
    EXPECT_TRUE(GlobalMethods::xWindowMenuItems()[0]->Checked());
}

TEST(WindowMenu, EveryPassReplacesTheItemsOfTheLastAndSeesChanges)
{
    auto window = ShownWindow(QStringLiteral("Before"));
    RunPass();
    ASSERT_EQ(GlobalMethods::xWindowMenuItems().size(), 1);
    QPointer<MenuItem> old = GlobalMethods::xWindowMenuItems()[0];
    EXPECT_TRUE(GlobalMethods::WindowMenuSetup());

    // The title changes on a window that is already listed, so the new text can reach the menu
    // only if the pass reads the titles again.
    window->setWindowTitle(QStringLiteral("After"));
    auto other = ShownWindow(QStringLiteral("Other"));
    RunPass();
    // Taken out of the menu at once, and gone once the events have run.
    ASSERT_FALSE(old.isNull());
    EXPECT_EQ(old->Parent(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 2000));
    const std::vector<ListedItem> items = Listed();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("Other"));
    EXPECT_EQ(items[1].text, QStringLiteral("After"));

    // The closed window still exists as an object until the test ends, so it must drop out of the
    // list for not being open, not for being destroyed.
    other->close();
    RunPass();
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_FALSE(windowArray(0)->Visible());
    // Only the template and the one item are left in the menu.
    EXPECT_EQ(windowArray(0)->Parent()->Count(), windowArray(0)->Parent()->PositionOf(windowArray(0)) + 2);
}

TEST(WindowMenu, MinimisedWindowsAreListedUncheckedAndLeaveBringAllDisabled)
{
    auto first = ShownWindow(QStringLiteral("One"));
    auto second = ShownWindow(QStringLiteral("Two"));
    first->showMinimized();
    second->showMinimized();
    ASSERT_TRUE(first->IsMinimizedZRQ());
    ASSERT_TRUE(second->IsMinimizedZRQ());
    RunPass();
    const std::vector<ListedItem> items = Listed();
    ASSERT_EQ(items.size(), 2u);
    // The first entry of the list is not checked as a matter of course: a minimised window gets no
    // check mark even there.
    EXPECT_FALSE(items[0].checked);
    EXPECT_FALSE(items[1].checked);
    EXPECT_FALSE(WindowBringAlltoFront()->Enabled());

    // One window back on screen is enough to bring all forward.
    first->showNormal();
    RunPass();
    EXPECT_TRUE(WindowBringAlltoFront()->Enabled());
}

TEST(WindowMenu, AFrontWindowOutsideTheListLeavesEveryItemUnchecked)
{
    auto listed = ShownWindow(QStringLiteral("Game"));
    // Each round breaks one condition alone: first a document window that opts out, then a
    // floating window that does not. The front window dies with its round, so the second round
    // starts with just the listed window again.
    for (bool excluded : {true, false}) {
        auto front = std::make_unique<TitledWindow>(QStringLiteral("Front"),
                                                    excluded ? WindowZRQ::DocumentFrame : WindowZRQ::FloatingFrame);
        front->Constructor();
        front->IncludeInWindowMenu = !excluded;
        front->Show(true);
        ASSERT_TRUE(QTest::qWaitForWindowActive(front.get()));
        // Without this the missing check mark would prove nothing, as the listed window might
        // simply not have come second.
        ASSERT_EQ(WindowList::FrontWindow(), front.get());
        RunPass();
        const std::vector<ListedItem> items = Listed();
        ASSERT_EQ(items.size(), 1u) << excluded;
        EXPECT_EQ(items[0].text, QStringLiteral("Game"));
        EXPECT_FALSE(items[0].checked) << excluded;
        // The command depends on the listed window being on screen, not on which window is in
        // front.
        EXPECT_TRUE(WindowBringAlltoFront()->Enabled());
    }
}

TEST(WindowMenu, TheApplicationWideItemsAreEnabledAtEveryPass)
{
    MenuItem* const items[] = {HelpAbout(), HelpHelp(), HelpReleaseNotes(), HelpReportaBug(), HelpCheckForUpdates(),
                               EditSpecialCharactersCarbon()};
    // Disables the items first, so that finding them enabled afterwards can only be the work of
    // the pass.
    auto check = [&](const char* situation) {
        for (MenuItem* item : items)
            item->SetEnabled(false);
        RunPass();
        for (MenuItem* item : items)
            EXPECT_TRUE(item->Enabled()) << item->Name.toStdString() << " " << situation;
    };
    check("no window");
    auto window = ShownWindow(QStringLiteral("Game"));
    check("a document window in front");
    auto floating = ShownWindow(QStringLiteral("Palette"), WindowZRQ::FloatingFrame);
    check("a floating window in front");
    // Hidden at start-up, the item is enabled all the same and stays hidden.
    EditSpecialCharactersCarbon()->SetVisible(false);
    check("the item hidden");
    EXPECT_FALSE(EditSpecialCharactersCarbon()->Visible());
}

TEST(WindowMenu, BringingAllToFrontKeepsTheOrderAndActivatesTheFrontWindow)
{
    // Minimising and raising are requests to a window manager, so one must be running before the
    // windows are shown. Declared first, it is also destroyed last, after the windows have closed.
    WindowManager manager;
    ASSERT_TRUE(manager.Running()) << "no window manager could be started on the display";
    auto back = ShownWindow(QStringLiteral("Back"));
    auto middle = ShownWindow(QStringLiteral("Middle"));
    auto front = ShownWindow(QStringLiteral("Front"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(front.get()));
    middle->showMinimized();
    // The window manager carries out the request in its own time, hence the wait of up to five
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return middle->IsMinimizedZRQ(); }, 5000));
    GlobalMethods::BringAllWindowsToFront();
    EXPECT_TRUE(QTest::qWaitForWindowActive(front.get()));
    EXPECT_EQ(WindowList::FrontWindow(), front.get());
    // Bringing all forward changes the stacking but does not restore a minimised window.
    EXPECT_TRUE(middle->IsMinimizedZRQ());
    const QList<QWidget*> order = WindowList::Windows();
    // The list runs from front to back, so the smaller index belongs to the window further
    // forward.
    EXPECT_LT(order.indexOf(front.get()), order.indexOf(back.get()));
}

namespace {

// The running application as the windows see it, counting the times it is asked to bring all
// its windows to the front; everything else goes to the program's own application object.
class CountingApplication final : public RunningApplication {
public:
    // The current application is read in the initialiser, before this object takes its place. Read
    // afterwards, it would be this object, and each forwarded call would call itself without end.
    CountingApplication() : real_(RunningApplication::Current())
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.Application = this; });
    }
    // Puts the real application back, as the service holds a plain pointer to this object.
    ~CountingApplication() override
    {
        ChangeServices<PlatformServices>([&](auto& services) { services.Application = real_; });
    }

    MenuBar* CurrentMenuBar() const override { return real_->CurrentMenuBar(); }
    bool IsQuitting() const override { return real_->IsQuitting(); }
    void QuitProgram() override { real_->QuitProgram(); }
    // Counts the request and still passes it on, so the windows really move as they would in the
    // program.
    void BringAllWindowsToFront() override
    {
        ++broughtAllToFront;
        real_->BringAllWindowsToFront();
    }
    [[noreturn]] void EndWithEscapedException(const RuntimeException& error) override
    {
        real_->EndWithEscapedException(error);
        std::abort();  // not reached: the real one ends the process
    }
    QString VersionText() const override { return real_->VersionText(); }

    int broughtAllToFront = 0;

private:
    RunningApplication* real_;
};

}  // namespace

TEST(WindowMenu, ChoosingAWindowShowsItAsEveryOpenerDoes)
{
    // An agent program ("NSUIElement") brings all its windows forward whenever one is shown
    // with Show(True); choosing from the Window menu is one of those roads.
    TestBundle bundle;
    bundle.WriteSetting(QStringLiteral("NSUIElement"), QStringLiteral("true"));
    auto chosen = ShownWindow(QStringLiteral("Chosen"));
    auto other = ShownWindow(QStringLiteral("Other"));
    RunPass();
    int index = -1;
    // Index 0 is the hidden template, so the search starts at 1 and ends at the first index
    // without an item. With the other window in front, the chosen one is found at 2.
    for (int i = 1; MenuItem* item = windowArray(i); ++i)
        if (item->Tag.toLongLong() == HandleOf(*chosen))
            index = i;
    ASSERT_GE(index, 1);

    // Made only after the windows are up: ShownWindow calls Show(true) too, which in an agent
    // program would already have added to the count.
    CountingApplication application;
    EXPECT_TRUE(App()->_windowArray_Action(index));
    EXPECT_TRUE(chosen->isVisible());
    EXPECT_EQ(application.broughtAllToFront, 1);

    // Without the agent setting the window is only shown and brought forward.
    bundle.WriteSetting(QStringLiteral("NSUIElement"), QStringLiteral("false"));
    EXPECT_TRUE(App()->_windowArray_Action(index));
    // The count runs on from the first choice, so a value that is still 1 means that no second
    // request was made.
    EXPECT_EQ(application.broughtAllToFront, 1);
}
