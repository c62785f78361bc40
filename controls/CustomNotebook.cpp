/*
 * Keeps a record of window, label and tab for each page and shows one page at a time beneath the
 * tab row. A tab click arrives in OnButton, which finds the tab's index and calls SetSelection;
 * AddPage takes the same path for a page to be shown at once. Without a parent no sizers are made,
 * and a null mainSizer_ is what AddPage, ShowTabs and SetLabel test before they touch the row.
 */
#include "controls/CustomNotebook.h"

#include "controls/CustomButton3.h"
#include "controls/FlowSizer.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

wxIMPLEMENT_CLASS(CustomNotebook, CustomPanel);

wxBEGIN_EVENT_TABLE(CustomNotebook, CustomPanel)
    EVT_BUTTON(wxID_ANY, CustomNotebook::OnButton)
wxEND_EVENT_TABLE()

namespace {

constexpr int kTitleGap = 8;

} // namespace

CustomNotebook::CustomNotebook(GuiStyle* skin, wxWindow* parent, int id, int tabLayout,
                               const wxPoint& pos, const wxSize& size, const wxString& name)
    : CustomPanel(skin, parent, id, pos, size, name)
    , tabLayout_(tabLayout)
{
    if (!parent)
        return;
    if (tabLayout_ == 1)
        tabSizer_ = new wxBoxSizer(wxHORIZONTAL);
    else
        tabSizer_ = new FlowSizer(0, 0, 0);
    mainSizer_ = new wxBoxSizer(wxVERTICAL);
    mainSizer_->Add(tabSizer_, 0, wxEXPAND);
    SetSizer(mainSizer_);
}

CustomNotebook::~CustomNotebook()
{
    // The pages go before the panel and its tabs, so that no page outlives
    // its record.
    for (NotebookPage& page : pages_) {
        if (mainSizer_)
            mainSizer_->Detach(page.window);
        // Deleting a page also takes it off the panel's child list, so the base destructor, which
        // deletes the remaining children, does not meet it again.
        delete page.window;
    }
    pages_.clear();
}

wxWindow* CustomNotebook::GetPage(int n) const
{
    return n >= 0 && n < GetPageCount() ? pages_[size_t(n)].window : nullptr;
}

CustomButton3* CustomNotebook::GetTab(int n) const
{
    return n >= 0 && n < GetPageCount() ? pages_[size_t(n)].tab : nullptr;
}

bool CustomNotebook::AddPage(wxWindow* page, const wxString& label, bool select)
{
    if (!page || !mainSizer_)
        return false;
    auto* tab = new CustomButton3(style_, this, wxID_ANY, label, wxNullBitmap, wxNullBitmap);
    pages_.push_back({page, label, tab});
    tabSizer_->Add(tab, 1);
    tabSizer_->AddSpacer(1);
    tab->Show(tabsShown_);

    mainSizer_->Add(page, 1, wxEXPAND);
    page->Hide();

    // While nothing is selected the page goes on to SetSelection whatever `select` says. A veto
    // there leaves the new page hidden, yet AddPage still answers true.
    if (!select && selection_ >= 0)
        return true;
    SetSelection(GetPageCount() - 1);
    return true;
}

int CustomNotebook::SetSelection(int n)
{
    const int old = selection_;
    if (n < 0 || n >= GetPageCount())
        return old;

    bool vetoed = false;
    SendPageEvent(wxEVT_NOTEBOOK_PAGE_CHANGING, n, old, &vetoed);
    if (vetoed)
        return old;
    for (int i = 0; i < GetPageCount(); ++i)
        pages_[size_t(i)].tab->SetActive(i == n);
    if (old >= 0 && old != n)
        pages_[size_t(old)].window->Hide();
    pages_[size_t(n)].window->Show();
    mainSizer_->Layout();
    // Set between the two events: a CHANGING handler still reads the old page from GetSelection, a
    // CHANGED handler the new one.
    selection_ = n;
    SendPageEvent(wxEVT_NOTEBOOK_PAGE_CHANGED, n, old, nullptr);
    return old;
}

void CustomNotebook::SendPageEvent(wxEventType type, int selection, int oldSelection,
                                   bool* vetoed)
{
    wxBookCtrlEvent event(type, GetId(), selection, oldSelection);
    event.SetEventObject(this);
    const bool processed = GetEventHandler()->ProcessEvent(event);
    // A veto counts only if the event was also processed: a handler that calls Veto and then Skip,
    // with no later handler taking the event, does not stop the change.
    if (vetoed)
        *vetoed = processed && !event.IsAllowed();
}

void CustomNotebook::ShowTabs(bool show)
{
    tabsShown_ = show;
    if (!mainSizer_)
        return;
    mainSizer_->Show(tabSizer_, show, true);
    mainSizer_->Layout();
}

void CustomNotebook::ShowTab(int n, bool show)
{
    if (!tabsShown_ || n < 0 || n >= GetPageCount())
        return;
    // Each tab is followed by its spacer, so among the tabs added before the title, tab 3 is item
    // 6.
    tabSizer_->Show(size_t(2 * n), show);
    tabSizer_->Layout();
}

void CustomNotebook::SetLabel(const wxString& label)
{
    CustomPanel::SetLabel(label);
    if (!mainSizer_)
        return;
    if (!title_) {
        title_ = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                  wxS("staticText"));
        wxFont font = GetFont();
        // 10 points become 12; 9 points give 10.8, rounded to 11.
        font.SetPointSize(int(std::lround(font.GetPointSize() * 12 / 10.0)));
        font.SetWeight(wxFONTWEIGHT_BOLD);
        title_->SetFont(font);
        tabSizer_->AddSpacer(kTitleGap);
        tabSizer_->Add(title_, 0, 0);
        tabSizer_->Show(title_, tabsShown_);
        // The spacer before it follows the row as well.
        tabSizer_->Show(tabSizer_->GetItemCount() - 2, tabsShown_);
    }
    title_->SetLabel(label);
    tabSizer_->Layout();
}

void CustomNotebook::OnButton(wxCommandEvent& event)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (event.GetEventObject() == pages_[size_t(i)].tab) {
            SetSelection(i);
            break;
        }
    }
    // Not skipped: no button event leaves the notebook.
}
