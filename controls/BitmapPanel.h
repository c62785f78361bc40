// A skinned panel that paints one bitmap (placed by a draw mode) and may fix
// its own size to the bitmap's. A left click reaches the parent as a button
// event with the panel's id, posted, so that it is handled one event-loop turn
// later, after the mouse handler has returned.
//
// Use: construct, set sizeMode and drawMode, then SetBitmap. Subclasses
// extend Draw.
#pragma once

#include "controls/CustomPanel.h"
#include "render/DeviceBitmap.h"

#include <wx/bitmap.h>

#include <memory>

class wxDC;

class BitmapPanel : public CustomPanel {
public:
    // How the bitmap fixes the panel's size.
    enum {
        kSizeFree = 0,    // not at all
        kSizeExact = 1,   // minimum and maximum are the bitmap's size
        kSizeAtLeast = 2, // minimum is the bitmap's size
        kSizeAtMost = 3,  // maximum is the bitmap's size
    };
    // Where the bitmap is drawn.
    enum {
        kDrawOrigin = 0,
        kDrawTopRight = 1,
        kDrawCentred = 2,
        kDrawTiled = 3,
        kDrawOrigin2 = 4, // as kDrawOrigin
    };

    BitmapPanel(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~BitmapPanel() override;

    // Keeps a copy (the pixel data is shared) and repaints the whole panel.
    void SetBitmap(const wxBitmap& bitmap);
    // The shown bitmap, or null.
    const wxBitmap* GetBitmap() const { return bitmap_ ? &bitmap_->GetBitmap() : nullptr; }

    // The bitmap's size in size modes 1 and 2, else the window's own minimum.
    wxSize GetMinSize() const override;
    // The bitmap's size in size modes 1 and 3, else the window's own maximum.
    wxSize GetMaxSize() const override;

    // Clears to the panel's background colour and draws the bitmap by draw
    // mode into rect (modes 0, 1 and 4 use the DC's origin, not rect's).
    virtual void Draw(wxDC& dc, const wxRect& rect);

    int sizeMode = kSizeFree;
    int drawMode = kDrawOrigin;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    std::unique_ptr<DeviceBitmap> bitmap_;

private:
    wxDECLARE_CLASS(BitmapPanel);
    wxDECLARE_EVENT_TABLE();
};
