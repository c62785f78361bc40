// The scrolled list of page-count buttons on the photo-book wizard's pages:
// 30 buttons made once and reused, each carrying the page count it offers
// as its client data; at most one is active (the choice).
//
// Use: ShowRows with the offer (it hides the rest and scrolls the default
// into the middle); Select from the page's button handler; GetChosenPageCount.
#pragma once

#include "controls/CustomButtonList.h"
#include "products/PageCountOffer.h"

#include <wx/scrolwin.h>

#include <cstdint>
#include <vector>

class GuiStyle;
class wxBoxSizer;

class PageCountList : public wxScrolledWindow {
public:
    // Scroll bars both ways, named "panel", in the parent's background.
    PageCountList(GuiStyle* style, wxWindow* parent);
    ~PageCountList() override;

    // Every button inactive and hidden, then one shown per row (at most 30);
    // the row `activeRow` (-1: none) becomes active and is scrolled to the
    // middle of the visible part.
    void ShowRows(const std::vector<PageCountRow>& rows, int activeRow = -1);
    // Every button inactive and hidden.
    void HideAll() { ShowRows({}); }
    // When `source` is one of the buttons it becomes the only active one
    // (clicking the active one keeps it); false for any other window.
    bool Select(const wxObject* source);
    // The count of the first active button, 0 when none is active.
    uint32_t GetChosenPageCount() const;

    const CustomButtonList& GetButtons() const { return buttons_; }
    size_t GetShownCount() const;
    static uint32_t PageCountOf(const CustomButton& button);

private:
    void Refit();

    CustomButtonList buttons_;
    wxBoxSizer* sizer_;
};
