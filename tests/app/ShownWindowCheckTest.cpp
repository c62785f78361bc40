#include "tests/support/ShownWindowCheck.h"

#include "foundation/platform/ScrollBars.h"
#include "foundation/platform/ToolTips.h"
#include "tests/support/EventPump.h"
#include "tests/support/WindowManagerProbe.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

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

// "Zuletzt geöffnet" cut its eighth book in half and the imprint its last
// lines, with GTK's overlay scroll bar out of sight: the customer took the
// cut row for the last one.
TEST(ShownWindowCheckTest, FindsListsAndTextsThatHideTheirRestWithoutAScrollBar)
{
    std::unique_ptr<wxFrame, FrameCloser> frame(
        new wxFrame(nullptr, wxID_ANY, "Probe", wxPoint(20, 20), wxSize(500, 300)));
    auto* panel = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(500, 300));
    wxArrayString books;
    for (int i = 1; i <= 8; ++i)
        books.Add(wxString::Format("Fotobuch %d", i));
    auto* longList = new wxListBox(panel, wxID_ANY, wxPoint(0, 0), wxSize(150, 100), books);
    auto* shortList = new wxListBox(panel, wxID_ANY, wxPoint(160, 0), wxSize(150, 200));
    shortList->Append("Fotobuch 1");
    wxString contact;
    for (int i = 1; i <= 30; ++i)
        contact += wxString::Format("Kontakt Zeile %d\n", i);
    auto* text = new wxTextCtrl(panel, wxID_ANY, contact, wxPoint(320, 0), wxSize(170, 100),
                                wxTE_MULTILINE | wxTE_READONLY);
    frame->Show();
    const auto cut = [&](const char* what) {
        return Count(ShownWindowCheck::Problems(*frame), wxString(what) + " and no scroll bar");
    };
    ASSERT_TRUE(DispatchEventsUntil([&] {
        return GetVerticalScrolling(*longList).overflows && GetVerticalScrolling(*text).overflows;
    }));
    EXPECT_EQ(cut("only part of its rows"), 1);
    EXPECT_EQ(cut("only part of its lines"), 1);

    for (wxWindow* window : {static_cast<wxWindow*>(longList), static_cast<wxWindow*>(text)})
        ShowFixedScrollBars(*window);
    ASSERT_TRUE(DispatchEventsUntil([&] {
        return GetVerticalScrolling(*longList).barShown && GetVerticalScrolling(*text).barShown;
    }));
    EXPECT_EQ(cut("only part of its"), 0);
}

// A window "Editor" whose tool "Box" shows its tool tip under the resting
// pointer, then a window "Bild bearbeiten" beside the pointer that has
// become the active one. Needs a window manager, which makes the new window
// the active one.
class ShownWindowCheckScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        WindowManagerProbe probe;
        if (!probe.HasWindowManager())
            GTEST_SKIP() << "no window manager makes the second window active";
        frame_.reset(new wxFrame(nullptr, wxID_ANY, "Editor", wxPoint(0, 0), wxSize(400, 300)));
        auto* button = new wxButton(frame_.get(), wxID_ANY, "Box", wxPoint(20, 20), wxSize(120, 40));
        button->SetToolTip("Box in den Hintergrund");
        frame_->Show();
        ASSERT_TRUE(DispatchEventsUntil([&] { return frame_->IsActive(); }));
        wxUIActionSimulator().MouseMove(button->GetScreenRect().GetPosition() + wxPoint(60, 20));
        ASSERT_TRUE(DispatchEventsUntil([] { return !ListShownToolTips().empty(); }))
            << "the active window's tool tip shows";
        EXPECT_TRUE(ShownWindowCheck::ToolTipProblems().empty()) << "its own window is active";
        other_.reset(new wxFrame(frame_.get(), wxID_ANY, "Bild bearbeiten", wxPoint(500, 100),
                                 wxSize(300, 200)));
        other_->Show();
        ASSERT_TRUE(DispatchEventsUntil([&] { return other_->IsActive(); }));
    }

    std::unique_ptr<wxFrame, FrameCloser> frame_;
    std::unique_ptr<wxFrame, FrameCloser> other_;
};

// A tool tip of the window the customer left stood over the dialog that
// opened beside the pointer.
TEST_F(ShownWindowCheckScreenTest, FindsAToolTipOfAWindowThatIsNoLongerActive)
{
    const std::vector<wxString> problems = ShownWindowCheck::ToolTipProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].Contains("\"Box in den Hintergrund\" of window \"Editor\""))
        << problems[0];
    EXPECT_TRUE(problems[0].Contains("over window \"Bild bearbeiten\"")) << problems[0];
    HideToolTipsOf(*frame_);
    EXPECT_TRUE(ShownWindowCheck::ToolTipProblems().empty());
}

// Taken down, the tool tip came back as soon as any control got a tool tip
// (the dialog's own controls as it was built): GTK then asks the control
// under the pointer again, whatever window is active. The designer keeps
// GTK from showing a tool tip of a window that is not the active one.
TEST_F(ShownWindowCheckScreenTest, AToolTipOfAnInactiveWindowStaysDown)
{
    KeepToolTipsToTheActiveWindow();
    HideToolTipsOf(*frame_);
    const unsigned long keptBefore = CountToolTipsKeptDown();
    auto* close = new wxButton(other_.get(), wxID_ANY, "OK", wxPoint(10, 10), wxSize(80, 30));
    close->SetToolTip(L"Schließen");
    // GTK looks at the control under the pointer again: its tool tip either
    // comes back over the new window, or is kept down at once.
    ASSERT_TRUE(DispatchEventsUntil([&] {
        return !ShownWindowCheck::ToolTipProblems().empty() ||
               CountToolTipsKeptDown() > keptBefore;
    }));
    EXPECT_TRUE(ShownWindowCheck::ToolTipProblems().empty());
}

} // namespace
