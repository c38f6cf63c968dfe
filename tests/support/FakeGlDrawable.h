#pragma once

#include "gl/GlDrawable.h"

#include <vector>

// A drawable without any GL behind it, for unit tests with RecordingGlApi: "current" is a
// program-wide pointer that MakeCurrent sets, and MakeForeignCurrent stands for another
// (say, Qt's own) context becoming current.
class FakeGlDrawable final : public GlDrawable {
public:
    explicit FakeGlDrawable(bool hasBuffer = false) : hasBuffer_(hasBuffer) {}
    ~FakeGlDrawable() override;

    static void MakeForeignCurrent();

    bool Attach() override { return attachResult; }
    bool MakeCurrent() override;
    bool IsCurrent() const override;
    void DoneCurrent() override;
    bool Update() override;
    bool EnableBufferRect() override { return enableBufferRectResult; }
    bool SetBufferRect(const GLIntRect& rect) override;
    bool HasBuffer() const override { return hasBuffer_; }

    // Scripted answers and what was asked.
    bool attachResult = true;
    bool makeCurrentResult = true;
    bool updateResult = true;
    bool enableBufferRectResult = true;
    bool setBufferRectResult = true;
    int makeCurrentCount = 0;
    int updateCount = 0;
    std::vector<GLIntRect> bufferRects;

private:
    bool hasBuffer_;
};
