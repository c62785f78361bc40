/*
 * Builds a start page from a background picture with a heading, a product chooser and three links,
 * and turns clicks into modal return codes. The constructor makes the heading, chooser and links
 * children of the background, which a sizer stretches over the dialog while they keep fixed
 * positions. Clicks reach two handlers through the event table, and each handler only ends the
 * dialog with a code.
 */
#include "products/ProductSelectDialog.h"

#include "controls/BitmapPanel.h"
#include "controls/CustomButton4.h"
#include "controls/GuiStyle.h"
#include "controls/ItemChooser.h"
#include "resources/ResourceStore.h"

#include <wx/sizer.h>

namespace {

// In product-type order: the item's index is its product type.
const wchar_t* const kChooserProducts[] = {
    L"Vellora", L"Kalender", L"Postkarte", L"Grußkarte", L"Klappkarte",
};

// One link button: its window id, which OnLink also uses as the return code, its label and its
// left edge on the background.
struct PlacedLink {
    int id;
    const wchar_t* label;
    int x;
};

// The links sit on the background's top edge. A link draws its label in its
// top left corner, so a link reaching above the edge would hide its label.
const PlacedLink kLinks[] = {
    {EntryDialog::kOpenOther, L"Öffnen", 410},
    {EntryDialog::kOpenCart, L"Warenkorb", 565},
    {wxID_CANCEL, L"Beenden", 720},
};
constexpr int kLinkTop = 0;
// The left edges are 155 apart, so a width of 140 leaves gaps of 15: the first link ends at 550,
// the second starts at 565.
const wxSize kLinkSize(140, 100);
constexpr int kLinkPointSize = 12;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ProductSelectDialog, EntryDialog)
    EVT_BUTTON(ProductSelectDialog::kChooser, ProductSelectDialog::OnChooser)
    EVT_BUTTON(EntryDialog::kOpenOther, ProductSelectDialog::OnLink)
    EVT_BUTTON(EntryDialog::kOpenCart, ProductSelectDialog::OnLink)
wxEND_EVENT_TABLE()
// clang-format on

ProductSelectDialog::ProductSelectDialog(GuiStyle* style, MainDialog* host)
    : EntryDialog(style, host)
{
    auto* background = new BitmapPanel(style, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       "BitmapPanel");
    background->SetBitmap(ResourceStore::GetBitmap(L"dialog-bg1"));

    auto* heading = new BitmapPanel(style, background, wxID_ANY, wxDefaultPosition,
                                    wxDefaultSize, "BitmapPanel");
    heading->SetBitmap(ResourceStore::GetBitmap(L"heading-product"));
    heading->Move(0, 250);
    heading->SetSize(900, 88);

    ItemChooser* chooser = style->CreateItemChooser(background, kChooser);
    chooser->Move(64, 371);
    for (const wchar_t* product : kChooserProducts)
        chooser->AddItem(product, nullptr);
    // Measured only after the last item is in, so that the best size can take all of them into
    // account.
    chooser->SetSize(chooser->GetBestSize());

    // A copy of the dialog's font, so the new point size applies to the links alone.
    wxFont font = GetFont();
    font.SetPointSize(kLinkPointSize);
    for (const PlacedLink& link : kLinks) {
        auto* button = new CustomButton4(style, background, link.id, link.label);
        button->Move(link.x, kLinkTop);
        button->SetSize(kLinkSize);
        button->SetFont(font);
    }

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(background, 1, wxEXPAND);
    SetSizer(sizer);
}

void ProductSelectDialog::OnChooser(wxCommandEvent& event)
{
    // Item 2, the postcard, ends with kNewProduct + 2, so kChooserProducts must keep the order of
    // the product types.
    EndModal(kNewProduct + event.GetInt());
}

// Serves the two links named in the event table; the wxID_CANCEL link has no entry there and is
// left to the base classes.
void ProductSelectDialog::OnLink(wxCommandEvent& event)
{
    EndModal(event.GetId());
}
