// The bitmap frame of the "Kestrevia" dialogs: a top and a bottom bitmap
// panel (at least their bitmap's size) above and below the content, and a
// left bitmap standing at the content row's left edge with its bottom on the
// bottom bitmap. Draws nothing itself: the parent's colour shows around.
//
// Layout: top panel, spacing, the content row (spacing, content, spacing),
// spacing, bottom panel. The left panel is made with the content and placed
// by hand after every resize.
#pragma once

#include "controls/ControlDecorator.h"

#include <wx/bitmap.h>

class BitmapPanel;
class wxBoxSizer;

class ControlDecorator5 : public ControlDecorator {
public:
    // The bitmaps are kept as shallow copies: the pixel data is shared.
    ControlDecorator5(const wxBitmap& topBitmap, const wxBitmap& bottomBitmap,
                      const wxBitmap& leftBitmap, int spacing, GuiStyle* style, wxWindow* parent,
                      int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize,
                      const wxString& name = wxASCII_STR(wxPanelNameStr));

    void Draw(wxDC& dc, const wxRect& rect) override;

    BitmapPanel* GetTopPanel() const { return topPanel_; }
    BitmapPanel* GetBottomPanel() const { return bottomPanel_; }
    // Null until the content is set.
    BitmapPanel* GetLeftPanel() const { return leftPanel_; }

protected:
    void AddContent(wxWindow* content) override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    // Lays out and moves the left panel so that its bottom touches the top
    // of the bottom bitmap panel.
    void PlaceLeftPanel();
    void OnSize(wxSizeEvent& event);

    int spacing_;
    wxBitmap leftBitmap_;
    BitmapPanel* topPanel_ = nullptr;
    BitmapPanel* bottomPanel_ = nullptr;
    BitmapPanel* leftPanel_ = nullptr;
    wxBoxSizer* contentSizer_ = nullptr;

    wxDECLARE_CLASS(ControlDecorator5);
};
