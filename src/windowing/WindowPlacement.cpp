/*
 * Works out where windows go from plain numbers. Screens() and MenuBarHeight() fetch the
 * surroundings, and the other public functions calculate from their arguments alone. A caller
 * passes those values to FixTopLeft and FixWidthHeight, which correct a requested record in place,
 * and PlacementReached compares such a record with the window's present values. ApartFrom works
 * separately, on rectangles, and looks for a free place in fixed diagonal steps. Tops in the
 * records are the content's, so the frame height is added wherever the title bar needs room above.
 */
#include "windowing/WindowPlacement.h"

#include "platform/VariantConversion.h"
#include "windowing/WindowingServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace WindowPlacement {
namespace {

ScreenArea AreaOf(const QScreen& screen)
{
    const QRect full = screen.geometry();
    const QRect available = screen.availableGeometry();
    return ScreenArea{full.x(), full.y(), full.width(), full.height(), available.y(), available.height()};
}

// Adds the heights without looking at how the screens are arranged: two screens of 1080 side by
// side count as 2160. The limits built on it are therefore generous.
std::int32_t SummedHeight(const QList<ScreenArea>& screens)
{
    return std::accumulate(screens.begin(), screens.end(), 0,
                           [](std::int32_t sum, const ScreenArea& s) { return sum + s.Height; });
}

std::int32_t SummedWidth(const QList<ScreenArea>& screens)
{
    return std::accumulate(screens.begin(), screens.end(), 0,
                           [](std::int32_t sum, const ScreenArea& s) { return sum + s.Width; });
}

}  // namespace

QList<ScreenArea> Screens()
{
    // An installed list is used as it is, even an empty one, so callers must cope with having no
    // screen.
    if (std::optional<QList<ScreenArea>> installed = WindowingServices::Installed().Screens)
        return *std::move(installed);
    QList<ScreenArea> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.append(AreaOf(*primary));
    // The main screen already stands first, which WindowZRQ::SetWindowCenterZRQ relies on, so it
    // is passed over here and not listed twice.
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.append(AreaOf(*screen));
    return screens;
}

std::int32_t MenuBarHeight()
{
    return WindowingServices::Installed().MenuBarHeight;
}

TopLeft CenteredTopLeft(const ScreenArea& mainScreen, std::int32_t width, std::int32_t height,
                        std::int32_t frameHeight, std::int32_t menuBarHeight)
{
    // With 1000 available, a content height of 670, a frame of 30 and no menu bar, 300 is free and
    // the content's top becomes 300 / 3 + 30 = 130, which puts the frame's top at 100.
    const std::int32_t free = mainScreen.AvailableHeight - height - frameHeight;
    std::int32_t top = VariantConversion::DoubleToInt32(free / 3.0 + menuBarHeight + frameHeight);
    // The screen need not start at 0,0 (a second screen left of or above the main one).
    top += mainScreen.Top;
    // A window taller than the available area makes the free height negative and would push the
    // title bar off the top; this bound brings it back.
    top = std::max(top, mainScreen.AvailableTop + frameHeight);
    const std::int32_t left =
        mainScreen.Left + VariantConversion::DoubleToInt32(mainScreen.Width / 2.0 - width / 2.0);
    return TopLeft{top, left};
}

std::int32_t ScreenIndexFor(const WindowBox& window, const QList<ScreenArea>& screens)
{
    // The products are taken in 64 bits because two large 32-bit sides could overflow when
    // multiplied.
    const std::int64_t area = std::int64_t(window.Height) * window.Width;
    std::vector<std::pair<double, std::int32_t>> shares;
    for (std::int32_t i = 0; i < screens.size(); ++i) {
        const ScreenArea& screen = screens[i];
        // The window's corner is made relative to the screen, so that the overlap can be cut to
        // the range from 0 to the screen's size.
        const std::int64_t d = std::int64_t(window.Left) - screen.Left;
        const std::int64_t e = std::int64_t(window.Top) - screen.Top;
        const std::int64_t x1 = std::max<std::int64_t>(d, 0);
        const std::int64_t x2 = std::min<std::int64_t>(d + window.Width, screen.Width);
        const std::int64_t y1 = std::max<std::int64_t>(e, 0);
        const std::int64_t y2 = std::min<std::int64_t>(e + window.Height, screen.Height);
        const std::int64_t overlap = (x2 < x1 || y2 < y1) ? 0 : (x2 - x1) * (y2 - y1);
        // Full containment ends the search at once. A window of zero area also matches here, on
        // the first screen, so the division below never has a zero divisor.
        if (overlap == area)
            return i;
        shares.emplace_back(double(overlap) / double(area), i);
    }
    // The order is ascending and stable, so the largest share ends up last, and of two equal
    // shares the later screen wins: a window half on screen 0 and half on screen 1 gives 1.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (shares.empty() || shares.back().first == 0)
        return -1;
    return shares.back().second;
}

