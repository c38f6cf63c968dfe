#pragma once
// The yardstick the game's drawing is measured against: a minimal GL window drawing the same
// quads, frame by frame, as fast as its method allows.
//
// The method: a bare X window with a double-buffered GLX context (Xlib and GLX only, no
// toolkit), the size of the game's window; every texture the game used uploaded once, with the
// game's filters and wrapping. Each frame clears the window, draws the frame's quads in the
// game's order in immediate mode with blending on (as pictures that may have see-through
// pixels are drawn), clipped to the game's surface, which lies where the game's window
// centres it, and swaps. Nothing is done twice: one Begin and End per run of quads that share
// texture and colour, a texture bound and a colour set only when they change, no other state
// touched per frame, no pixels read back, nothing allocated while drawing. Frames are paced
// at the game's 33 ms, as the game's frame clock paces its own; the process CPU time (Mesa's
// rasteriser threads included) from the first frame to the last is divided by the frames.
#include <string>

namespace QuadYardstick {

// Draws the recorded quads (DrawnQuads at path) in a window of width × height, the surface's
// top-left corner at (left, top), every frame once in turn, and prints
// "yardstick_cpu_ms_per_frame <ms>" and, for its drawing thread alone,
// "yardstick_thread_cpu_ms_per_frame <ms>" on standard output; 0 on success.
int Run(const std::string& path, int width, int height, int left, int top);

}  // namespace QuadYardstick
