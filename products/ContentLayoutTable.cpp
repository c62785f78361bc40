/*
 * Groups a format's ungrouped content layouts by their landscape and portrait box counts. Build
 * resets the state and passes each layout to Add, which files it and widens the box range; Find
 * then only reads.
 */
#include "products/ContentLayoutTable.h"

#include "resources/ContentLayout.h"
#include "resources/PageLayout.h"

#include <algorithm>

void ContentLayoutTable::Build(const PageLayout& layout)
{
    for (auto& entry : lists_)
        entry.second.clear();
    titleLayout_ = nullptr;
    // Start values for the min and max in Add; a maximum still 0 afterwards tells
    // ContentSelectDialog that nothing can be laid out.
    minBoxes_ = 1000;
    maxBoxes_ = 0;
    for (const ContentLayout& content : layout.GetContentLayouts()) {
        if (content.GetGroupName().empty())
            Add(content);
    }
}

void ContentLayoutTable::Add(const ContentLayout& layout)
{
    const FrameSet* frameSet = layout.FindFrameSet(0);
    if (!frameSet || frameSet->GetFrameCount() == 0)
        return;
    uint32_t texts = 0;
    uint32_t landscape = 0;
    uint32_t portrait = 0;
    for (const Frame& frame : frameSet->GetFrames()) {
        if (frame.type != Frame::kImage)
            ++texts;
        else if (frame.height < frame.width)
            ++landscape;
        else
            ++portrait; // a square box counts as portrait
    }
    const uint32_t boxes = landscape + portrait;
    if (boxes == 0) {
        if (texts > 0)
            titleLayout_ = &layout;
        return;
    }
    minBoxes_ = std::min(minBoxes_, boxes);
    maxBoxes_ = std::max(maxBoxes_, boxes);
    // Two landscape boxes and one portrait give 2 + 65536 = 65538; one landscape and two portrait
    // give 131073.
    lists_[Key(landscape, portrait)].push_back(&layout);
}

const ContentLayoutList* ContentLayoutTable::Find(uint32_t key) const
{
    const auto found = lists_.find(key);
    return found == lists_.end() ? nullptr : &found->second;
}
