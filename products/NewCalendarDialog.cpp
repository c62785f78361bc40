/*
 * Builds the calendar wizard's first page from the layouts and the price list and turns the choice
 * made there into a book. The format buttons get consecutive window ids and carry their layout as
 * client data. The click handler and the lookup of the choice both walk these ids until one is
 * missing, so the buttons' active states are the choice. Moving on reads the active button, copies
 * its layout name into the shared settings record, has the record create the book and then puts
 * the date on that book.
 */
#include "products/NewCalendarDialog.h"

#include "shell/Application.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/FlowSizer.h"
#include "controls/GuiStyle.h"
#include "controls/LargeCustomButton.h"
#include "foundation/MessageBox.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "products/CalendarDateChoice.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceModel.h"
#include "shop/PriceResult.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_CLASS(NewCalendarDialog, MainDialogPlugin);

// wxID_ANY routes all button clicks that reach the page to one handler, which tells them apart by
// id.
wxBEGIN_EVENT_TABLE(NewCalendarDialog, MainDialogPlugin)
    EVT_BUTTON(wxID_ANY, NewCalendarDialog::OnButton)
wxEND_EVENT_TABLE()

const wchar_t* const NewCalendarDialog::kCoverName = L"Spiralbindung";
const wchar_t* const NewCalendarDialog::kVariantName = L"Standard";

namespace {

// Also shown when a format was chosen but no book could be created from it.
const wchar_t* const kNoCalendarChosen = L"Bitte wählen Sie einen Kalender aus.";

// The calendar formats, narrowest first; equal widths in file order.
std::vector<const PageLayout*> CalendarFormats()
{
    // The pointers lead into the factory's own layouts, so the loop must take each layout by
    // reference; the address of a loop copy would dangle. Without a factory the list stays empty
    // and the page has no format buttons.
    std::vector<const PageLayout*> formats;
    if (BookFactory* factory = GetApplication()->GetBookFactory()) {
        for (const PageLayout& layout : factory->GetLayouts()) {
            if (layout.GetType() == kProductCalendar)
                formats.push_back(&layout);
        }
    }
    std::stable_sort(formats.begin(), formats.end(),
                     [](const PageLayout* a, const PageLayout* b) {
                         // The comparison must stay strict: std::stable_sort needs false for equal
                         // widths, and "<=" would break the order it relies on.
                         return a->GetOuterWidth() < b->GetOuterWidth();
                     });
    return formats;
}

} // namespace

wxString NewCalendarDialog::FormatLabel(const PageLayout& layout, const PriceModel* prices,
                                        bool* available)
{
    *available = false;
    // Set to false above first, so that each failed step below can simply fall through to the
    // "nicht verfügbar" label.
    const Cover* cover = layout.GetDefaultCover();
    if (prices != nullptr && cover != nullptr) {
        const PageCountTable& table = prices->GetPageCountTable(layout, *cover, 1);
        // Calling front() on an empty table would be undefined, so a format without page counts
        // ends here as not available.
        if (!table.GetCounts().empty()) {
            std::unique_ptr<PriceResult> price =
                prices->GetPrice(layout, *cover, table.GetCounts().front(), 1, nullptr);
            // A negative amount counts as no price, while zero is a valid one: 0 enables the
            // button with its formatted price, -1 leaves it disabled.
            if (price && price->price.amount >= 0) {
                *available = true;
                return layout.GetDisplayName() + L"\n" + price->price.Format();
            }
        }
    }
    return L"(nicht verfügbar)";
}

