// The base of the order wizard's lists whose items are small layouts of real
// child controls instead of painted text (the cart's products, the summary's
// products and its totals). A derived list makes its controls once as its own
// children, arranges each item's controls in a sizer it owns, fills them and
// sets the item count through ApplyItemCount.
//
// Placing: each item's layout is laid into the item's rectangle less 4
// pixels on every side. Moving child windows inside a paint makes GTK paint
// again and can leave controls behind while scrolling, so the paint only
// notices a layout that is not where its item is drawn and queues the
// placing for after the paint; a new count or size places the rows at once,
// scrolling queues the placing. Layouts of items scrolled out of view are parked below the
// visible area. Items are never drawn as selected.
#pragma once

#include <wx/vlbox.h>

class CustomText;
class wxSizer;

// What an amount shows when there is none.
inline constexpr wchar_t kNoAmountText[] = L"--,--";

class ControlRowListBox : public wxVListBox {
public:
    // Adds no border and `extraStyle` to `style`; takes font and colours of
    // `parent`. With `separators` every item but the first gets a 1-pixel
    // line in the foreground colour along its top edge.
    ControlRowListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                      long style, long extraStyle, const wxString& name, bool separators);

    bool ShouldInheritColours() const override { return true; }

    // Lays every item's layout where the item is now (see above).
    void PlaceItems();

protected:
    // The layout of item `n` (n below the item count).
    virtual wxSizer* GetItemLayout(size_t n) const = 0;

    // Sets the count, measures the items anew, places them and repaints.
    void ApplyItemCount(size_t count);

    // A label of the list that the layout may cut (with an ellipsis) when
    // the item is narrower than its text: long names never push the amounts
    // out of their item.
    CustomText* NewCutText(int id, const wxString& label);

    // Appends to `column` a line that can be hidden together with the
    // 4 pixels above it; show or hide the returned sizer in `column`.
    static wxSizer* AddOptionalLine(wxSizer* column, wxSizer* line);

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    // Told whenever the rows in view change (scrolling of every kind).
    void OnGetRowsHeightHint(size_t rowMin, size_t rowMax) const override;

private:
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void QueuePlacing() const;

    bool separators_;
    mutable bool placingQueued_ = false;
};
