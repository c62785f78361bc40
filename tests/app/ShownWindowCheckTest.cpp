#include "tests/support/ShownWindowCheck.h"

#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <memory>

namespace {

struct FrameCloser {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

int Count(const std::vector<wxString>& problems, const wxString& part)
{
    int found = 0;
    for (const wxString& problem : problems)
        found += problem.Contains(part) ? 1 : 0;
    return found;
}

// The customer's page on a small screen: a note squeezed to nothing was
// passed over, and a page that scrolls hid every control from the check.
TEST(ShownWindowCheckTest, FindsTextsWithoutRoomAndControlsScrollingCannotReach)
{
    std::unique_ptr<wxFrame, FrameCloser> frame(
        new wxFrame(nullptr, wxID_ANY, "Probe", wxPoint(20, 20), wxSize(400, 300)));
    auto* panel = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    auto* note = new wxStaticText(panel, wxID_ANY, "Versand innerhalb Deutschlands",
                                  wxPoint(10, 10));
    auto* scroller = new wxScrolledWindow(panel, wxID_ANY, wxPoint(0, 100), wxSize(300, 100));
    scroller->SetScrollRate(0, 10);
    scroller->SetVirtualSize(300, 400);
    new wxButton(scroller, wxID_ANY, "Weiter >", wxPoint(10, 300), wxSize(100, 30));
    new wxButton(scroller, wxID_ANY, "Abbrechen", wxPoint(10, 450), wxSize(100, 30));
    frame->Show();
    ASSERT_TRUE(PumpEventsUntil([&] { return frame->IsShownOnScreen(); }));
    PumpPendingEvents();

    std::vector<wxString> problems = ShownWindowCheck::Problems(*frame);
    EXPECT_EQ(Count(problems, "has no room"), 0);
    EXPECT_EQ(Count(problems, "\"Weiter >\""), 0) << "reached by scrolling";
    EXPECT_EQ(Count(problems, "\"Abbrechen\" lies outside"), 1) << "below the scrolled area";

    note->SetSize(0, 0);
    problems = ShownWindowCheck::Problems(*frame);
    EXPECT_EQ(Count(problems, "\"Versand innerhalb Deutschlands\" of wxStaticText"), 1);
    EXPECT_EQ(Count(problems, "has no room"), 1);
}

} // namespace
