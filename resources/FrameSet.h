// The boxes of a content layout (or of a spine) for the pages of one range:
// a content layout offers one frame set per range, and a page takes the
// first one that matches its own kind.
#pragma once

#include "resources/Frame.h"
#include "resources/RangeRestricted.h"

#include <cstddef>
#include <vector>

class FrameSet : public RangeRestricted {
public:
    explicit FrameSet(uint32_t range) : RangeRestricted(range) {}

    void AddFrame(const Frame& frame) { frames_.push_back(frame); }

    // The frames in file order.
    const std::vector<Frame>& GetFrames() const { return frames_; }
    size_t GetFrameCount() const { return frames_.size(); }

private:
    std::vector<Frame> frames_;
};
