/*
 * Offers flipchart formats, their sizes and the quantities as three groups that build on each
 * other. The constructor creates the size buttons of all formats at once but hidden, and a click
 * on a kind reveals the ones that belong to it. A click on a size then fills the quantities for
 * that pair. A choice in an earlier group drops the later ones, and the groups object holds the
 * current choice, from which the names and the quantity for the book are read.
 */
#include "products/NewFlipchartDialog.h"

#include "shell/Application.h"
#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "controls/LargeCustomButton.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

#include <wx/sizer.h>

#include <cstdint>

wxIMPLEMENT_CLASS(NewFlipchartDialog, MainDialogPlugin);

wxBEGIN_EVENT_TABLE(NewFlipchartDialog, MainDialogPlugin)
    EVT_BUTTON(wxID_ANY, NewFlipchartDialog::OnButton)
wxEND_EVENT_TABLE()

namespace {

// Group indexes; they must match the order of the titles passed to groups_ in the constructor.
enum { kKinds = 0, kSizes = 1, kQuantities = 2 };

// Whether `cover` is one of the format's own covers. Formats may name
// covers alike ("Spiralbindung" of A5 and of A4), so the name does not tell.
bool IsCoverOf(const PageLayout& layout, const void* cover)
{
    // Compares addresses, so the loop variable must be a reference: a copy would have an address
    // of its own and never match. Size buttons carry pointers to these same covers.
    for (const Cover& own : layout.GetCovers()) {
        if (&own == cover)
            return true;
    }
    return false;
}

} // namespace

NewFlipchartDialog::NewFlipchartDialog(ProductSettings* settings, GuiStyle* style,
                                       MainDialog* host, const wxString& /*headline*/)
    : MainDialogPlugin(style, host), settings_(settings),
      groups_(style, this,
              {L"1. Wählen Sie die Kartenart", L"2. Wählen Sie die Größe",
               L"3. Wählen Sie die Menge"})
{
    if (BookFactory* factory = GetApplication()->GetBookFactory()) {
        for (const PageLayout& layout : factory->GetLayouts()) {
            if (layout.GetType() != kProductFlipchart)
                continue;
            LargeCustomButton* kind =
                groups_.AddButton(kKinds, layout.GetDisplayName(), layout.GetName(),
                                  const_cast<PageLayout*>(&layout));
            for (const Cover& cover : layout.GetCovers()) {
                groups_.AddButton(kSizes, cover.GetDisplayName(), cover.GetName(),
                                  const_cast<Cover*>(&cover))
                    ->Hide();
            }
            // Handled once the page exists: the last format ends up chosen.
            auto* click = new wxCommandEvent(wxEVT_BUTTON, wxID_ANY);
            // The click has the id wxID_ANY, so OnButton passes over Cancel and Next and
            // recognises the kind by this event object alone. QueueEvent takes ownership of the
            // heap event, so it must not be deleted here.
            click->SetEventObject(kind);
            QueueEvent(click);
        }
    }
    groups_.AddQuantitySlots();
    groups_.Finish();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(style->CreateDialogButton(this, wxID_CANCEL, L"Abbrechen"));
    buttons->AddSpacer(20);
    buttons->Add(style->CreateDialogButton(this, wxID_OK, L"Weiter >"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(groups_.GetRow(), 1, wxEXPAND);
    column->AddSpacer(8);
    column->Add(buttons, 0, wxEXPAND);
    SetSizer(column);
}

void NewFlipchartDialog::OnButton(wxCommandEvent& event)
{
    if (event.GetId() == wxID_CANCEL) {
        Navigate(0);
        return;
    }
    if (event.GetId() == wxID_OK) {
        Navigate(1);
        return;
    }
    wxObject* source = event.GetEventObject();
    // Gives null for a missing source as well as for a button of another class; both are ignored.
    auto* button = dynamic_cast<LargeCustomButton*>(source);
    if (button == nullptr)
        return;
    if (groups_.Holds(kKinds, source)) {
        // Only the clicked format's own sizes are listed: a size of another
        // format has no price for this one and could not be ordered, and
        // sizes named alike would stand twice.
        groups_.Choose(kSizes, nullptr);
        auto* layout = static_cast<const PageLayout*>(button->GetClientData());
        // Visits the sizes of all formats, so those of the previously chosen kind are hidden in
        // the same pass that shows the new ones.
        for (LargeCustomButton* size : groups_.GetButtons(kSizes))
            size->Show(IsCoverOf(*layout, size->GetClientData()));
        // Quantities are priced for one format and cover together, so those of the previous kind
        // must not stay on offer.
        groups_.ClearQuantities();
        groups_.Choose(kKinds, button);
        groups_.Refit(kSizes);
        groups_.Refit(kQuantities);
    } else if (groups_.Holds(kSizes, source)) {
        // The size button knows only its cover; the format has to come from the chosen kind. While
        // no kind is chosen this is null and the quantities stay empty.
        auto* layout = static_cast<const PageLayout*>(groups_.GetChosen(kKinds));
        groups_.Choose(kSizes, nullptr);
        groups_.ClearQuantities();
        if (layout != nullptr)
            groups_.FillQuantities(*layout, *static_cast<const Cover*>(button->GetClientData()));
        groups_.Choose(kSizes, button);
        groups_.Refit(kQuantities);
    } else if (groups_.Holds(kQuantities, source)) {
        groups_.Choose(kQuantities, button);
    }
}

// The groups hand back untyped client data, so the cast must fit the group: kinds carry a
// PageLayout, sizes a Cover. Mixing them up would still compile.
wxString NewFlipchartDialog::GetSelectedKind() const
{
    auto* layout = static_cast<const PageLayout*>(groups_.GetChosen(kKinds));
    return layout ? layout->GetName() : wxString();
}

wxString NewFlipchartDialog::GetSelectedSize() const
{
    auto* cover = static_cast<const Cover*>(groups_.GetChosen(kSizes));
    return cover ? cover->GetName() : wxString();
}

unsigned NewFlipchartDialog::GetSelectedQuantity() const
{
    return groups_.GetChosenQuantity();
}

// Names are empty while nothing is chosen, so the decision lies with CreateBook; its result alone
// says whether the page may be left.
bool NewFlipchartDialog::OnNext()
{
    return groups_.CreateBook(this, *settings_, GetSelectedKind(), GetSelectedSize());
}
