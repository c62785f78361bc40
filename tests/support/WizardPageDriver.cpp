/*
 * Makes the choices on the wizard's pages that a user would make, by setting controls and sending
 * them the matching command events. Each step looks up its control, returns false with a reason in
 * failure_ when it is missing or offers too little, and otherwise runs the page's handlers before
 * it returns. Steps made of several choices stop at the first that fails. What a page queues in
 * answer to a click is worked off between dependent choices, because it decides what is shown
 * next. ChooseFirstOffers fills in a page by its type, and GoOn leaves it.
 */
#include "tests/support/WizardPageDriver.h"

#include "shell/MainDialogPlugin.h"
#include "controls/CustomButton.h"
#include "controls/ItemChooser.h"
#include "controls/LargeCustomButton.h"
#include "products/CalendarDataDialog.h"
#include "products/LayoutSelectDialog.h"
#include "products/NewBookDialog.h"
#include "products/NewCalendarDialog.h"
#include "products/NewCanvasDialog.h"
#include "products/NewFlipchartDialog.h"
#include "products/NewPostcardDialog.h"
#include "products/PageCountList.h"
#include "products/TemplateSelectDialog.h"
#include "resources/PageLayout.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/listbox.h>

// The pages that offer a list first number it alike.
static_assert(TemplateSelectDialog::kListId == WizardPageDriver::kFirstListId);
static_assert(NewCanvasDialog::kFormatListId == WizardPageDriver::kFirstListId);
static_assert(LayoutSelectDialog::kLayoutChooserId == WizardPageDriver::kFirstListId);

namespace {

// The page's own queued clicks (a kind showing its sizes, a way showing
// its page counts) are done before the next choice.
void LetThePageCatchUp()
{
    // Handles what is queued now; it does not wait for timers or later input.
    wxTheApp->ProcessPendingEvents();
}

} // namespace

// Returns false so that a step can fail in one statement. A later success leaves the text
// standing.
bool WizardPageDriver::Fail(const wxString& why)
{
    failure_ = why;
    return false;
}

// The handlers run before this returns. Without a source the page itself gets the event, still
// under the given id.
void WizardPageDriver::Click(wxWindow* page, wxWindow* source, int id)
{
    wxWindow* target = source != nullptr ? source : page;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(target);
    target->ProcessWindowEvent(click);
}

bool WizardPageDriver::PressNext(wxWindow* page)
{
    wxWindow* next = page->FindWindow(wxID_OK);
    if (next == nullptr)
        return Fail("the page has no \"Weiter >\"");
    Click(page, next, wxID_OK);
    return true;
}

bool WizardPageDriver::ChooseItem(wxWindow* page, int id, int index)
{
    auto* box = dynamic_cast<wxComboBox*>(page->FindWindow(id));
    if (box == nullptr || index >= int(box->GetCount()))
        return Fail(wxString::Format("the page has no entry %d in its list #%d", index, id));
    // Selecting from code sends no event, so the one a user's choice would cause is made by hand.
    box->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, id);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
    return true;
}

bool WizardPageDriver::ChooseSlot(wxWindow* page, int index)
{
    auto* chooser = dynamic_cast<ItemChooser*>(page->FindWindow(kFirstListId));
    if (chooser == nullptr || index >= chooser->GetItemCount())
        return Fail(wxString::Format("the page's chooser has no slot %d", index));
    // Set on the chooser as well as in the event, so a handler finds the same index in either.
    chooser->selection = index;
    wxCommandEvent click(wxEVT_BUTTON, kFirstListId);
    click.SetEventObject(chooser);
    click.SetInt(index);
    chooser->ProcessWindowEvent(click);
    return true;
}

bool WizardPageDriver::ChooseRow(wxWindow* page, int index)
{
    auto* list = dynamic_cast<wxListBox*>(page->FindWindow(kFirstListId));
    if (list == nullptr || index >= int(list->GetCount()))
        return Fail(wxString::Format("the page's list has no row %d", index));
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, kFirstListId);
    event.SetEventObject(list);
    event.SetInt(index);
    list->ProcessWindowEvent(event);
    return true;
}

int WizardPageDriver::OfferedEntries(wxWindow* page)
{
    // The first list has the same id on all these pages, so its type alone tells how to count. 0
    // stands for an empty list as well as for no list.
    wxWindow* control = page->FindWindow(kFirstListId);
    if (auto* chooser = dynamic_cast<ItemChooser*>(control))
        return chooser->GetItemCount();
    if (auto* list = dynamic_cast<wxListBox*>(control))
        return int(list->GetCount());
    return 0;
}

bool WizardPageDriver::ClickFirstShown(wxWindow* page,
                                       const std::vector<LargeCustomButton*>& buttons)
{
    for (LargeCustomButton* button : buttons) {
        if (button->IsShown()) {
            Click(page, button, button->GetId());
            // The click may show or hide choices in the next group, which callers search right
            // after this.
            LetThePageCatchUp();
            return true;
        }
    }
    return Fail("a group of the page shows no choice");
}

// The first button whose label begins with the text, hidden ones included; a caller that needs a
// visible one must check that itself.
CustomButton* WizardPageDriver::Labelled(const CustomButtonList& buttons, const wxString& start)
{
    for (CustomButton* button : buttons) {
        if (button->GetLabel().StartsWith(start))
            return button;
    }
    return nullptr;
}

