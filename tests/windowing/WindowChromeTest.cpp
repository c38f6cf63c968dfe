/*
 * Checks the parts of a window around its content: style mask bits, title bar boxes, toolbar
 * modes, the represented file and the stored window record. ToolbarWindow builds as many toolbars
 * as it is told and remembers the first, which lets the tests compare a window that has a toolbar
 * with one that has none. The tests that touch preferences create PreferenceFolders and call
 * Load() before they build a window or read a setting.
 */
#include "windowing/WindowChrome.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "windowing/CorePreferencesWindows.h"
#include "app/PreferenceTestSupport.h"
#include "platform/RuntimeException.h"
#include "windowing/WindowZRQ.h"

#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class ToolbarWindow final : public WindowZRQ {
public:
    explicit ToolbarWindow(int toolbars) : toolbars_(toolbars) {}
    // Null until Constructor() runs CreateControls with at least one toolbar to make; afterwards
    // it is the toolbar that GetToolbarZRQ() must return.
    QToolBar* first = nullptr;

protected:
    void Layout() override { SetSize(400, 300); }
    void CreateControls() override
    {
        for (int i = 0; i < toolbars_; ++i) {
            auto* bar = new QToolBar(this);
            bar->setObjectName(QStringLiteral("tbMain%1").arg(i));
            if (!first)
                first = bar;
        }
    }

private:
    int toolbars_;
};

}  // namespace

