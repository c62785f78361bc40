#include "WizardPageFixture.h"

#include "app/shell/Application.h"
#include "app/shell/MainDialogPlugin.h"
#include "controls/ButtonHelper.h"
#include "order/WizardPageLayout.h"

#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kFootField = 7001;

// An order page whose body is a field, `gap` pixels of nothing and a field
// at its foot.
class GapPage : public MainDialogPlugin {
public:
    GapPage(MainDialog* host, int gap) : MainDialogPlugin(GetApplication()->GetSkin(), host)
    {
        auto* body = new wxBoxSizer(wxVERTICAL);
        body->Add(new wxTextCtrl(this, wxID_ANY, L"oben"), 0, wxEXPAND);
        body->AddSpacer(gap);
        body->Add(new wxTextCtrl(this, kFootField, L"unten"), 0, wxEXPAND);
        LayoutWizardPage(GetStyle(), this, body);
    }
};

// The skinned button with `id` on `page` (not its hidden native stand-in).
wxWindow* SkinnedButton(wxWindow* page, int id)
{
    wxWindow* found = page->FindWindow(id);
    if (auto* helper = dynamic_cast<ButtonHelper*>(found))
        return helper->GetPartner();
    return found;
}

// The scrolled window nearest above `window`.
wxScrolledWindow* ScrollerOf(wxWindow* window)
{
    for (wxWindow* up = window->GetParent(); up; up = up->GetParent()) {
        if (auto* scroller = dynamic_cast<wxScrolledWindow*>(up))
            return scroller;
    }
    return nullptr;
}

wxRect ShownArea(wxWindow* window)
{
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

} // namespace

class WizardPageLayoutTest : public WizardPageFixture {};

// On a display lower than the page the body scrolls and the buttons stay
// on the screen; a page that fits keeps the host at its usual size.
TEST_F(WizardPageLayoutTest, ButtonsStayOnTheDisplayAndTheBodyScrolls)
{
    const int screen = wxDisplay(0u).GetClientArea().height;
    for (const int gap : {100, screen + 300}) {
        SCOPED_TRACE(gap);
        ResetHost();
        MainDialog* host = Host();
        auto* page = new GapPage(host, gap);
        host->AddPage(page);
        host->Show();
        ASSERT_TRUE(PumpEventsUntil([&] { return host->IsShownOnScreen(); }));
        PumpPendingEvents();

        const wxRect display = wxDisplay(0u).GetClientArea();
        EXPECT_TRUE(display.Contains(host->GetScreenRect()));
        if (gap < screen) {
            EXPECT_EQ(host->GetClientSize(), wxSize(MainDialog::kWidth, MainDialog::kHeight));
        }
        // The page itself does not scroll in the host.
        const wxRect view = ShownArea(host->GetPageArea());
        EXPECT_TRUE(view.Contains(page->GetScreenRect()));
        wxWindow* foot = page->FindWindow(kFootField);
        wxScrolledWindow* body = ScrollerOf(foot);
        ASSERT_NE(body, nullptr);
        for (int id : {kWizardCancelButton, kWizardBackButton, kWizardNextButton}) {
            wxWindow* button = SkinnedButton(page, id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_TRUE(view.Contains(button->GetScreenRect())) << id;
            EXPECT_FALSE(body->GetScreenRect().Intersects(button->GetScreenRect())) << id;
        }
        // Scrolled to its end, the body shows the field at its foot.
        body->Scroll(0, body->GetVirtualSize().y);
        EXPECT_TRUE(PumpEventsUntil([&] {
            const wxRect shown = foot->GetScreenRect();
            return ShownArea(body).Contains(shown) && view.Contains(shown);
        })) << "the foot field at " << foot->GetScreenRect().y << ", the body's view ends at "
            << ShownArea(body).GetBottom();
        host->Hide();
    }
}
