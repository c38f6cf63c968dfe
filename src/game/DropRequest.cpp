/*
 * Turns pointer, keys and sprite positions into a drop request and its two end points. The
 * functions share no state: the ring test feeds the request test, and the caller keeps the flag
 * that limits drops.
 */
#include "game/DropRequest.h"

#include "common/GlobalMethods.h"

namespace DropRequest {

bool PointerOnRing(std::int32_t mx, std::int32_t my, const Ring& ring, float scrollY)
{
    // The ring moves into view coordinates: y 500 at scroll 400 has its top at 100.
    const double top = double(ring.y) - scrollY;
    return ring.x <= mx && mx <= ring.x + ring.width && top <= my && my <= top + ring.height;
}

bool Asked(bool isMouseDown, bool spaceDown, bool mouseButtonDown, bool pointerOnRing)
{
    // This flag holds back Space as well as the button.
    if (isMouseDown)
        return false;
    return spaceDown || (mouseButtonDown && pointerOnRing);
}

QPoint Start(float sleighX, float sleighY, std::int32_t sleighWidth, std::int32_t sleighHeight)
{
    return {GlobalMethods::ToInt32(sleighX + sleighWidth / 2.0), GlobalMethods::ToInt32(sleighY + sleighHeight / 2.0)};
}

QPoint Landing(bool mouseButtonDown, std::int32_t mx, std::int32_t my, float scrollY, const Ring& ring,
               std::int32_t presentWidth, std::int32_t presentHeight)
{
    if (mouseButtonDown)
        return {GlobalMethods::ToInt32(mx - presentWidth / 2.0),
                GlobalMethods::ToInt32(my - presentHeight / 2.0 + scrollY)};
    // Ring y 500 and present height 20 give a top edge of 505, so the centre is at 515.
    return {GlobalMethods::ToInt32(ring.x + ring.width / 2.0 - presentWidth / 2.0),
            GlobalMethods::ToInt32(ring.y - presentHeight / 2.0 + 15)};
}

}  // namespace DropRequest
