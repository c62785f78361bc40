#include "controls/CustomButton4.h"

#include "controls/GuiStyle.h"
#include "controls/SkinDrawing.h"

#include <wx/dc.h>

wxIMPLEMENT_CLASS(CustomButton4, CustomButton);

namespace {

constexpr int kFaceInset = 2;
constexpr int kFaceRadius = 16;

} // namespace

CustomButton4::CustomButton4(GuiStyle* skin, wxWindow* parent, int id, const wxString& label)
    : CustomButton(skin, parent, id, label)
{
}

wxSize CustomButton4::Measure(wxDC& dc)
{
    return LabelExtent(dc);
}

void CustomButton4::DrawButton(wxDC& dc, const wxRect& rect)
{
    if (!skin_)
        return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    // The constructor's colour is the inheriting kind: the face shows only
    // once the owner has set a colour of the button's own.
    const wxRect face = wxRect(rect).Deflate(kFaceInset);
    if (!InheritsBackgroundColour() && face.width > 0 && face.height > 0) {
        dc.SetBrush(skin::SolidBrush(skin_->GetLinkBackgroundColour()));
        dc.DrawRoundedRectangle(face, kFaceRadius);
    }
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    DrawLabelAt(dc, 0, 0, skin_->GetLinkTextColour());
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}
