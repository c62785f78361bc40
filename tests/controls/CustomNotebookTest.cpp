/*
 * Exercises a notebook whose pages are switched by clicking its tabs or by SetSelection(). The
 * fixture places one notebook in a frame, logs its CHANGING and CHANGED events in order, can veto
 * the former, and counts the button events that get through to the frame. Most tests build their
 * pages with MakeNotebook(), clear the log where the events from adding pages would be in the way,
 * act, and compare the log with the shown page and the active tab. The geometry of the tab row,
 * its hiding, the title and the lifetime of the pages are checked as well.
 */
#include "controls/CustomButton3.h"
#include "controls/CustomNotebook.h"
#include "controls/FlowSizer.h"
#include "tests/controls/PointerInput.h"
#include "tests/controls/SkinFixture.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <vector>

namespace {

// One notebook event as a handler saw it.
struct PageEvent {
    bool changed; // false: PAGE_CHANGING
    int selection;
    // The value is -1 when no page was selected before.
    int oldSelection;
    // Lets whole logs be compared as vectors, so that a missing, extra or misplaced event fails
    // the test.
    bool operator==(const PageEvent& other) const
    {
        return changed == other.changed && selection == other.selection
               && oldSelection == other.oldSelection;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageEvent. A failure then reads like "CHANGED 2 from 0" instead of raw bytes.
void PrintTo(const PageEvent& event, std::ostream* os)
{
    *os << (event.changed ? "CHANGED " : "CHANGING ") << event.selection << " from "
        << event.oldSelection;
}

// A page that tells when it is destroyed.
class Page : public wxPanel {
public:
    // The flag behind the pointer must outlive the page, since the destructor writes to it; null
    // means that nobody wants to know.
    Page(wxWindow* parent, bool* destroyed)
        : wxPanel(parent)
        , destroyed_(destroyed)
    {
    }
    ~Page() override
    {
        if (destroyed_)
            *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

class NotebookTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"notebook",
                             wxPoint(pointer::kTestFrameX, pointer::kTestFrameY), wxSize(420, 300));
        // Set before any notebook is made, because the title's size is derived from this font: 10
        // points here give 12 in the title test.
        frame_->SetFont(wxFontInfo(10).FaceName(L"DejaVu Sans"));
        frame_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++buttonsAtFrame_; });
    }
    void TearDown() override
    {
        // At once, so that no late event reaches the handlers of a dead fixture.
        delete frame_;
        SkinTest::TearDown();
    }

    // Takes at most 4 pages, as each one gets its own flag in destroyed_. The handlers are bound
    // before the pages are added, so the log also holds the events that adding causes.
    void MakeNotebook(int tabLayout, int pages, bool select = false)
    {
        notebook_ = new CustomNotebook(style_.get(), frame_, 55, tabLayout);
        notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
            EXPECT_EQ(event.GetId(), 55);
            EXPECT_EQ(event.GetEventObject(), notebook_);
            // Logged before the veto, so a refused change still leaves its CHANGING entry.
            events_.push_back({false, event.GetSelection(), event.GetOldSelection()});
            if (veto_)
                event.Veto();
        });
        notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
            events_.push_back({true, event.GetSelection(), event.GetOldSelection()});
        });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(notebook_, 1, wxEXPAND);
        frame_->SetSizer(sizer);
        for (int i = 0; i < pages; ++i) {
            auto* page = new Page(notebook_, &destroyed_[i]);
            EXPECT_TRUE(notebook_->AddPage(page, wxString::Format(L"Seite %d", i + 1), select));
        }
        // The frame may not be shown yet, so the layout is run by hand; the geometry checks depend
        // on it.
        frame_->Layout();
    }

    // Which pages are shown and which tabs are active.
    void ExpectShown(int n)
    {
        // Page visibility, tab state and the reported selection must agree. The tab check looks at
        // the active state and not at visibility, so it also works while the tab row is hidden.
        for (int i = 0; i < notebook_->GetPageCount(); ++i) {
            EXPECT_EQ(notebook_->GetPage(i)->IsShown(), i == n) << "page " << i;
            EXPECT_EQ(notebook_->GetTab(i)->IsActive(), i == n) << "tab " << i;
        }
        EXPECT_EQ(notebook_->GetSelection(), n);
    }

    wxFrame* frame_ = nullptr;
    CustomNotebook* notebook_ = nullptr;
    std::vector<PageEvent> events_;
    bool veto_ = false;
    bool destroyed_[4] = {};
    int buttonsAtFrame_ = 0;
};

