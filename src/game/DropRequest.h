#pragma once

#include <QPoint>

#include <cstdint>

// Asking for a present: Space, or a press of the mouse button on the drop-zone ring, one
// present per press; and where the present starts and lands.
namespace DropRequest {

// The ring as it lies on the surface, and the pointer in view coordinates.
struct Ring {
    float x;
    float y;
    std::int32_t width;
    std::int32_t height;
};

// The pointer lies on the ring, every edge included.
bool PointerOnRing(std::int32_t mx, std::int32_t my, const Ring& ring, float scrollY);

// isMouseDown: a present was dropped and the button has not been seen up since.
bool Asked(bool isMouseDown, bool spaceDown, bool mouseButtonDown, bool pointerOnRing);

// The new present's top-left corner: the sleigh's centre.
QPoint Start(float sleighX, float sleighY, std::int32_t sleighWidth, std::int32_t sleighHeight);

// Its landing point in map coordinates. With the button down it is the pointer as the
// present's centre; otherwise centred across the ring, its centre 15 pixels below the ring's
// top edge.
QPoint Landing(bool mouseButtonDown, std::int32_t mx, std::int32_t my, float scrollY, const Ring& ring,
               std::int32_t presentWidth, std::int32_t presentHeight);

}  // namespace DropRequest
