// A strip of a fixed number of image slots between a left and a right arrow,
// to choose one of a list of labelled items a page of slots at a time. A
// slot holding an item shows its filled-slot image with the item's label
// centred in white; the arrows (active when there is a page that way) page
// through the list. A click on a slot holding an item selects it and posts a
// button event with the chooser's id and the item index as its integer; a
// click on an empty slot does nothing. The selection is not drawn.
//
// Use: fill with AddItem (no repaint), read `selection` and GetItemData when
// the user goes on; Clear before refilling. The chooser is always exactly as
// large as its bitmaps: left arrow + empty slots + right arrow wide.
#pragma once

#include "controls/ChooserItem.h"
#include "controls/CustomPanel.h"
#include "render/DeviceBitmap.h"

#include <wx/bitmap.h>

#include <memory>
#include <vector>

class TextBlock;

class ItemChooser : public CustomPanel {
public:
    // The two slot arrays name one bitmap per slot position; the chooser
    // keeps copies of the bitmaps (their pixel data shared with the
    // resource store's cache). A null entry counts as a missing bitmap.
    // Slots beyond either array are not made.
    ItemChooser(GuiStyle* style, wxWindow* parent, int id, const wxBitmap& activeLeft,
                const wxBitmap& activeRight, const wxBitmap& left, const wxBitmap& right,
                int slotsPerPage, std::vector<const wxBitmap*> filledSlotBitmaps,
                std::vector<const wxBitmap*> emptySlotBitmaps);
    ~ItemChooser() override;

    void AddItem(const wxString& label, void* clientData);
    // Selection and page 0, no items; repaints.
    void Clear();
    // The item's client data; null outside the list.
    void* GetItemData(int index) const;
    // The item's label; empty outside the list.
    wxString GetItemLabel(int index) const;
    // Selects an item and shows its page; nothing for an index outside the
    // list. Does not repaint.
    void SetSelection(int index);

    int GetItemCount() const { return int(items_.size()); }
    int GetPage() const { return page; }
    int GetSlotsPerPage() const { return slotsPerPage_; }

    wxSize GetMinSize() const override;
    wxSize GetMaxSize() const override;
    bool HasTransparentBackground() override { return true; }

    // Paints the strip into dc at the origin, over the parent's colour.
    void Draw(wxDC& dc);

    // What a click at x (client coordinates) does: pages, or selects and
    // posts the click report.
    void HandleClick(int x);

    int selection = 0;
    int page = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    bool HasNextPage() const;
    wxSize ComputeSize() const;

    DeviceBitmap activeLeft_;
    DeviceBitmap activeRight_;
    DeviceBitmap left_;
    DeviceBitmap right_;
    int slotsPerPage_;
    std::vector<DeviceBitmap> filledSlotBitmaps_;
    std::vector<DeviceBitmap> emptySlotBitmaps_;
    std::unique_ptr<TextBlock> textBlock_;
    ChooserItemList items_;
    bool pressed_ = false;

    wxDECLARE_CLASS(ItemChooser);
    wxDECLARE_EVENT_TABLE();
};