TEST(WindowChrome, StyleBitsAreSetAndClearedAlone)
{
    struct Case {
        std::int32_t mask, bit;
        bool on;
        std::int32_t expected;
    };
    // Covers setting a bit that is already set (14 stays 14), clearing one (14 without 8 is 6) and
    // adding one (9 with 2 is 11). The last case clears 2 from 0x102 and must leave the high bit
    // 0x100 alone.
    const Case cases[] = {
        {2 | 4 | 8, 8, true, 14}, {2 | 4 | 8, 8, false, 6}, {0, 2, true, 2},
        {6, 4, false, 2},         {1 | 8, 2, true, 11},     {0x100 | 2, 2, false, 0x100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowChrome::WithStyleBit(c.mask, c.bit, c.on), c.expected) << c.mask << " " << c.bit;
        EXPECT_EQ(WindowChrome::HasStyleBit(c.expected, c.bit), c.on);
    }
    EXPECT_EQ(WindowChrome::ToolButtonStyleForDisplayMode(1), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(WindowChrome::ToolButtonStyleForDisplayMode(2), Qt::ToolButtonIconOnly);
    EXPECT_EQ(WindowChrome::ToolButtonStyleForDisplayMode(3), Qt::ToolButtonTextOnly);
    // Modes outside 1 to 3 fall back to the platform's style instead of failing.
    EXPECT_EQ(WindowChrome::ToolButtonStyleForDisplayMode(0), Qt::ToolButtonFollowStyle);
    EXPECT_EQ(WindowChrome::ToolButtonStyleForDisplayMode(9), Qt::ToolButtonFollowStyle);
    // Compares the two heights with each other, so the exact pixel sizes may change freely.
    EXPECT_LT(WindowChrome::IconSizeForSizeMode(2).height(), WindowChrome::IconSizeForSizeMode(1).height());
}

TEST(WindowChrome, TheBoxesOfAShownWindowChangeOneAtATime)
{
    ToolbarWindow window(0);
    window.Constructor();
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The mask starts at 14. Bit 8 follows resizability, as the drop to 6 below shows.
    EXPECT_EQ(window.StyleMask(), 2 | 4 | 8);
    // Setting the value it already has must not disturb the mask.
    window.SetResizeableZRQ(true);
    EXPECT_EQ(window.StyleMask(), 14);
    window.SetResizeableZRQ(false);
    EXPECT_EQ(window.StyleMask(), 6);
    // A window that may not be resized has its minimum and maximum size pinned together, and
    // allowing resizing again must undo that.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    window.SetResizeableZRQ(true);
    window.SetHasMaximizeBoxZRQ(false);
    EXPECT_FALSE(window.HasMaximizeBoxZRQ());
    EXPECT_TRUE(window.ResizeableZRQ());
    // Changing the window flags of a visible QWidget hides it, so a setter that does so has to
    // show the window again.
    EXPECT_TRUE(window.isVisible());
    window.SetHasCloseBoxZRQ(false);
    EXPECT_FALSE(window.HasCloseBoxZRQ());
    EXPECT_TRUE(window.HasMinimizeBoxZRQ());
    window.SetHasMinimizeBoxZRQ(false);
    // With the maximise, close and minimise boxes all off, 14 has come down to 8, the resizing bit
    // alone.
    EXPECT_EQ(window.StyleMask(), 8);
    EXPECT_TRUE(window.isVisible());
    // The program's own description of the window is not touched.
    EXPECT_TRUE(window.CloseBox && window.MinimizeButton && window.MaximizeButton && window.Resizeable);
}

TEST(WindowChrome, ToolbarModesPassThroughAndNeedAToolbar)
{
    ToolbarWindow bare(0);
    bare.Constructor();
    EXPECT_EQ(bare.GetToolbarZRQ(), nullptr);
    // Without a toolbar the setters have nothing to act on: they must not fail, and the getters go
    // on returning 0.
    bare.SetToolbarViewModeZRQ(2);
    bare.SetToolbarViewSizeZRQ(2);
    EXPECT_EQ(bare.ToolbarViewModeZRQ(), 0);
    EXPECT_EQ(bare.ToolbarViewSizeZRQ(), 0);

    ToolbarWindow window(2);
    window.Constructor();
    // Of several toolbars, the one created first counts.
    ASSERT_EQ(window.GetToolbarZRQ(), window.first);
    // 0 means that no mode has been set yet, even though a toolbar exists.
    EXPECT_EQ(window.ToolbarViewModeZRQ(), 0);
    window.SetToolbarViewModeZRQ(2);
    window.SetToolbarViewSizeZRQ(2);
    EXPECT_EQ(window.ToolbarViewModeZRQ(), 2);
    EXPECT_EQ(window.ToolbarViewSizeZRQ(), 2);
    EXPECT_EQ(window.first->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(window.first->iconSize(), WindowChrome::IconSizeForSizeMode(2));
    window.SetToolbarViewModeZRQ(17);  // no range check
    EXPECT_EQ(window.ToolbarViewModeZRQ(), 17);
}

TEST(WindowChrome, TheRepresentedFileFollowsTheResolvingSetting)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    ToolbarWindow window(0);
    window.Constructor();
    EXPECT_FALSE(window.GetWindowFileZRQ().has_value());
    const FolderItem file = FolderItem::FromQString(folders.UserFolder() + QStringLiteral("/level.dvx"));
    window.SetWindowFileZRQ(file);
    ASSERT_TRUE(window.GetWindowFileZRQ().has_value());
    EXPECT_EQ(window.GetWindowFileZRQ()->NativePath(), file.NativePath());
    // The setter also passes the path on to Qt, which the resolving branch below depends on.
    EXPECT_EQ(window.windowFilePath(), file.NativePath());

    // Resolving extensively reads the window's own represented file back.
    Prefs::ResolveFileLocationsExtensively.Write(true);
    // Goes past SetWindowFileZRQ, so the window's stored file is still level.dvx while Qt's path
    // says other.dvx. The name returned tells which of the two was read.
    window.setWindowFilePath(folders.UserFolder() + QStringLiteral("/other.dvx"));
    ASSERT_TRUE(window.GetWindowFileZRQ().has_value());
    EXPECT_EQ(window.GetWindowFileZRQ()->Name(), QStringLiteral("other.dvx"));
    // The resolving setting is still on, so clearing must also take effect on the path that is
    // read back from Qt.
    window.SetWindowFileZRQ(std::nullopt);
    EXPECT_FALSE(window.GetWindowFileZRQ().has_value());
}

TEST(WindowRecord, AWindowsRecordKeepsItsToolbarModesAndGeometry)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    const QString key = Prefs::WindowEditor.Key();
    // Never written: the defaults.
    WindowPrefs prefs = CorePreferences::GetPrefsWindowValue(key);
    // Geometry is kept as text, and an empty string means that none was stored, which a number
    // such as 0 could not express.
    EXPECT_EQ(prefs.Top, QString());
    EXPECT_EQ(prefs.Width, QString());
    EXPECT_TRUE(prefs.ToolbarVisible);
    // A missing record gives mode 1, unlike a record written by a window without a toolbar, which
    // gives 0.
    EXPECT_EQ(prefs.ToolbarViewMode, 1);
    EXPECT_EQ(prefs.ToolbarViewSize, 1);
    EXPECT_EQ(prefs.LastPanel, 0);

    ToolbarWindow window(1);
    window.Constructor();
    window.SetToolbarViewModeZRQ(2);
    window.SetToolbarViewSizeZRQ(1);
    window.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The false comes back as ToolbarVisible and the 3 as LastPanel; the geometry and both toolbar
    // modes are taken from the window itself.
    CorePreferences::SetPrefsValue(key, &window, false, 3);
    prefs = CorePreferences::GetPrefsWindowValue(key);
    EXPECT_EQ(prefs.Width, QString::number(window.Width()));
    EXPECT_EQ(prefs.Height, QString::number(window.Height()));
    EXPECT_EQ(prefs.Top, QString::number(window.Top()));
    EXPECT_EQ(prefs.Left, QString::number(window.Left()));
    EXPECT_EQ(prefs.ToolbarViewMode, 2);
    EXPECT_EQ(prefs.ToolbarViewSize, 1);
    EXPECT_FALSE(prefs.ToolbarVisible);
    EXPECT_EQ(prefs.LastPanel, 3);

    // Closed while minimised: no geometry, and the earlier geometry is gone with the old record.
    window.MinimizeZRQ();
    ASSERT_TRUE(window.IsMinimizedZRQ());
    // Writing replaces the whole record instead of merging into it, so the four geometry values of
    // the first write must not survive.
    CorePreferences::SetPrefsValue(key, &window, true, 0);
    prefs = CorePreferences::GetPrefsWindowValue(key);
    EXPECT_EQ(prefs.Top, QString());
    EXPECT_EQ(prefs.Left, QString());
    EXPECT_EQ(prefs.Width, QString());
    EXPECT_EQ(prefs.Height, QString());
    EXPECT_EQ(prefs.LastPanel, 0);

    // Without a toolbar both modes are stored as 0 and read back as 0.
    ToolbarWindow bare(0);
    bare.Constructor();
    CorePreferences::SetPrefsValue(key, &bare, true, 0);
    prefs = CorePreferences::GetPrefsWindowValue(key);
    EXPECT_EQ(prefs.ToolbarViewMode, 0);
    EXPECT_EQ(prefs.ToolbarViewSize, 0);

    // The cast gives the null a window pointer type, so the call resolves to the version that
    // takes a window.
    EXPECT_THROW(CorePreferences::SetPrefsValue(key, static_cast<const WindowZRQ*>(nullptr), true, 0), RuntimeException);
}
