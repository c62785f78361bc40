/*
 * Builds a frame from child bitmap panels instead of painting one. The sizers place the top panel,
 * content row and bottom panel, but the left panel belongs to no sizer. Each size change must
 * therefore run Layout first and PlaceLeftPanel second, since the latter reads the row's place
 * from the sizer.
 */
#include "controls/ControlDecorator5.h"

#include "controls/BitmapPanel.h"

#include <wx/sizer.h>

wxIMPLEMENT_CLASS(ControlDecorator5, ControlDecorator);

namespace {

BitmapPanel* MakeBitmapPanel(GuiStyle* style, wxWindow* parent, const wxBitmap& bitmap,
                             int sizeMode)
{
    auto* panel = new BitmapPanel(style, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"BitmapPanel");
    panel->sizeMode = sizeMode;
    panel->SetBitmap(bitmap);
    return panel;
}

} // namespace

ControlDecorator5::ControlDecorator5(const wxBitmap& topBitmap, const wxBitmap& bottomBitmap,
                                     const wxBitmap& leftBitmap, int spacing, GuiStyle* style,
                                     wxWindow* parent, int id, const wxPoint& pos,
                                     const wxSize& size, const wxString& name)
    : ControlDecorator(style, parent, id, pos, size, name)
    , spacing_(spacing)
    , leftBitmap_(leftBitmap)
{
    topPanel_ = MakeBitmapPanel(style_, this, topBitmap, BitmapPanel::kSizeAtLeast);
    bottomPanel_ = MakeBitmapPanel(style_, this, bottomBitmap, BitmapPanel::kSizeAtLeast);

    contentSizer_ = new wxBoxSizer(wxHORIZONTAL);
    contentSizer_->AddSpacer(spacing_);
    contentSizer_->AddSpacer(spacing_);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(topPanel_, 0);
    outer->AddSpacer(spacing_);
    outer->Add(contentSizer_, 1, wxEXPAND);
    outer->AddSpacer(spacing_);
    outer->Add(bottomPanel_, 0);
    SetSizer(outer);

    // Handlers bound at run time are tried before the event tables, so OnSize has to skip the
    // event for the base class's handlers to see it.
    Bind(wxEVT_SIZE, &ControlDecorator5::OnSize, this);
}

void ControlDecorator5::AddContent(wxWindow* content)
{
    contentSizer_->Insert(1, content, 1, wxEXPAND);
    Layout();
    // Made on the first call only; until then leftPanel_ is null and the resize code leaves the
    // layout alone.
    if (!leftPanel_)
        leftPanel_ = MakeBitmapPanel(style_, this, leftBitmap_, BitmapPanel::kSizeExact);
    // PlaceLeftPanel works from the panel's actual height, so the size must be set before it.
    leftPanel_->SetSize(leftPanel_->GetMinSize());
    PlaceLeftPanel();
}

void ControlDecorator5::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    ControlDecorator::DoSetSize(x, y, width, height, sizeFlags);
    // GTK reports the new size later; lay out now so that the content row's
    // place is current.
    if (leftPanel_) {
        Layout();
        PlaceLeftPanel();
    }
}

void ControlDecorator5::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (leftPanel_) {
        Layout();
        PlaceLeftPanel();
    }
}

void ControlDecorator5::PlaceLeftPanel()
{
    if (!leftPanel_)
        return;
    const wxPoint row = contentSizer_->GetPosition();
    // Top panel 30, spacing 10 and a row 200 high put the row at y 40 and the bottom panel at 250;
    // a left panel 60 high then goes to y 190.
    const int y = row.y + contentSizer_->GetSize().y + spacing_ - leftPanel_->GetSize().y;
    // Comparing y is enough, because the row starts at the frame's left edge at any size.
    if (y != leftPanel_->GetPosition().y)
        leftPanel_->Move(row.x, y);
}

// The bitmap panels are windows of their own; the empty body only satisfies the base's pure
// virtual.
void ControlDecorator5::Draw(wxDC&, const wxRect&)
{
}
