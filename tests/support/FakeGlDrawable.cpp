/*
 * Answers drawable calls from the scripted fields and counts or records some of them, while one
 * pointer shared by all instances says which drawable is current.
 */
#include "support/FakeGlDrawable.h"

namespace {
// The fake "platform current context"; foreign is a drawable no library context owns.
const GlDrawable* current = nullptr;
FakeGlDrawable foreign;
}  // namespace

FakeGlDrawable::~FakeGlDrawable()
{
    // Otherwise the pointer would dangle, and a new drawable at the same address would seem
    // current.
    if (current == this)
        current = nullptr;
}

void FakeGlDrawable::MakeForeignCurrent() { current = &foreign; }

bool FakeGlDrawable::MakeCurrent()
{
    ++makeCurrentCount;
    if (!makeCurrentResult)
        return false;
    current = this;
    return true;
}

bool FakeGlDrawable::IsCurrent() const { return current == this; }

void FakeGlDrawable::DoneCurrent()
{
    if (current == this)
        current = nullptr;
}

bool FakeGlDrawable::Update()
{
    ++updateCount;
    return updateResult;
}

bool FakeGlDrawable::SetBufferRect(const GLIntRect& rect)
{
    bufferRects.push_back(rect);
    return setBufferRectResult;
}
