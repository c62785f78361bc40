// A sizer that places its items left to right in rows, at their minimum
// size, and starts a new row when the next item does not fit into the
// sizer's width; the whole block is aligned inside the sizer's area by the
// toolkit's alignment bits. An item wider than the area stands alone in its
// row, unshrunk; hidden items take no space and no gap.
//
// The minimum size follows the width the sizer last had: before the first
// layout every item forms a row of its own.
#pragma once

#include <wx/sizer.h>

class FlowSizer : public wxSizer {
public:
    // flags: wxALIGN_CENTRE_HORIZONTAL or wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL
    // or wxALIGN_BOTTOM; none for the top left corner.
    FlowSizer(int hgap, int vgap, int flags);

    wxSize CalcMin() override;
    void RecalcSizes() override;

private:
    // Runs the row layout for `width`; places the items from `origin` when
    // asked. Answers the block's size.
    wxSize LayoutRows(const wxPoint& origin, int width, bool place);

    int hgap_;
    int vgap_;
    int flags_;
};
