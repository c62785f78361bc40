/*
 * Builds the choice controls on a page's background panel and carries counts between list rows and
 * callers. FillCountList packs each count into its row's client data and GetSelectedCount unpacks
 * it, so the two must keep the same encoding. The Find functions resolve the names stored in the
 * settings on each call instead of keeping pointers.
 */
#include "products/PictureChoices.h"

#include "app/shell/Application.h"
#include "controls/BitmapPanel.h"
#include "controls/GuiStyle.h"
#include "controls/ItemChooser.h"
#include "model/BookFactory.h"
#include "products/PicturePageForm.h"
#include "products/ProductSettings.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

#include <wx/listbox.h>

#include <cstdint>

ItemChooser* AddPictureChooser(GuiStyle* style, BitmapPanel* background)
{
    ItemChooser* chooser = style->CreateItemChooser(background, kPictureChoiceId);
    chooser->SetSize(wxRect(kPictureControlPosition, chooser->GetBestSize()));
    return chooser;
}

wxListBox* AddPictureList(BitmapPanel* background)
{
    return new wxListBox(background, kPictureChoiceId, kPictureControlPosition, kPictureListSize,
                         0, nullptr, 0, wxDefaultValidator, "listBox");
}

void FillCountList(wxListBox* list, const std::vector<CountRow>& rows, unsigned preselect)
{
    list->Clear();
    int selection = wxNOT_FOUND;
    for (const CountRow& row : rows) {
        const int index =
            list->Append(row.text, reinterpret_cast<void*>(static_cast<uintptr_t>(row.count)));
        // The first match wins among equal counts. Rows of 10, 20 and 30 with preselect 20 give
        // index 1; with 25 none matches and row 0 is taken below.
        if (row.count == preselect && selection == wxNOT_FOUND)
            selection = index;
    }
    if (selection == wxNOT_FOUND && !rows.empty())
        selection = 0;
    if (selection != wxNOT_FOUND)
        list->SetSelection(selection);
}

bool GetSelectedCount(const wxListBox* list, unsigned& count)
{
    const int selection = list->GetSelection();
    // The output argument is left untouched here, so a caller must check the result before using
    // it.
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
    const PageLayout* layout = FindChosenLayout(settings);
    return layout != nullptr ? layout->FindCover(settings.coverName) : nullptr;
}