TEST_F(NotebookTest, EmptyNotebook)
{
    MakeNotebook(1, 0);
    EXPECT_EQ(notebook_->GetSelection(), -1);
    // SetSelection() returns the selection from before the call, which is -1 as long as there are
    // no pages.
    EXPECT_EQ(notebook_->SetSelection(0), -1);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(notebook_->AreTabsShown());
    EXPECT_FALSE(notebook_->AddPage(nullptr, L"x", true));
}

TEST_F(NotebookTest, FirstPageAddedIsSelectedFromNone)
{
    MakeNotebook(1, 3);
    ExpectShown(0);
    // The pages were added with select false, yet the first one is chosen because nothing was
    // selected. The other two add no events.
    EXPECT_EQ(events_, (std::vector<PageEvent>{{false, 0, -1}, {true, 0, -1}}));

    // The tabs: text tabs on the notebook, each followed by a 1-pixel
    // spacer, sharing the row's width.
    wxSizer* row = notebook_->GetTab(0)->GetContainingSizer();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetItemCount(), 6u);
    // Tabs sit at the even indices and spacers at the odd ones, so tab 2 is item 4 and its spacer
    // item 5.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row->GetItem(size_t(2 * i))->GetWindow(), notebook_->GetTab(i));
        EXPECT_EQ(row->GetItem(size_t(2 * i))->GetProportion(), 1);
        EXPECT_TRUE(row->GetItem(size_t(2 * i + 1))->IsSpacer());
        EXPECT_EQ(row->GetItem(size_t(2 * i + 1))->GetMinSize().x, 1);
        EXPECT_EQ(notebook_->GetTab(i)->GetLabel(), wxString::Format(L"Seite %d", i + 1));
    }
    // The shown page fills the notebook below the row.
    const wxRect page = notebook_->GetPage(0)->GetRect();
    // GetBottom() is the last row inside a rectangle, hence the + 1: a tab at y 0 with height 20
    // ends at 19, and the page starts at 20.
    EXPECT_EQ(page.y, notebook_->GetTab(0)->GetRect().GetBottom() + 1);
    EXPECT_EQ(page.GetBottom() + 1, notebook_->GetClientSize().y);
    EXPECT_EQ(page.width, notebook_->GetClientSize().x);
    EXPECT_EQ(notebook_->GetTab(0)->GetSize().x, notebook_->GetTab(2)->GetSize().x);
    // The frame's 420 pixels less three 1-pixel spacers leave 417, or 139 for each of the three
    // tabs, with a tolerance of one pixel.
    EXPECT_NEAR(notebook_->GetTab(0)->GetSize().x, (420 - 3) / 3, 1);
}

TEST_F(NotebookTest, SelectingPagesSendsBothEvents)
{
    MakeNotebook(1, 3, true);
    // Each page added with select shows at once.
    ExpectShown(2);
    events_.clear();

    // The cases run in order on one notebook, so each starts from the page the previous one left.
    // The answer is the selection before the call: going from 2 to 1 answers 2. An index out of
    // range answers with the current page and sends nothing.
    const struct {
        int select;
        int answer;
        std::vector<PageEvent> events;
        int shown;
    } kCases[] = {
        {1, 2, {{false, 1, 2}, {true, 1, 2}}, 1},
        {1, 1, {{false, 1, 1}, {true, 1, 1}}, 1}, // the shown page again
        {3, 1, {}, 1},                            // out of range
        {-1, 1, {}, 1},
        {0, 1, {{false, 0, 1}, {true, 0, 1}}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.select);
        events_.clear();
        EXPECT_EQ(notebook_->SetSelection(c.select), c.answer);
        EXPECT_EQ(events_, c.events);
        ExpectShown(c.shown);
    }
}

