// One arrangement of image and text boxes that a format offers for its pages,
// as frame sets by page range. The layout chooser lists the content layouts
// whose range matches the pages shown, grouped by their group name; a page
// applies one with the range bit of its own kind (FindFrameSet).
//
// The frame sets of one layout must agree box by box (same count, same type
// at each index), so that a page keeps its photos and texts when it moves to
// another range; IsValid checks that.
#pragma once

#include "foundation/NamedObject.h"
#include "resources/FrameSet.h"
#include "resources/OwnedList.h"
#include "resources/RangeRestricted.h"

#include <memory>

class ContentLayout : public NamedObject, public RangeRestricted {
public:
    ContentLayout(const wxString& name, const wxString& displayName, const wxString& groupName);

    ContentLayout(const ContentLayout&) = delete;
    ContentLayout& operator=(const ContentLayout&) = delete;

    // The chooser's category; empty lists the layout outside every category.
    const wxString& GetGroupName() const { return groupName_; }

    // Appends the frame set (not null); its range joins the layout's.
    void AddFrameSet(std::unique_ptr<FrameSet> frameSet);
    const OwnedList<FrameSet>& GetFrameSets() const { return frameSets_; }

    // The first frame set in file order whose range matches `mask`, or null.
    const FrameSet* FindFrameSet(uint32_t mask) const;

    // At least one frame set; every frame set has as many frames as the first,
    // and frame i has the same type in all of them.
    bool IsValid() const;

private:
    wxString groupName_;
    OwnedList<FrameSet> frameSets_;

    wxDECLARE_CLASS(ContentLayout);
};
