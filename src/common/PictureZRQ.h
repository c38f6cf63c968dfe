#pragma once

#include "platform/Picture.h"

#include <memory>

// A picture at normal resolution and its twin at twice the width and height. A missing one is
// derived from the other by scaling when the pair is made; the pair keeps the very pictures it
// was given (callers compare project pictures by identity).
class PictureZRQ {
public:
    PictureZRQ(PicturePtr pic, PicturePtr pic2x);

    PicturePtr Pic;
    PicturePtr Pic2x;

private:
    PictureZRQ() = default;
};

using PictureZRQPtr = std::shared_ptr<PictureZRQ>;
