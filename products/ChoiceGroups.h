// The three-group choice layout of the flipchart and card pages: three
// titled groups side by side, each a vertically scrolling list of picture
// buttons stretched to its width, and the quantity group's slots filled
// with the priced copy counts of a format and cover.
//
// Use: construct on the page, add the buttons with AddButton, call Finish
// once; the page puts GetRow into its sizer. The buttons' clicks reach the
// page as button events. GUI thread only.
#pragma once

#include <wx/object.h>
#include <wx/sizer.h>
#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

class Cover;
class GuiStyle;
class LargeCustomButton;
class PageLayout;
class ProductSettings;
class wxScrolledWindow;
class wxWindow;

class ChoiceGroups {
public:
    // At most this many quantities are offered at a time.
    static constexpr unsigned kQuantitySlots = 30;

    ChoiceGroups(GuiStyle* style, wxWindow* page, const std::array<wxString, 3>& titles);

    // A button at the end of the group's list (0, 1 or 2); `pictureKey`
    // names its pictures "button-" + key and "button-act-" + key, none when
    // empty.
    LargeCustomButton* AddButton(unsigned group, const wxString& label,
                                 const wxString& pictureKey, void* clientData);
    // Another window at the end of the group's list, at its natural size
    // with no gap after it; made with GetList as parent.
    void AddWindow(unsigned group, wxWindow* window);
    wxScrolledWindow* GetList(unsigned group) const { return lists_[group]; }
    // The quantity slots in group 3, hidden, labelled "42" until filled.
    void AddQuantitySlots();
    // Gives the lists their arrangements and scroll areas.
    void Finish();
    // Fits the group's scroll area to its shown buttons again.
    void Refit(unsigned group);

    // Shows one slot per priced copy count of the format and cover, in
    // ascending order, "%u Stück (%s)", priced at the page count the made
    // book has; unpriced counts and the per-copy entry (0) use no slot. No
    // price model: nothing.
    void FillQuantities(const PageLayout& layout, const Cover& cover);

    // The groups side by side with equal widths.
    wxSizer* GetRow() const { return row_; }
    const std::vector<LargeCustomButton*>& GetButtons(unsigned group) const
    {
        return buttons_[group];
    }
    // Whether `button` is one of the group's buttons.
    bool Holds(unsigned group, const wxObject* button) const;
    // Makes `chosen` the one active button of its group (none when null).
    void Choose(unsigned group, LargeCustomButton* chosen);
    // The client data of the group's active button; null when none.
    void* GetChosen(unsigned group) const;
    // No quantity chosen, none shown.
    void ClearQuantities();
    // The chosen copy count; 0 while none is chosen.
    unsigned GetChosenQuantity() const;

    // "Weiter >" of the pages: with a quantity chosen, the record's book of
    // that format and cover (default variant, only the product's own pages)
    // with the quantity as its copy count. Otherwise, or when no book
    // results, "Bitte wählen Sie eine Auflage aus." on `page` and false.
    bool CreateBook(wxWindow* page, ProductSettings& settings, const wxString& layout,
                    const wxString& cover) const;

private:
    GuiStyle* style_;
    wxBoxSizer* row_ = nullptr;
    std::array<wxScrolledWindow*, 3> lists_{};
    std::array<wxBoxSizer*, 3> arrangements_{};
    std::array<std::vector<LargeCustomButton*>, 3> buttons_;
};