TEST_F(NotebookTest, VetoKeepsPageTabAndSelection)
{
    MakeNotebook(1, 3);
    events_.clear();
    veto_ = true;
    // The answer is the old selection whether or not the change went through, so only the log and
    // the shown page reveal the veto.
    EXPECT_EQ(notebook_->SetSelection(2), 0);
    EXPECT_EQ(events_, (std::vector<PageEvent>{{false, 2, 0}}));
    ExpectShown(0);

    // Adding a selected page is vetoed as well.
    events_.clear();
    // True means that the page was added, as number 3, and not that it was selected.
    EXPECT_TRUE(notebook_->AddPage(new wxPanel(notebook_), L"vier", true));
    EXPECT_EQ(events_, (std::vector<PageEvent>{{false, 3, 0}}));
    ExpectShown(0);
}

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using NotebookScreenTest = NotebookTest;

TEST_F(NotebookScreenTest, TabClicksSwitchPagesAndTheSelectedTabSendsAgain)
{
    MakeNotebook(1, 3);
    ASSERT_TRUE(pointer::ShowAndWait(frame_, notebook_->GetTab(2)));
    // Adding the first page has already logged two events; if they stayed, the wait below would
    // end before the click was handled.
    events_.clear();

    pointer::ClickMiddle(notebook_->GetTab(2));
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return events_.size() >= 2; }));
    EXPECT_EQ(events_, (std::vector<PageEvent>{{false, 2, 0}, {true, 2, 0}}));
    ExpectShown(2);

    events_.clear();
    pointer::ClickMiddle(notebook_->GetTab(2));
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return events_.size() >= 2; }));
    skinfix::Settle();
    EXPECT_EQ(events_, (std::vector<PageEvent>{{false, 2, 2}, {true, 2, 2}}));
    ExpectShown(2);
    // The tabs' own button events end at the notebook.
    EXPECT_EQ(buttonsAtFrame_, 0);
}

TEST_F(NotebookScreenTest, ButtonEventsFromPagesEndAtTheNotebook)
{
    MakeNotebook(1, 2);
    // Placed on page 0 because that page is shown, so the pointer can reach the button.
    auto* button = new wxButton(notebook_->GetPage(0), 901, L"innen");
    int atPage = 0;
    notebook_->GetPage(1)->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++atPage; });

    // A native button inside a page, clicked for real.
    ASSERT_TRUE(pointer::ShowAndWait(frame_, button));
    int atButton = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++atButton;
        // Sends the event on to the button's parents. Without it the event would end here, and the
        // zero count at the frame would prove nothing about the notebook.
        event.Skip();
    });
    pointer::ClickMiddle(button);
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return atButton == 1; }));
    skinfix::Settle();

    // And posted ones from a page's child, with a tab's id or any other.
    for (int id : {901, int(wxID_OK), notebook_->GetTab(0)->GetId()}) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        // The queue keeps its own copy of the event, so the local one may go out of scope before
        // it is delivered.
        button->GetEventHandler()->AddPendingEvent(event);
    }
    skinfix::Settle();
    EXPECT_EQ(buttonsAtFrame_, 0);
    EXPECT_EQ(atPage, 0);
    // Not a tab: no page change.
    EXPECT_EQ(notebook_->GetSelection(), 0);
}

