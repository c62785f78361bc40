#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "controls/ControlDecorator.h"
#include "foundation/ProgramEvents.h"

#include "tests/support/EventPump.h"
#include "tests/support/ModalGuard.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace {

// A page that counts its hooks; OnNext answers `accept`.
class CountingPage : public MainDialogPlugin {
public:
    CountingPage(MainDialog* host, const wxString& label) : MainDialogPlugin(Skin(), host)
    {
        SetLabel(label);
    }
    static GuiStyle* Skin() { return GetApplication()->GetSkin(); }

    void OnEnter() override { ++entered; }
    bool OnNext() override
    {
        ++asked;
        return accept;
    }

    // A click on a button of this page with `id`, bubbling up as a real one.
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(this);
        ProcessWindowEvent(click);
    }

    int entered = 0;
    int asked = 0;
    bool accept = true;
};

class MainDialogTest : public testing::Test {
protected:
    void MakeHost(int pageCount, bool framed = false)
    {
        host = std::make_unique<MainDialog>(framed, CountingPage::Skin(), nullptr, "Vellora");
        for (int i = 0; i < pageCount; ++i) {
            pages.push_back(new CountingPage(host.get(), wxString::Format("Seite %d", i + 1)));
            host->AddPage(pages.back());
        }
    }

    // Runs the host modally with `steps` done once its run has started.
    int Run(std::function<void()> steps)
    {
        host->CallAfter(std::move(steps));
        return ShowModalGuarded(*host);
    }

    std::unique_ptr<MainDialog> host;
    std::vector<CountingPage*> pages;
};

