/*
 * Keeps a fixed pool of buttons and relabels it for each offer, so refilling creates no windows.
 * The choice has no field of its own: it lives in the buttons' active flags, which ShowRows and
 * Select clear before setting at most one. GetChosenPageCount finds that flag and reads the count
 * from the button's client data.
 */
#include "products/PageCountList.h"

#include "controls/LargeCustomButton.h"

#include <wx/sizer.h>

#include <cstdint>

PageCountList::PageCountList(GuiStyle* style, wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL, "panel"),
      sizer_(new wxBoxSizer(wxVERTICAL))
{
    SetBackgroundColour(parent->GetBackgroundColour());
    for (size_t k = 0; k < kMaxPageCountRows; ++k) {
        // "42" is a placeholder: a button gets its label before it shows.
        auto* button = new LargeCustomButton(style, this, wxID_ANY, "42", wxNullBitmap, wxNullBitmap);
        buttons_.Append(button);
        button->SetClientData(nullptr);
        sizer_->Add(button, 0, wxEXPAND);
        sizer_->AddSpacer(4);
        button->Hide();
    }
    SetSizer(sizer_);
    SetScrollRate(0, 10);
    FitInside();
}

PageCountList::~PageCountList()
{
    buttons_.Clear(); // the buttons are children of this window
}

uint32_t PageCountList::PageCountOf(const CustomButton& button)
{
    // The number itself is stored in the pointer, so nothing is allocated or freed; an unfilled
    // button holds null and reads as 0.
    return uint32_t(reinterpret_cast<uintptr_t>(button.GetClientData()));
}

void PageCountList::ShowRows(const std::vector<PageCountRow>& rows, int activeRow)
{
    size_t k = 0;
    CustomButton* active = nullptr;
    for (CustomButton* button : buttons_) {
        button->SetActive(false);
        if (k < rows.size()) {
            button->SetLabel(rows[k].label);
            button->SetClientData(reinterpret_cast<void*>(uintptr_t(rows[k].pages)));
            button->Show();
            if (int(k) == activeRow) {
                button->SetActive(true);
                active = button;
            }
        } else {
            button->SetClientData(nullptr);
            button->Hide();
        }
        ++k;
    }
    // Layout must run before the rectangle below is read, or the active button could still report
    // its place from the previous offer.
    Refit();
    if (!active)
        return;
    const wxRect rect = active->GetRect();
    const int visible = GetClientSize().y;
    int unitX = 0, unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    int viewX = 0, viewY = 0;
    GetViewStart(&viewX, &viewY);
    // The button's place in the whole list, not in the scrolled view.
    const int top = rect.y + viewY * unitY;
    // Example: a view starting at unit 3 of 10 pixels and a button at y 170, 40 high, give top
    // 200; with 100 visible pixels y is 200 + 20 - 50 = 170, so the list scrolls to unit 17. The
    // 10 must match SetScrollRate in the constructor.
    const int y = std::max(0, top + rect.height / 2 - visible / 2);
    Scroll(0, y / 10);
}

bool PageCountList::Select(const wxObject* source)
{
    CustomButton* chosen = nullptr;
    for (CustomButton* button : buttons_) {
        if (button == source)
            chosen = button;
    }
    // An unknown source returns before any flag is cleared, so the current choice survives.
    if (!chosen)
        return false;
    for (CustomButton* button : buttons_)
        button->SetActive(false);
    chosen->SetActive(true);
    return true;
}

uint32_t PageCountList::GetChosenPageCount() const
{
    for (const CustomButton* button : buttons_) {
        if (button->IsActive())
            return PageCountOf(*button);
    }
    return 0;
}

size_t PageCountList::GetShownCount() const
{
    size_t shown = 0;
    for (const CustomButton* button : buttons_)
        shown += button->IsShown() ? 1 : 0;
    return shown;
}

void PageCountList::Refit()
{
    FitInside();
    sizer_->Layout();
    Layout();
}
