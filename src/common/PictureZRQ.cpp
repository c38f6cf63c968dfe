/*
 * Fills the gap in a picture pair by scaling the picture that is present.
 */
#include "common/PictureZRQ.h"

#include "common/GlobalImages.h"
#include "common/GlobalMethods.h"

PictureZRQ::PictureZRQ(PicturePtr pic, PicturePtr pic2x) : Pic(std::move(pic)), Pic2x(std::move(pic2x))
{
    // With neither picture, both stay nullptr.
    if (!Pic && !Pic2x)
        return;
    if (!Pic) {
        // Odd sizes round down: a width of 101 gives 50.5, then 50.
        Pic = GlobalImages::ScaleZRQ(Pic2x, GlobalMethods::ToInt32(Pic2x->Width() / 2.0),
                                     GlobalMethods::ToInt32(Pic2x->Height() / 2.0), false, false, false, true);
    } else if (!Pic2x) {
        Pic2x = GlobalImages::ScaleZRQ(Pic, Pic->Width() * 2, Pic->Height() * 2, true, false, false, true);
    }
}
