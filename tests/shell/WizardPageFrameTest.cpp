#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "shell/WizardPageFrame.h"
#include "controls/ButtonHelper.h"
#include "controls/InfoPanel.h"

#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFootField = 7001;

// A page whose body is a field, `gap` pixels of nothing and a field at its
// foot, in the frame with or without a headline.
class GapPage : public MainDialogPlugin {
public:
    GapPage(MainDialog* host, int gap, const wxString& headline,
            const WizardPageFrame::Buttons& buttons)
        : MainDialogPlugin(GetApplication()->GetSkin(), host)
    {
        auto* body = new wxBoxSizer(wxVERTICAL);
        body->Add(new wxTextCtrl(this, wxID_ANY, L"oben"), 0, wxEXPAND);
        body->AddSpacer(gap);
        body->Add(new wxTextCtrl(this, kFootField, L"unten"), 0, wxEXPAND);
        if (headline.empty())
            WizardPageFrame::Build(GetStyle(), this, body, buttons);
        else
            headlinePanel = WizardPageFrame::Build(GetStyle(), this, headline, body, buttons);
    }

    InfoPanel* headlinePanel = nullptr;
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

// On a display lower than the page the body scrolls and the headline and
// the buttons stay on the screen; a page that fits keeps the host at its
// usual size. The product wizards' pages (under a headline) and the order
// pages share the frame: the product pages' buttons used to scroll away
// with the body on a short display.
TEST(WizardPageFrameTest, ButtonsStayOnTheDisplayAndTheBodyScrolls)
{
    const struct {
        const char* page;
        const wchar_t* headline;
        WizardPageFrame::Buttons buttons;
    } kFrames[] = {
        {"order page", L"", WizardPageFrame::CancelBackForward()},
        {"product page", L"Wählen Sie das Format", WizardPageFrame::CancelNext()},
    };
    const int screen = wxDisplay(0u).GetClientArea().height;
    for (const auto& frame : kFrames) {
        for (const int gap : {100, screen + 300}) {
            SCOPED_TRACE(std::string(frame.page) + ", gap " + std::to_string(gap));
            auto host = std::make_unique<MainDialog>(false, GetApplication()->GetSkin(), nullptr,
                                                     "Vellora");
            auto* page = new GapPage(host.get(), gap, frame.headline, frame.buttons);
            host->AddPage(page);
            host->Show();
            ASSERT_TRUE(PumpEventsUntil([&] { return host->IsShownOnScreen(); }));
            PumpPendingEvents();

            const wxRect display = wxDisplay(0u).GetClientArea();
            EXPECT_TRUE(display.Contains(host->GetScreenRect()));
            if (gap < screen && MainDialog::kHeight < screen) {
                EXPECT_EQ(host->GetClientSize(), wxSize(MainDialog::kWidth, MainDialog::kHeight));
            }
            // The page itself does not scroll in the host.
            const wxRect view = ShownArea(host->GetPageArea());
            EXPECT_TRUE(view.Contains(page->GetScreenRect()));
            wxWindow* foot = page->FindWindow(kFootField);
            ASSERT_NE(foot, nullptr);
            wxScrolledWindow* body = ScrollerOf(foot);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body, page->GetScrollingPart());
            std::vector<wxWindow*> fixed;
            for (const WizardButton& button : frame.buttons)
                fixed.push_back(SkinnedButton(page, button.id));
            if (*frame.headline) {
                ASSERT_NE(page->headlinePanel, nullptr);
                EXPECT_EQ(page->headlinePanel->GetText(), frame.headline);
                fixed.push_back(page->headlinePanel);
            }
            for (wxWindow* window : fixed) {
                ASSERT_NE(window, nullptr);
                const wxString name = window->GetLabel();
                EXPECT_TRUE(view.Contains(window->GetScreenRect())) << name;
                EXPECT_FALSE(body->GetScreenRect().Intersects(window->GetScreenRect())) << name;
            }
            // Scrolled to its end, the body shows the field at its foot.
            body->Scroll(0, body->GetVirtualSize().y);
            EXPECT_TRUE(PumpEventsUntil([&] {
                const wxRect shown = foot->GetScreenRect();
                return ShownArea(body).Contains(shown) && view.Contains(shown);
            })) << "the foot field at " << foot->GetScreenRect().y
                << ", the body's view ends at " << ShownArea(body).GetBottom();
            host->Hide();
        }
    }
}
