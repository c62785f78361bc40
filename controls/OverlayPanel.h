// A bitmap panel with a second bitmap drawn over the first, centred on a
// point in panel coordinates.
#pragma once

#include "controls/BitmapPanel.h"

class OverlayPanel : public BitmapPanel {
public:
    OverlayPanel(GuiStyle* style, wxWindow* parent, int id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~OverlayPanel() override;

    // Keeps a copy of the overlay and its centre, repaints the whole panel.
    void SetOverlay(const wxBitmap& overlay, const wxPoint& centre);
    const wxBitmap* GetOverlay() const { return overlay_ ? &overlay_->GetBitmap() : nullptr; }
    const wxPoint& GetOverlayCentre() const { return overlayCentre_; }

    // The bitmap panel's drawing, then the overlay with its mask.
    void Draw(wxDC& dc, const wxRect& rect) override;

private:
    std::unique_ptr<DeviceBitmap> overlay_;
    wxPoint overlayCentre_;

    wxDECLARE_CLASS(OverlayPanel);
};
