/*
 * Lets the user pair a canvas format with a frame and moves on only with a pair that has a price.
 * Choosing a format refills the frame list with that format's covers; choosing a frame asks for
 * the price and shows it. The two key strings are the state between the handlers and OnNext, which
 * looks at them and not at the lists. Each handler therefore clears the keys it governs before it
 * tries to set them again.
 */
#include "products/NewCanvasDialog.h"

#include "shell/Application.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/GuiStyle.h"
#include "controls/OverlayPanel.h"
#include "foundation/MessageBox.h"
#include "model/BookFactory.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceModel.h"

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

namespace {

const wchar_t kCanvasVariant[] = L"Standard";
// Where the format's picture is centred on the preview.
const wxPoint kOverlayCentre(262, 200);

// Read-only, so the user can pick entries but not type text, and a selection belongs to an
// appended entry with its client data. The parent window owns the list.
wxComboBox* MakeReadonlyList(wxWindow* parent, int id)
{
    return new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                          nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
}

wxStaticText* MakeText(wxWindow* parent, int id, const wxString& text)
{
    return new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

// The cast from the untyped client data is unchecked: T must be the type whose pointers were
// appended, PageLayout for the format list and Cover for the frame list.
template <typename T>
const T* SelectedData(const wxComboBox* list)
{
    const int selection = list->GetSelection();
    // wxNOT_FOUND is -1; cast to unsigned below it would become a huge index, so the empty
    // selection has to leave here.
    if (selection == wxNOT_FOUND)
        return nullptr;
    return static_cast<const T*>(list->GetClientData(static_cast<unsigned>(selection)));
}

} // namespace

wxBEGIN_EVENT_TABLE(NewCanvasDialog, MainDialogPlugin)
    EVT_BUTTON(wxID_ANY, NewCanvasDialog::OnButton)
    EVT_COMBOBOX(kFormatListId, NewCanvasDialog::OnFormatSelected)
    EVT_COMBOBOX(kFrameListId, NewCanvasDialog::OnFrameSelected)
wxEND_EVENT_TABLE()

NewCanvasDialog::NewCanvasDialog(ProductSettings* settings, GuiStyle* style, MainDialog* host,
                                 const wxString& headline)
    : MainDialogPlugin(style, host), settings_(settings)
{
    ControlDecorator* group = style->CreateGroupDecorator(this);
    group->SetLabel(L"1. Wählen Sie das Format");
    auto* content = new CustomPanel(style, group, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    "CustomPanel");

    preview_ = new OverlayPanel(style, content, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                "BitmapPanel");
    preview_->sizeMode = BitmapPanel::kSizeExact;
    preview_->SetBitmap(ResourceStore::GetBitmap("canvas-bg"));

    formatList_ = MakeReadonlyList(content, kFormatListId);
    frameList_ = MakeReadonlyList(content, kFrameListId);
    priceText_ = MakeText(content, kPriceTextId, " ");

    auto* controls = new wxBoxSizer(wxVERTICAL);
    controls->Add(MakeText(content, wxID_ANY, "Format:"), 0, wxEXPAND);
    controls->AddSpacer(8);
    controls->Add(formatList_);
    controls->AddSpacer(20);
    controls->Add(MakeText(content, wxID_ANY, L"Rahmenstärke:"), 0, wxEXPAND);
    controls->AddSpacer(8);
    controls->Add(frameList_);
    controls->AddSpacer(20);
    controls->Add(priceText_, 0, wxEXPAND);
    controls->AddStretchSpacer();
    // Each entry carries a pointer to the factory's own layout, which the handlers read back
    // through SelectedData. The frame list stays empty until a format is chosen.
    for (const PageLayout* layout : SortedCanvasFormats())
        formatList_->Append(layout->GetDisplayName(), const_cast<PageLayout*>(layout));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(preview_);
    row->AddSpacer(20);
    row->Add(controls, 1, wxEXPAND);
    content->SetSizer(row);
    group->SetContent(content);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(group, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, headline, body, WizardPageFrame::CancelNext());
}

std::vector<const PageLayout*> NewCanvasDialog::SortedCanvasFormats()
{
    // Holds pointers to the factory's layouts, not copies; without a factory the result is empty.
    std::vector<const PageLayout*> formats;
    if (const BookFactory* factory = GetApplication()->GetBookFactory()) {
        for (const PageLayout& layout : factory->GetLayouts()) {
            if (layout.GetType() == kProductCanvas)
                formats.push_back(&layout);
        }
    }
    // Compared as a pair: a key folding both sizes into one number would
    // overflow for wide formats and misorder tall ones.
    std::stable_sort(formats.begin(), formats.end(),
                     [](const PageLayout* a, const PageLayout* b) {
                         // Width decides first and height only breaks ties: 20 x 90 comes before
                         // 30 x 10, and 30 x 10 before 30 x 40.
                         return std::make_pair(a->GetOuterWidth(), a->GetOuterHeight())
                                < std::make_pair(b->GetOuterWidth(), b->GetOuterHeight());
                     });
    return formats;
}

bool NewCanvasDialog::OnNext()
{
    // A frame key exists only once a price was found, so two filled keys mean a priced pair. If
    // CreateBook still returns null, control falls through to the same message as for an
    // incomplete choice.
    if (!formatKey_.empty() && !frameKey_.empty()) {
        settings_->layoutName = formatKey_;
        settings_->variantName = kCanvasVariant;
        settings_->coverName = frameKey_;
        // Written although the page offers no page count, so that a count already in the record
        // does not carry over into the canvas.
        settings_->pageCount = 0;
        if (settings_->CreateBook() != nullptr)
            return true;
    }
    ShowMessageBox(L"Bitte wählen Sie ein Format und eine Rahmenstärke aus.",
                   wxString(), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void NewCanvasDialog::OnButton(wxCommandEvent& event)
{
    if (event.GetId() == wxID_CANCEL)
        Navigate(0);
    else if (event.GetId() == wxID_OK)
        Navigate(1);
}

void NewCanvasDialog::OnFormatSelected(wxCommandEvent&)
{
    // Price and both keys go before the new selection is read, because a frame belongs to one
    // format. After format A with a priced frame, a switch to B leaves the frame key empty, and
    // OnNext refuses until a frame of B is priced.
    priceText_->SetLabel(" ");
    formatKey_.clear();
    frameKey_.clear();
    const PageLayout* layout = SelectedData<PageLayout>(formatList_);
    frameList_->Clear();
    if (layout == nullptr)
        return;
    formatKey_ = layout->GetName();
    // The entries point at the layout's own covers; the loop variable must stay a reference, or
    // the stored addresses would dangle.
    for (const Cover& cover : layout->GetCovers())
        frameList_->Append(cover.GetDisplayName(), const_cast<Cover*>(&cover));
    // The picture is looked up by the format's name: a format "A" needs the resource "canvas-A".
    preview_->SetOverlay(ResourceStore::GetBitmap("canvas-" + formatKey_), kOverlayCentre);
}

void NewCanvasDialog::OnFrameSelected(wxCommandEvent&)
{
    // Starts from "not available" with no frame key; the early return below and a negative price
    // simply leave it that way.
    priceText_->SetLabel(L"Nicht verfügbar");
    frameKey_.clear();
    const PageLayout* layout = SelectedData<PageLayout>(formatList_);
    const Cover* cover = SelectedData<Cover>(frameList_);
    const PriceModel* model = GetApplication()->GetPriceModel();
    if (model == nullptr || layout == nullptr || cover == nullptr)
        return;
    // Asks for a page count of 1 and one copy.
    const std::unique_ptr<PriceResult> price = model->GetPrice(*layout, *cover, 1, 1, nullptr);
    // Zero is a valid price, a negative amount means there is none. Only this branch sets the
    // frame key, which is what keeps unpriced frames from being ordered.
    if (price->price.amount >= 0) {
        priceText_->SetLabel(price->price.Format());
        frameKey_ = cover->GetName();
    }
}
