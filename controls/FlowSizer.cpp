/*
 * Wraps sizer items into rows with one routine, LayoutRows, that serves both measuring and
 * placing. CalcMin refreshes the items' minimum sizes and measures; RecalcSizes measures again,
 * shifts the origin by the alignment bits and places with the same width, so that both passes
 * break the rows alike.
 */
#include "controls/FlowSizer.h"

#include <algorithm>

FlowSizer::FlowSizer(int hgap, int vgap, int flags)
    : hgap_(hgap)
    , vgap_(vgap)
    , flags_(flags)
{
}

wxSize FlowSizer::LayoutRows(const wxPoint& origin, int width, bool place)
{
    int blockWidth = 0;
    int rowTop = 0;
    int rowWidth = 0;
    int rowHeight = 0;
    for (wxSizerItem* item : m_children) {
        if (!item->IsShown())
            continue;
        const wxSize size = item->GetMinSizeWithBorder();
        // Width 0 means that the row is still empty: its first item needs no gap and no check.
        // With gap 5 and width 100, items of 40, 40 and 30 reach 85, then 85 + 5 + 30 = 120 starts
        // a new row.
        if (rowWidth != 0) {
            if (rowWidth + hgap_ + size.x > width) {
                blockWidth = std::max(blockWidth, rowWidth);
                rowTop += rowHeight + vgap_;
                rowWidth = 0;
                rowHeight = 0;
            } else {
                rowWidth += hgap_;
            }
        }
        if (place)
            item->SetDimension(wxPoint(origin.x + rowWidth, origin.y + rowTop), size);
        rowWidth += size.x;
        rowHeight = std::max(rowHeight, size.y);
    }
    // Closes the last row, without a vertical gap after it.
    if (rowWidth != 0) {
        blockWidth = std::max(blockWidth, rowWidth);
        rowTop += rowHeight;
    }
    return wxSize(blockWidth, rowTop);
}

wxSize FlowSizer::CalcMin()
{
    for (wxSizerItem* item : m_children) {
        if (item->IsShown())
            item->CalcMin();
    }
    return LayoutRows(wxPoint(0, 0), m_size.x, false);
}

void FlowSizer::RecalcSizes()
{
    const wxSize block = LayoutRows(wxPoint(0, 0), m_size.x, false);
    wxPoint origin = m_position;
    if (flags_ & wxALIGN_RIGHT)
        origin.x += m_size.x - block.x;
    else if (flags_ & wxALIGN_CENTRE_HORIZONTAL)
        origin.x += (m_size.x - block.x) / 2;
    if (flags_ & wxALIGN_BOTTOM)
        origin.y += m_size.y - block.y;
    else if (flags_ & wxALIGN_CENTRE_VERTICAL)
        origin.y += (m_size.y - block.y) / 2;
    LayoutRows(origin, m_size.x, true);
}
