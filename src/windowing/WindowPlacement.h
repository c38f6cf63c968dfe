#pragma once

#include "common/WindowDimensionsZRQ.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>

// The placement arithmetic of windows: centring, the screen that holds a window and the
// fitting of a requested rectangle. Pure functions over the screens and the window's values,
// so that every rule can be checked without a display.
namespace WindowPlacement {

// One screen in global coordinates; the available area leaves out panels and docks.
struct ScreenArea {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t AvailableTop = 0;
    std::int32_t AvailableHeight = 0;
};

// A window's content rectangle and size limits.
struct WindowBox {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t MinWidth = 0;
    std::int32_t MaxWidth = 32000;
    std::int32_t MinHeight = 0;
    std::int32_t MaxHeight = 32000;
};

struct TopLeft {
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    bool operator==(const TopLeft&) const = default;
};

// The screens, the main screen first (the real screens unless a test installed others through
// WindowingServices).
QList<ScreenArea> Screens();

// The height of the program's menu bar above the windows. Menu bars sit inside the windows
// here, so it is 0 unless a test installs another value (WindowingServices).
std::int32_t MenuBarHeight();

// Where a window of the given content size goes when centred on the main screen: a third of
// the free height below the menu bar, never above the available area, across the middle of
// the screen. frameHeight is the title bar's height above the content.
TopLeft CenteredTopLeft(const ScreenArea& mainScreen, std::int32_t width, std::int32_t height,
                        std::int32_t frameHeight, std::int32_t menuBarHeight);

// The index of the first screen that holds the whole window, else of the screen holding the
// largest share of it; -1 when no screen holds any of it.
std::int32_t ScreenIndexFor(const WindowBox& window, const QList<ScreenArea>& screens);

// Fits a requested top and left edge inside the box of the summed screen sizes.
void FixTopLeft(UniversalExtension::WindowDimensionsZRQ& record, const WindowBox& window,
                const QList<ScreenArea>& screens, std::int32_t frameHeight, std::int32_t menuBarHeight);

// Fits a requested width and height to the window's limits and the summed screen sizes. The
// answer is the left edge the window must move to at once so that it stays reachable, if any.
std::optional<std::int32_t> FixWidthHeight(UniversalExtension::WindowDimensionsZRQ& record, const WindowBox& window,
                                           const QList<ScreenArea>& screens, std::int32_t frameHeight,
                                           std::int32_t menuBarHeight);

// Whether every given field of the requested rectangle equals the window's present value.
bool PlacementReached(const UniversalExtension::WindowDimensionsZRQ& requested, const WindowBox& current);

// Where a window that is to open at wanted goes so that it does not open over one of the
// others: its top-left corner and its centre each differ from every other window's by more than
// kApartSlack across or down. It steps down and to the right, or up and to the left where the
// available area ends there, and stays where it was wanted when no step helps.
QPoint ApartFrom(const QRect& wanted, const QList<QRect>& others, const QRect& available);

// The step of ApartFrom: more than a title bar's height, so that the window behind shows its title.
inline constexpr int kApartStep = 28;
// How near two corners (or two centres) count as the same place.
inline constexpr int kApartSlack = 24;

}  // namespace WindowPlacement