TEST_F(NotebookTest, HidingTheTabRow)
{
    MakeNotebook(1, 3);
    // Creates the title, which does not exist before the first SetLabel(); the checks of
    // GetTitle() below need it.
    notebook_->SetLabel(L"Titel");
    notebook_->ShowTab(1, false);
    EXPECT_FALSE(notebook_->GetTab(1)->IsShown());

    notebook_->ShowTabs(false);
    EXPECT_FALSE(notebook_->AreTabsShown());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(notebook_->GetTab(i)->IsShown()) << i;
    EXPECT_FALSE(notebook_->GetTitle()->IsShown());

    // While hidden: a new tab is made hidden, ShowTab does nothing, pages
    // still switch.
    EXPECT_TRUE(notebook_->AddPage(new wxPanel(notebook_), L"vier", false));
    EXPECT_FALSE(notebook_->GetTab(3)->IsShown());
    notebook_->ShowTab(0, true);
    EXPECT_FALSE(notebook_->GetTab(0)->IsShown());
    EXPECT_EQ(notebook_->SetSelection(3), 0);
    ExpectShown(3);

    // Showing the row brings back every tab, including tab 1, which was hidden singly before, and
    // tab 3, which was created hidden.
    notebook_->ShowTabs(true);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(notebook_->GetTab(i)->IsShown()) << i;
    EXPECT_TRUE(notebook_->GetTitle()->IsShown());

    // Out of range does nothing.
    for (int n : {-1, 4, 100})
        notebook_->ShowTab(n, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(notebook_->GetTab(i)->IsShown()) << i;
}

TEST_F(NotebookTest, TitleIsBoldAndLargerAfterTheTabs)
{
    MakeNotebook(2, 2);
    EXPECT_EQ(notebook_->GetTitle(), nullptr);
    notebook_->SetLabel(L"Seitenwahl");
    wxStaticText* title = notebook_->GetTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLabel(), L"Seitenwahl");
    EXPECT_EQ(notebook_->GetLabel(), L"Seitenwahl");
    EXPECT_EQ(title->GetName(), L"staticText");
    EXPECT_EQ(title->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(title->GetFont().GetPointSize(), 12); // 10 * 12 / 10

    // In the flow of tabs: tab, spacer, tab, spacer, 8-pixel gap, title.
    wxSizer* row = title->GetContainingSizer();
    ASSERT_NE(dynamic_cast<FlowSizer*>(row), nullptr);
    // Two tabs with a spacer each make four items; the gap and the title bring them to six.
    ASSERT_EQ(row->GetItemCount(), 6u);
    EXPECT_EQ(row->GetItem(size_t(4))->GetMinSize().x, 8);
    EXPECT_EQ(row->GetItem(size_t(5))->GetWindow(), title);

    // Later calls only change the text.
    notebook_->SetLabel(L"Neu");
    EXPECT_EQ(notebook_->GetTitle(), title);
    EXPECT_EQ(title->GetLabel(), L"Neu");
    EXPECT_EQ(row->GetItemCount(), 6u);
}

TEST_F(NotebookTest, TitleIsTwelveTenthsOfTheFontRounded)
{
    // The sizes are rounded, not cut off: 9 gives 10.8 and so 11, 8 gives 9.6 and so 10, while 11
    // gives 13.2 and so 13.
    const struct {
        int size;
        int title;
    } kCases[] = {{9, 11}, {10, 12}, {11, 13}, {15, 18}, {8, 10}};
    for (const auto& c : kCases) {
        // The font is changed on the parent before each notebook is created, so that the new
        // notebook starts from it.
        frame_->SetFont(wxFontInfo(c.size).FaceName(L"DejaVu Sans"));
        auto* notebook = new CustomNotebook(style_.get(), frame_, wxID_ANY, 1);
        notebook->SetLabel(L"t");
        EXPECT_EQ(notebook->GetTitle()->GetFont().GetPointSize(), c.title) << c.size;
        // Destroy() deletes a child window at once, so the notebooks do not pile up in the frame.
        notebook->Destroy();
    }
}

TEST_F(NotebookTest, PagesDieWithTheNotebook)
{
    MakeNotebook(1, 3);
    // Deletes the frame's old sizer, so that no layout refers to the notebook that is deleted
    // next.
    frame_->SetSizer(nullptr);
    delete notebook_;
    notebook_ = nullptr;
    // The page destructors run within the delete above, so the flags are set without any turn of
    // the event loop. Only three pages were made, and the fourth flag is unused here.
    EXPECT_TRUE(destroyed_[0]);
    EXPECT_TRUE(destroyed_[1]);
    EXPECT_TRUE(destroyed_[2]);
}

} // namespace
