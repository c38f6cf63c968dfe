#pragma once

class GlApi;

// What the drawing library and the sprite engine use of the system's OpenGL: the interface every
// GL and GLU call goes through. Tests install one that records the calls.
struct GlServices {
    // nullptr: the real one, calling libGL and libGLU.
    GlApi* Gl = nullptr;

    static void Install(const GlServices& services);
    // Every member back to its default.
    static void Reset();
    // A copy of the installed set.
    static GlServices Installed();
    // The interface, read by every GL call without copying the set.
    static GlApi* InstalledGl();
};