NewCalendarDialog::NewCalendarDialog(ProductSettings* settings, GuiStyle* style,
                                     MainDialog* host, const wxString& headline)
    : MainDialogPlugin(style, host), settings_(settings)
{
    ControlDecorator* group = style->CreateGroupDecorator(this);
    group->SetLabel(L"1. Wählen Sie das Format");
    auto* panel = new CustomPanel(style, group, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");

    auto* formats = new FlowSizer(8, 8, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
    const PriceModel* prices = GetApplication()->GetPriceModel();
    // Three formats get the ids 6002, 6003 and 6004. The numbering must have no gap, because the
    // loops in GetSelectedFormatName and OnButton stop at the first id without a button.
    int id = kFirstFormatId;
    for (const PageLayout* layout : CalendarFormats()) {
        const wxBitmap& picture = ResourceStore::GetBitmap(L"calendar-" + layout->GetName());
        auto* button = new LargeCustomButton(style, panel, id++, wxString(), picture, picture);
        // Client data is an untyped, non-const pointer, hence the cast; GetSelectedFormatName
        // casts it back to PageLayout, so nothing else may be stored here.
        button->SetClientData(const_cast<PageLayout*>(layout));
        bool available = false;
        const wxString label = FormatLabel(*layout, prices, &available);
        // A disabled button sends no click, so OnButton cannot make a format without a price the
        // active one.
        button->Enable(available);
        auto* cell = new wxBoxSizer(wxVERTICAL);
        cell->Add(button);
        cell->Add(new wxStaticText(panel, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                   L"staticText"));
        formats->Add(cell, 1, wxEXPAND);
    }

    yearBox_ = CreateYearBox(panel);
    monthBox_ = CreateMonthBox(panel);
    auto* dates = new wxBoxSizer(wxHORIZONTAL);
    dates->Add(new wxStaticText(panel, wxID_ANY, L"Jahr:"), 0, wxEXPAND);
    dates->AddSpacer(8);
    dates->Add(yearBox_);
    dates->AddSpacer(20);
    dates->Add(new wxStaticText(panel, wxID_ANY, L"Startmonat:"), 0, wxEXPAND);
    dates->AddSpacer(8);
    dates->Add(monthBox_);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(formats, 1, wxEXPAND);
    column->AddSpacer(8);
    column->Add(dates, 0, wxEXPAND);
    panel->SetSizer(column);
    group->SetContent(panel);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(group, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, headline, body, WizardPageFrame::CancelNext());
}

wxString NewCalendarDialog::GetSelectedFormatName()
{
    // Emptied first, so that a format found by an earlier call does not survive when no button is
    // active now. The member is kept as well as returned, because OnNext reads it afterwards.
    selectedFormat_.clear();
    for (int id = kFirstFormatId;; ++id) {
        auto* button = dynamic_cast<LargeCustomButton*>(FindWindow(id));
        if (button == nullptr)
            break;
        if (button->IsActive())
            selectedFormat_ = static_cast<PageLayout*>(button->GetClientData())->GetName();
    }
    return selectedFormat_;
}

void NewCalendarDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_CANCEL:
        Navigate(0);
        return;
    case wxID_OK:
        Navigate(1);
        return;
    default:
        break;
    }
    for (int id = kFirstFormatId;; ++id) {
        auto* button = dynamic_cast<LargeCustomButton*>(FindWindow(id));
        if (button == nullptr)
            break;
        // Touches only buttons whose state changes. With 6002 active, a click on 6003 switches
        // 6002 off and 6003 on and leaves 6004 alone; a second click on 6003 changes nothing, so a
        // choice can be moved but not taken back.
        if (button->IsActive() != (id == event.GetId())) {
            button->SetActive(id == event.GetId());
            button->Refresh();
        }
    }
}

bool NewCalendarDialog::OnNext()
{
    auto refuse = [this](const wchar_t* text) {
        ShowMessageBox(text, wxString(), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    const wxString year = GetChosenYear(*yearBox_);
    // This call also refreshes selectedFormat_, which is copied into the record below, so it has
    // to come first. A missing format is reported before a missing year.
    if (GetSelectedFormatName().empty())
        return refuse(kNoCalendarChosen);
    if (year.empty())
        return refuse(L"Bitte wählen Sie ein Jahr aus.");
    settings_->layoutName = selectedFormat_;
    settings_->variantName = kVariantName;
    settings_->coverName = kCoverName;
    settings_->pageCount = 12;
    if (settings_->CreateBook() == nullptr)
        return refuse(kNoCalendarChosen);
    // The date lives on the book's root, so it can be stored only after CreateBook has succeeded.
    StoreCalendarDate(*settings_->book->GetRoot(), year, *monthBox_);
    return true;
}