void FixTopLeft(UniversalExtension::WindowDimensionsZRQ& record, const WindowBox& window,
                const QList<ScreenArea>& screens, std::int32_t frameHeight, std::int32_t menuBarHeight)
{
    const std::int32_t totalHeight = SummedHeight(screens);
    const std::int32_t totalWidth = SummedWidth(screens);
    // The lowest top allowed leaves room for the menu bar and the window's own title bar above the
    // content.
    std::int32_t top = std::max(record.Top, menuBarHeight + frameHeight);
    std::int32_t left = record.Left;
    // Beyond its own width to the left, nothing of the window would show. A window 400 wide asked
    // to go to -500 lands at -390, which leaves 10 pixels to grab. The present width counts here,
    // not a width requested in the same record.
    if (left < -window.Width)
        left = 10 - window.Width;
    if (top > totalHeight - frameHeight)
        top = totalHeight - frameHeight;
    if (left > totalWidth)
        left = totalWidth - 10;
    record.Top = top;
    record.Left = left;
}

std::optional<std::int32_t> FixWidthHeight(UniversalExtension::WindowDimensionsZRQ& record, const WindowBox& window,
                                           const QList<ScreenArea>& screens, std::int32_t frameHeight,
                                           std::int32_t menuBarHeight)
{
    const std::int32_t totalHeight = SummedHeight(screens);
    const std::int32_t totalWidth = SummedWidth(screens);
    // The maximum is applied last, so it wins should the limits contradict each other. The record
    // is only corrected here; the window itself is not resized.
    std::int32_t width = VariantConversion::DoubleToInt32(
        std::min(std::max(double(record.Width), double(window.MinWidth)), double(window.MaxWidth)));
    std::int32_t height = VariantConversion::DoubleToInt32(
        std::min(std::max(double(record.Height), double(window.MinHeight)), double(window.MaxHeight)));
    // A height over the total leaves room for the title bar and menu bar: 1200 on a single 1080
    // screen with a frame of 30 and no menu bar becomes 1050.
    if (height > totalHeight)
        height = totalHeight - frameHeight - menuBarHeight;
    if (width > totalWidth)
        width = totalWidth;
    std::optional<std::int32_t> moveLeft;
    // Judged by the window's present left edge and the corrected width: at -300, a window
    // shrinking to 200 would vanish to the left, so the answer is -190.
    if (window.Left < -width)
        moveLeft = 10 - width;
    record.Width = width;
    record.Height = height;
    return moveLeft;
}

bool PlacementReached(const UniversalExtension::WindowDimensionsZRQ& requested, const WindowBox& current)
{
    // A field that was not given counts as reached, so a record with no given field is reached at
    // once. Given fields must match exactly.
    return (!requested.TopGiven || requested.Top == current.Top) &&
           (!requested.LeftGiven || requested.Left == current.Left) &&
           (!requested.WidthGiven || requested.Width == current.Width) &&
           (!requested.HeightGiven || requested.Height == current.Height);
}

namespace {

// Two windows lie over each other when their corners or their centres meet, give or take a
// title bar: a window manager may count the place the program asked for as the frame's or as
// the content's, so the same request can end a title bar's height off.
bool Over(const QRect& a, const QRect& b)
{
    constexpr int kSlack = kApartSlack;
    const QPoint corner = a.topLeft() - b.topLeft();
    const QPoint centre = a.center() - b.center();
    // Both distances must be small for a pair to count, so windows in one row or column but well
    // apart do not lie over each other.
    return (std::abs(corner.x()) <= kSlack && std::abs(corner.y()) <= kSlack) ||
           (std::abs(centre.x()) <= kSlack && std::abs(centre.y()) <= kSlack);
}

bool OverAny(const QRect& place, const QList<QRect>& others)
{
    return std::any_of(others.begin(), others.end(), [&](const QRect& other) { return Over(place, other); });
}

// A place is on the screen when it reaches no further out of the available area than the
// wanted one does (a window larger than the area may stick out as far as it was wanted to).
bool Fits(const QRect& place, const QRect& wanted, const QRect& available)
{
    return place.left() >= std::min(available.left(), wanted.left()) &&
           place.top() >= std::min(available.top(), wanted.top()) &&
           place.right() <= std::max(available.right(), wanted.right()) &&
           place.bottom() <= std::max(available.bottom(), wanted.bottom());
}

}  // namespace

QPoint ApartFrom(const QRect& wanted, const QList<QRect>& others, const QRect& available)
{
    if (!OverAny(wanted, others))
        return wanted.topLeft();
    constexpr int kMostSteps = 24;
    for (const int direction : {1, -1})
        for (int step = 1; step <= kMostSteps; ++step) {
            // Every step starts from the wanted place. With another window of the same size at
            // 100,100 the first step gives 128,128, and 28 exceeds the slack of 24, so one step is
            // enough to clear it.
            const QRect place = wanted.translated(direction * step * kApartStep, direction * step * kApartStep);
            // Further steps in this direction would only reach further out, so the search turns to
            // the other direction.
            if (!Fits(place, wanted, available))
                break;
            if (!OverAny(place, others))
                return place.topLeft();
        }
    return wanted.topLeft();
}

}  // namespace WindowPlacement
