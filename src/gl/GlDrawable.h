#pragma once

#include "gl/GLIntRect.h"

// The platform side of one OpenGL context: the GL context itself and the surface it draws on
// (a widget's framebuffer, an off-screen buffer). LumoGLContext decides when to bind and what
// to re-apply; a drawable only does what the platform must.
class GlDrawable {
public:
    virtual ~GlDrawable() = default;

    // Whether the GL context exists and is attached to its surface.
    virtual bool Attach() = 0;
    // Makes the context current with its surface's framebuffer bound; false when it cannot.
    virtual bool MakeCurrent() = 0;
    // Whether the platform has this context current right now (other code, Qt included, may
    // have made another one current since the library's last bind).
    virtual bool IsCurrent() const = 0;
    virtual void DoneCurrent() = 0;
    // The rest have nothing to do on Qt, whose widgets size their own framebuffers.
    // Brings the surface up to date after its canvas or window moved or resized.
    virtual bool Update() { return true; }
    // Whether the surface can be limited to a rectangle of its window.
    virtual bool EnableBufferRect() { return true; }
    // The surface's rectangle in its window, bottom-up.
    virtual bool SetBufferRect(const GLIntRect&) { return true; }
    // Releases the surface before the context goes.
    virtual bool Detach() { return true; }
    // Off-screen kind: whether its buffer was made.
    virtual bool HasBuffer() const { return false; }
};