TEST_F(MainDialogTest, OnePageWizardEndsWithOneOnlyWhenThePageAgrees)
{
    MakeHost(1);
    CountingPage* page = pages[0];
    EXPECT_EQ(page->entered, 1);
    const int code = Run([&] {
        page->Click(wxID_BACKWARD); // the first page: nothing happens
        page->accept = false;
        page->Click(wxID_FORWARD);  // refused: the page stays
        EXPECT_TRUE(host->IsModal());
        EXPECT_EQ(host->GetCurrentIndex(), 0);
        page->accept = true;
        page->Click(wxID_OK);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(page->asked, 2);
    EXPECT_EQ(page->entered, 1);
}

TEST_F(MainDialogTest, CancellingNeverAsksThePage)
{
    struct Case {
        const char* name;
        std::function<void(MainDialog&, CountingPage&)> cancel;
    };
    const Case kCases[] = {
        {"Abbrechen", [](MainDialog&, CountingPage& page) { page.Click(wxID_CANCEL); }},
        {"Navigate(0)", [](MainDialog&, CountingPage& page) { page.Navigate(0); }},
        // A close request used to end the run with wxID_CANCEL, which the
        // order run read as a completed wizard.
        {"close request", [](MainDialog& dialog, CountingPage&) { dialog.Close(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        MakeHost(2);
        const int code = Run([&] {
            pages[0]->Click(wxID_FORWARD);
            c.cancel(*host, *pages[1]);
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(pages[0]->asked, 1);
        EXPECT_EQ(pages[1]->asked, 0);
    }
}

TEST_F(MainDialogTest, EveryEntryCallsOnEnterAndUnknownIdsDoNothing)
{
    MakeHost(3);
    const int code = Run([&] {
        pages[0]->Click(wxID_FORWARD);
        pages[1]->Click(wxID_BACKWARD);
        pages[0]->Click(wxID_OK);
        pages[1]->Click(wxID_OK);
        EXPECT_EQ(host->GetCurrentPage(), pages[2]);
        pages[2]->Click(4242); // no meaning for the host
        pages[2]->Click(wxID_HELP);
        EXPECT_TRUE(host->IsModal());
        EXPECT_EQ(host->GetCurrentIndex(), 2);
        EXPECT_TRUE(pages[2]->IsShown());
        EXPECT_FALSE(pages[1]->IsShown());
        pages[2]->Navigate(-1);
        pages[1]->Navigate(1);
        pages[2]->Navigate(7); // past the last page: the step is the code
    });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(pages[0]->entered, 2);
    EXPECT_EQ(pages[1]->entered, 3);
    EXPECT_EQ(pages[2]->entered, 2);
    EXPECT_EQ(pages[0]->asked, 2);
    EXPECT_EQ(pages[2]->asked, 1);
}

// The pages after the first are made once the first is on the screen, or
// when a step forwards needs them before that; the host tells its parent
// when the first page is there.
TEST_F(MainDialogTest, PagesAddedForLaterAreMadeOnceTheFirstIsShown)
{
    struct Case {
        bool waitForTheScreen;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.waitForTheScreen ? "shown first" : "forwards at once");
        wxFrame parent(nullptr, wxID_ANY, "Vellora-Designer");
        int told = 0;
        parent.Bind(EVT_HOST_SHOWN, [&](wxCommandEvent&) { ++told; });
        host = std::make_unique<MainDialog>(false, CountingPage::Skin(), &parent, "Vellora");
        auto* first = new CountingPage(host.get(), "Seite 1");
        host->AddPage(first);
        int made = 0;
        CountingPage* second = nullptr;
        host->AddPageLater([&] {
            ++made;
            second = new CountingPage(host.get(), "Seite 2");
            return second;
        });
        EXPECT_EQ(made, 0);
        const int code = Run([&] {
            if (c.waitForTheScreen) {
                EXPECT_TRUE(DispatchEventsUntil([&] { return made == 1; }));
                EXPECT_EQ(told, 1);
            }
            first->Click(wxID_FORWARD);
            ASSERT_EQ(made, 1);
            EXPECT_EQ(host->GetCurrentPage(), second);
            EXPECT_EQ(second->entered, 1);
            second->Click(wxID_FORWARD);
        });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(made, 1);
        host.reset();
    }
}

TEST_F(MainDialogTest, PagesEndTheRunWithTheirOwnCode)
{
    MakeHost(2);
    EXPECT_EQ(Run([&] { pages[0]->EndModal(6011); }), 6011);
    EXPECT_EQ(pages[0]->asked, 0);
}

TEST_F(MainDialogTest, FramedHostShowsTheFirstPagesLabel)
{
    MakeHost(2, true);
    ASSERT_NE(host->GetContentFrame(), nullptr);
    EXPECT_EQ(host->GetContentFrame()->GetLabel(), "Seite 1");
    EXPECT_EQ(host->GetContentPanel()->GetParent(), host->GetContentFrame());
    EXPECT_EQ(pages[0]->GetParent(), host->GetPageArea());
    EXPECT_EQ(host->GetClientSize(), wxSize(960, 700));
    EXPECT_EQ(Run([&] {
                  pages[0]->Click(wxID_FORWARD);
                  pages[1]->Click(wxID_FORWARD);
              }),
              1);
    EXPECT_EQ(host->GetContentFrame()->GetLabel(), "Seite 1");

    pages.clear();
    MakeHost(1, false);
    EXPECT_EQ(host->GetContentFrame(), nullptr);
    EXPECT_EQ(host->GetContentPanel()->GetParent(), host.get());
}

TEST_F(MainDialogTest, HostFitsEachPageWithinTheDisplayAndShrinksBack)
{
    // A tall page (the customer page with GTK's entry fields) made the host
    // taller for every page after it, and one taller than the display ran
    // off the screen with its buttons.
    MakeHost(4, true);
    const int screen = wxDisplay(0u).GetClientArea().height;
    const struct {
        int page;
        int height;
    } kTall[] = {{1, 760}, {3, screen + 300}};
    for (const auto& tall : kTall) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxButton(pages[size_t(tall.page)], wxID_OK, "Weiter >"));
        sizer->AddStretchSpacer();
        sizer->Add(new wxButton(pages[size_t(tall.page)], wxID_CANCEL, "Abbrechen"));
        sizer->SetMinSize(wxSize(0, tall.height));
        pages[size_t(tall.page)]->SetSizer(sizer);
    }
    std::vector<wxSize> sizes;
    int tallestPage = 0;
    int virtualHeight = 0;
    const int code = Run([&] {
        const auto step = [&](int id) {
            pages[size_t(host->GetCurrentIndex())]->Click(id);
            PumpPendingEvents();
            sizes.push_back(host->GetClientSize());
        };
        step(wxID_FORWARD);  // the tall page
        step(wxID_FORWARD);  // a page that fits again
        step(wxID_FORWARD);  // taller than the display
        tallestPage = pages[3]->GetSize().y;
        virtualHeight = host->GetPageArea()->GetVirtualSize().y;
        EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(host->GetScreenRect()));
        // Tabbing to the button at the page's foot brings it into view.
        wxWindow* cancel = pages[3]->FindWindow(wxID_CANCEL);
        cancel->SetFocus();
        // The shared test display may give the keyboard to another test's
        // window, so the toolkit's own focus event may never come: send it
        // as the toolkit does when the button gets the focus.
        wxChildFocusEvent focused(cancel);
        cancel->HandleWindowEvent(focused);
        EXPECT_TRUE(PumpEventsUntil([&] {
            const wxRect view(host->GetPageArea()->GetScreenPosition(),
                              host->GetPageArea()->GetClientSize());
            return view.Contains(cancel->GetScreenRect());
        }));
        step(wxID_BACKWARD); // back to the page that fits
        step(wxID_BACKWARD); // the tall page again
        step(wxID_BACKWARD); // the first page
        host->EndModal(0);
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(sizes.size(), 6u);
    const int frame = sizes[0].y - pages[1]->GetSize().y; // the frame's title and borders
    EXPECT_EQ(sizes[0], wxSize(960, 760 + frame));
    EXPECT_EQ(sizes[1], wxSize(960, 700));
    EXPECT_EQ(sizes[2].x, 960);
    EXPECT_LE(sizes[2].y, screen);
    // The page keeps its full height and scrolls in the page area.
    EXPECT_GE(tallestPage, screen + 300);
    EXPECT_GE(virtualHeight, tallestPage);
    EXPECT_EQ(sizes[3], wxSize(960, 700));
    EXPECT_EQ(sizes[4], sizes[0]);
    EXPECT_EQ(sizes[5], wxSize(960, 700));
}

// Escape typed on the display; the keyboard follows the pointer without a
// window manager, so each case runs alone.
class MainDialogScreenTest : public MainDialogTest {};

TEST_F(MainDialogScreenTest, EscapeEndsTheRunWithZero)
{
    struct Case {
        const char* name;
        bool cancelButton;
    };
    // Without a cancel button the toolkit would click the OK button (or end
    // with wxID_CANCEL): the host ends the run with 0 itself.
    const Case kCases[] = {{"page with Weiter only", false}, {"page with Abbrechen", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        pages.clear();
        MakeHost(1);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        auto* next = new wxButton(pages[0], wxID_OK, "Weiter >");
        sizer->Add(next);
        if (c.cancelButton)
            sizer->Add(new wxButton(pages[0], wxID_CANCEL, "Abbrechen"));
        pages[0]->SetSizer(sizer);
        MainDialog* dialog = host.get();
        const int code = Run([dialog, next] {
            if (PumpEventsUntil([&] { return dialog->IsShownOnScreen(); })) {
                next->SetFocus();
                PumpPendingEvents();
                wxUIActionSimulator sim;
                sim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(30, 60));
                PumpPendingEvents();
                sim.Char(WXK_ESCAPE);
            }
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(pages[0]->asked, 0);
    }
}

} // namespace