// The order matters: the binding decides which sizes are shown, and the way whether page counts
// are. "way" is the id of a button on the page, and countIndex, counted from 0, matters for self
// design only.
bool WizardPageDriver::ChooseNewBook(NewBookDialog& page, int way, size_t countIndex,
                                     const wxString& bindingName)
{
    LetThePageCatchUp();
    CustomButton* binding = Labelled(page.GetBindingButtons(), bindingName);
    if (binding == nullptr)
        return Fail("the photo book page offers no binding \"" + bindingName + "\"");
    Click(&page, binding, binding->GetId());
    LetThePageCatchUp();
    CustomButton* size = Labelled(page.GetSizeButtons(), "A4 Hochformat");
    // A button can be in the list and yet be hidden, so finding it is not enough.
    if (size == nullptr || !size->IsShown())
        return Fail("the photo book page offers no A4 book bound \"" + bindingName + "\"");
    Click(&page, size, size->GetId());
    Click(&page, page.FindWindow(way), way);
    LetThePageCatchUp();
    if (way != NewBookDialog::kSelfDesign)
        return true;
    PageCountList* counts = page.GetPageCountList();
    // With countIndex 2 at least three counts must be shown. The index then goes into the list of
    // all buttons, which relies on the shown ones coming first.
    if (counts == nullptr || counts->GetShownCount() <= countIndex)
        return Fail(wxString::Format("self design offers fewer than %zu page counts",
                                     countIndex + 1));
    CustomButton* count = counts->GetButtons()[countIndex];
    Click(&page, count, count->GetId());
    return true;
}

bool WizardPageDriver::ChooseStart(wxWindow* page, int yearBoxId, int monthBoxId, int month)
{
    // Takes the second entry of the year list, so that list needs at least two. The month is an
    // index too: 0 is the first entry.
    return ChooseItem(page, yearBoxId, 1) && ChooseItem(page, monthBoxId, month);
}

bool WizardPageDriver::ChooseCalendar(NewCalendarDialog& page, const wxString& format, int month)
{
    int chosen = 0;
    // The format buttons have consecutive ids, and the first id without a window ends the search.
    for (int id = NewCalendarDialog::kFirstFormatId; page.FindWindow(id); ++id) {
        // Neither cast is checked: every window in this run of ids must be a control whose client
        // data is a PageLayout or null.
        auto* layout = static_cast<PageLayout*>(
            static_cast<wxControl*>(page.FindWindow(id))->GetClientData());
        if (layout && layout->GetName().StartsWith(format)) {
            chosen = id;
            break;
        }
    }
    if (chosen == 0)
        return Fail("the calendar page offers no format \"" + format + "\"");
    Click(&page, page.FindWindow(chosen), chosen);
    return ChooseStart(&page, page.GetYearBox()->GetId(), page.GetMonthBox()->GetId(), month);
}

bool WizardPageDriver::ChooseCalendarDate(CalendarDataDialog& page, int month)
{
    return ChooseStart(&page, page.GetYearBox()->GetId(), page.GetMonthBox()->GetId(), month);
}

bool WizardPageDriver::ChooseCanvas(NewCanvasDialog& page)
{
    return ChooseItem(&page, NewCanvasDialog::kFormatListId, 0) &&
           ChooseItem(&page, NewCanvasDialog::kFrameListId, 0);
}

bool WizardPageDriver::ChooseFlipchart(NewFlipchartDialog& page)
{
    // Chooses in groups 1 and 2 only; group 0 is left as the page has it.
    LetThePageCatchUp();
    return ClickFirstShown(&page, page.GetGroups().GetButtons(1)) &&
           ClickFirstShown(&page, page.GetGroups().GetButtons(2));
}

bool WizardPageDriver::ChooseCard(NewPostcardDialog& page, size_t kind)
{
    LetThePageCatchUp();
    const std::vector<LargeCustomButton*>& kinds = page.GetGroups().GetButtons(0);
    // The index counts hidden kinds too, and a hidden one is a failure, not a reason to take the
    // next.
    if (kind >= kinds.size() || !kinds[kind]->IsShown())
        return Fail(wxString::Format("the card page shows no kind %zu", kind));
    Click(&page, kinds[kind], kinds[kind]->GetId());
    LetThePageCatchUp();
    return ClickFirstShown(&page, page.GetGroups().GetButtons(1)) &&
           ClickFirstShown(&page, page.GetGroups().GetButtons(2));
}

// The type of the page decides which of the offers is used. A page of another type needs no choice
// here and counts as done.
bool WizardPageDriver::ChooseFirstOffers(MainDialogPlugin* page, const Offers& offers)
{
    if (auto* book = dynamic_cast<NewBookDialog*>(page))
        return ChooseNewBook(*book, NewBookDialog::kSelfDesign, 0, offers.binding);
    if (auto* calendar = dynamic_cast<NewCalendarDialog*>(page))
        return ChooseCalendar(*calendar, offers.calendarFormat, 0);
    if (auto* canvas = dynamic_cast<NewCanvasDialog*>(page))
        return ChooseCanvas(*canvas);
    if (auto* flipchart = dynamic_cast<NewFlipchartDialog*>(page))
        return ChooseFlipchart(*flipchart);
    if (auto* card = dynamic_cast<NewPostcardDialog*>(page))
        return ChooseCard(*card, offers.cardKind);
    return true;
}

bool WizardPageDriver::GoOn(MainDialogPlugin* page)
{
    LetThePageCatchUp();
    wxWindow* list = page->FindWindow(kFirstListId);
    // A chooser is left by clicking its first slot, without pressing a button for the next page.
    if (dynamic_cast<ItemChooser*>(list) != nullptr)
        return ChooseSlot(page, 0);
    // A list moves on by its row only when the page has no OK button. With one, the button is
    // pressed and the selection stays as it is; an empty list without one ends in PressNext's
    // failure.
    if (dynamic_cast<wxListBox*>(list) != nullptr && OfferedEntries(page) > 0 &&
        page->FindWindow(wxID_OK) == nullptr)
        return ChooseRow(page, 0);
    return PressNext(page);
}
