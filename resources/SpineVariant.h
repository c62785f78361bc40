// The spine of a cover from a page count on: its width (which grows with the
// page count) and the boxes placed on it. A cover lists its variants by
// threshold; Cover::FindSpineVariant picks the one for a book's page count.
#pragma once

#include "foundation/XMLExportable.h"
#include "resources/Frame.h"
#include "resources/FrameSet.h"

#include <cstdint>

class SpineVariant : public XMLExportable {
public:
    // `height` is the cover's page height. The frame set serves the range
    // "cover"; the full-area frame is an image box over the whole spine.
    SpineVariant(uint32_t pages, uint32_t width, uint32_t height);

    SpineVariant(const SpineVariant&) = delete;
    SpineVariant& operator=(const SpineVariant&) = delete;

    // The variant applies to products with at least this many pages.
    uint32_t GetPages() const { return pages_; }
    uint32_t GetWidth() const { return width_; }
    uint32_t GetHeight() const { return height_; }
    const FrameSet& GetFrameSet() const { return frameSet_; }
    const Frame& GetFullAreaFrame() const { return fullAreaFrame_; }

    // Building, by the layout reader: a box on the spine.
    void AddFrame(const Frame& frame) { frameSet_.AddFrame(frame); }

    // <Spine pages=".." width=".." height=".."/>
    bool WriteXML(XMLWriter& writer) const override;

private:
    uint32_t pages_;
    uint32_t width_;
    uint32_t height_;
    FrameSet frameSet_;
    Frame fullAreaFrame_;
};
