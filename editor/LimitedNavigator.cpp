/*
 * Shows the buttons that suit the current document and turns a click into a jump to a view. The
 * constructor builds all four buttons once; UpdateControls asks the work mode for a layout number,
 * and ApplyLayout then hides or shows sizer items and sets the view numbers that the click
 * handlers pass to GoToView.
 */
#include "editor/LimitedNavigator.h"

#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "controls/CustomButton1.h"
#include "controls/GuiStyle.h"
#include "editor/BookView.h"
#include "document/BookDocument.h"

#include <wx/sizer.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(LimitedNavigator, PageNavigator)
    EVT_BUTTON(PageNavigator::kButton1Id, LimitedNavigator::OnOutsideButton)
    EVT_BUTTON(PageNavigator::kButton2Id, LimitedNavigator::OnFrontButton)
    EVT_BUTTON(PageNavigator::kButton3Id, LimitedNavigator::OnBackButton)
    EVT_BUTTON(PageNavigator::kButton4Id, LimitedNavigator::OnInsideButton)
wxEND_EVENT_TABLE()

namespace {

// Sizer items 1 to 7: the four buttons at the odd places, the small spacers
// between them at the even ones.
constexpr size_t kFirstButtonItem = 1;
constexpr size_t kLastButtonItem = 7;

} // namespace

LimitedNavigator::LimitedNavigator(GuiStyle* style, wxWindow* parent, int id,
                                   const wxPoint& pos, const wxSize& size, const wxString& name)
    : PageNavigator(style, parent, id, pos, size, name), sizer_(new wxBoxSizer(wxHORIZONTAL))
{
    // The order of the Add calls below fixes the item numbers that ApplyLayout uses: outside 1,
    // front 3, back 5, inside 7. An item added or moved here changes the masks there.
    SetBackgroundColour(style->GetRightBackgroundColour());
    auto addButton = [&](int buttonId, const char* tooltip, const char* image) {
        // The tooltips hold non-ASCII letters, hence the explicit UTF-8 conversion.
        sizer_->Add(style->CreateBitmapButton(this, buttonId, wxString::FromUTF8(tooltip), image,
                                              wxString(), wxString()),
                    0, wxALIGN_CENTER_VERTICAL);
    };
    sizer_->AddSpacer(16);
    addButton(kButton1Id, "zur Außenseite", "button-tocover");
    sizer_->AddSpacer(4);
    addButton(kButton2Id, "zur Vorderseite", "button-tofront");
    sizer_->AddSpacer(4);
    addButton(kButton3Id, "zur Rückseite", "button-toback");
    sizer_->AddSpacer(4);
    addButton(kButton4Id, "zur Innenseite", "button-tocontent");
    sizer_->AddSpacer(16);
    // The window owns the sizer from here on; sizer_ only refers to it.
    SetSizer(sizer_);
}

void LimitedNavigator::UpdateControls()
{
    wxBusyCursor busy;
    BookView* view = GetView();
    if (!view)
        return;
    WorkMode* mode = GetApplication()->GetWorkMode();
    if (!mode)
        return;
    // The cast gives null for a document of another class, and the work mode is asked with that
    // null.
    const int layout =
        mode->GetNavigatorLayout(wxDynamicCast(view->GetDocument(), BookDocument));
    if (layout != lastLayout_)
        ApplyLayout(layout);
}

void LimitedNavigator::ApplyLayout(int layout)
{
    // Bit n set: sizer item n shows. Items 0 and 8, the outer spacers, stay.
    unsigned shown = 0;
    // View numbers a layout does not set keep their old values, which does no harm as their
    // buttons are hidden.
    switch (layout) {
    case 2:
        // Outside and inside, with the one spacer 4 between them.
        shown = 1u << 1 | 1u << 4 | 1u << 7;
        outsideView_ = 0;
        insideView_ = 1;
        break;
    case 3:
        shown = 1u << 3 | 1u << 4 | 1u << 5;
        frontView_ = 0;
        backView_ = 1;
        break;
    case 4:
        // Front, back and inside with the spacers 4 and 6; only the outside button and its spacer
        // go.
        shown = 1u << 3 | 1u << 4 | 1u << 5 | 1u << 6 | 1u << 7;
        frontView_ = 0;
        backView_ = 1;
        insideView_ = 2;
        break;
    default:
        // No button at all, just a spacer.
        shown = 1u << 2;
        break;
    }
    for (size_t item = kFirstButtonItem; item <= kLastButtonItem; ++item)
        sizer_->Show(item, (shown >> item & 1u) != 0);
    lastLayout_ = layout;
    // Showing or hiding sizer items does not move the others; this closes the gaps.
    Layout();
}

void LimitedNavigator::OnOutsideButton(wxCommandEvent&)
{
    GoToView(outsideView_);
}

void LimitedNavigator::OnFrontButton(wxCommandEvent&)
{
    GoToView(frontView_);
}

void LimitedNavigator::OnBackButton(wxCommandEvent&)
{
    GoToView(backView_);
}

void LimitedNavigator::OnInsideButton(wxCommandEvent&)
{
    GoToView(insideView_);
}
