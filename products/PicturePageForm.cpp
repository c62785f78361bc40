#include "products/PicturePageForm.h"

#include "controls/BitmapPanel.h"
#include "controls/CustomButton1.h"
#include "resources/ResourceStore.h"

#include <wx/sizer.h>

BitmapPanel* BuildPicturePage(GuiStyle* style, wxWindow* page, const wxString& headingKey,
                              int buttonId)
{
    auto* background =
        new BitmapPanel(style, page, wxID_ANY, wxDefaultPosition, wxDefaultSize, L"BitmapPanel");
    background->SetBitmap(ResourceStore::GetBitmap(L"dialog-bg1"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(background, 1, wxEXPAND);
    page->SetSizer(sizer);

    // The heading and the controls are children of the background, so they
    // paint over it; its origin is the page's.
    auto* heading = new BitmapPanel(style, background, wxID_ANY, wxPoint(0, 250),
                                    wxSize(900, 88), L"BitmapPanel");
    heading->SetBitmap(ResourceStore::GetBitmap(headingKey));

    const wxBitmap& cancel = ResourceStore::GetBitmap(L"button-cancel");
    auto* button = new CustomButton1(style, background, buttonId, wxString(), cancel, cancel,
                                     wxNullBitmap);
    button->SetSize(wxRect(wxPoint(47, 549), wxSize(63, 63)));
    return background;
}
