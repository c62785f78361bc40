/*
 * Lays out the shared picture page and supplies its choice controls, plus the lookups that fill
 * them. A page first calls BuildPicturePageForm, then adds one chooser or list, whose events it
 * receives under kPictureChoiceId. For lists, FillCountList and GetSelectedCount form a pair:
 * counts travel as integers in the rows' client data.
 */
#include "products/PicturePageForm.h"

#include "shell/Application.h"
#include "shell/MainDialogPlugin.h"
#include "controls/BitmapPanel.h"
#include "controls/CustomButton1.h"
#include "controls/GuiStyle.h"
#include "controls/ItemChooser.h"
#include "foundation/platform/ScrollBars.h"
#include "model/BookFactory.h"
#include "products/ProductSettings.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

#include <cstdint>

namespace {

// These places are fitted to one another: the heading ends at y 250 + 88 = 338, above the choice
// at 371, and a list there ends at 371 + 141 = 512, above the button at 549.
const wxPoint kHeadingPosition(0, 250);
const wxSize kHeadingSize(900, 88);
const wxPoint kImageButtonPosition(47, 549);
const wxSize kImageButtonSize(63, 63);
const wxPoint kChoicePosition(64, 371);
const wxSize kListSize(750, 141);

} // namespace

void BuildPicturePageForm(MainDialogPlugin* page, GuiStyle* style, const wxString& headingImage,
                          int imageButtonId)
{
    auto* background = new BitmapPanel(style, page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       "BitmapPanel");
    background->SetBitmap(ResourceStore::GetBitmap("dialog-bg1"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The background alone follows the page's size. The heading and the button are not added to
    // the sizer, so a layout leaves them at their fixed places.
    sizer->Add(background, 1, wxEXPAND);
    page->SetSizer(sizer);

    auto* heading = new BitmapPanel(style, page, wxID_ANY, kHeadingPosition, kHeadingSize,
                                    "BitmapPanel");
    heading->SetBitmap(ResourceStore::GetBitmap(headingImage));

    const wxBitmap& cancel = ResourceStore::GetBitmap("button-cancel");
    // The id, not the picture, decides whether the button cancels or goes back; the same picture
    // is used for both.
    auto* button = new CustomButton1(style, page, imageButtonId, wxEmptyString, cancel, cancel,
                                     wxNullBitmap);
    button->SetSize(wxRect(kImageButtonPosition, kImageButtonSize));
}

ItemChooser* AddPictureChooser(MainDialogPlugin* page, GuiStyle* style)
{
    ItemChooser* chooser = style->CreateItemChooser(page, kPictureChoiceId);
    // The best size is taken while the chooser is new; entries the page adds later do not resize
    // it here.
    chooser->SetSize(wxRect(kChoicePosition, chooser->GetBestSize()));
    return chooser;
}

wxListBox* AddPictureList(MainDialogPlugin* page)
{
    auto* list = new wxListBox(page, kPictureChoiceId, kChoicePosition, kListSize, 0, nullptr, 0,
                               wxDefaultValidator, "listBox");
    ShowFixedScrollBars(*list);
    return list;
}

void FillCountList(wxListBox* list, const std::vector<CountRow>& rows, unsigned preselect)
{
    list->Clear();
    int selection = wxNOT_FOUND;
    for (const CountRow& row : rows) {
        // Untyped client data is not owned by the list, so Clear drops the rows without deleting
        // anything.
        const int index =
            list->Append(row.text, reinterpret_cast<void*>(static_cast<uintptr_t>(row.count)));
        if (row.count == preselect && selection == wxNOT_FOUND)
            selection = index;
    }
    // An empty list skips this and keeps wxNOT_FOUND, so nothing is selected.
    if (selection == wxNOT_FOUND && !rows.empty())
        selection = 0;
    if (selection != wxNOT_FOUND) {
        list->SetSelection(selection);
        // A preselected row far down a long list may lie outside the visible part.
        list->EnsureVisible(selection);
    }
}

bool GetSelectedCount(const wxListBox* list, unsigned& count)
{
    const int selection = list->GetSelection();
    if (selection == wxNOT_FOUND)
        return false;
    count = static_cast<unsigned>(reinterpret_cast<uintptr_t>(list->GetClientData(selection)));
    return true;
}

const PageLayout* FindChosenLayout(const ProductSettings& settings)
{
    const BookFactory* factory = GetApplication()->GetBookFactory();
    return factory != nullptr ? factory->GetLayouts().Find(settings.layoutName) : nullptr;
}

const Cover* FindChosenCover(const ProductSettings& settings)
{
    // A cover name is looked up only within its layout, so the layout has to be resolved first.
    const PageLayout* layout = FindChosenLayout(settings);
    return layout != nullptr ? layout->FindCover(settings.coverName) : nullptr;
}
