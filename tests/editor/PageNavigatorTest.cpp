// The page navigators under real input: which buttons a view enables, what a
// click or a typed page number moves, and that only the bar's own controls
// report the user's navigation to the windows above it.
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "editor/LimitedNavigator.h"
#include "editor/UnlimitedNavigator.h"
#include "document/BookDocument.h"
#include "foundation/ProgramEvents.h"
#include "model/BookFactory.h"
#include "resources/PageLayout.h"
#include "tests/controls/PointerInput.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace {

struct NavigatorProduct {
    int type;
    const char* layout;
    const char* cover;
    unsigned pages;
};

// Waits for a condition while the toolkit dispatches the display's input
// and the queued events; false when the hang guard passed first.
bool WaitForInput(const std::function<bool()>& done, int guardSeconds = 20)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > guardSeconds * 1000)
            return done();
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    return true;
}

const NavigatorProduct kNavigatorPhotoBook = {kProductPhotoBook, "A4 hoch", "Hardcover", 24};
const NavigatorProduct kNavigatorCanvas = {kProductCanvas, "Leinwand 40x30", "Keilrahmen 2 cm", 1};

// A frame in the test corner of the screen holding one navigator over the
// preview view of a stored product; the frame counts the navigation events
// that reach it.
class NavigatorFixture : public testing::Test {
protected:
    // With `editing` the navigator drives the kind's editor view (where the
    // sides are views of their own), otherwise its preview view.
    void Open(const NavigatorProduct& product, bool limited, bool editing = false)
    {
        WorkMode* mode = RegisteredWorkMode(product.type);
        scope_ = std::make_unique<ScopedWorkMode>(mode);
        RefPtr<Book> book = GetApplication()->GetBookFactory()->CreateBook(
            wxString::FromUTF8(product.layout), "", wxString::FromUTF8(product.cover),
            product.pages);
        ASSERT_TRUE(book);
        const wxString path = dir_.WxPath() + "Navigator.vl";
        ASSERT_TRUE(StoreBook(*book, path));
        document_ = documents_.NewDocument(path);
        ASSERT_NE(nullptr, document_);
        ownsView_ = !editing;
        view_ = editing ? mode->CreateEditorView(document_) : mode->CreatePreviewView(document_);
        ASSERT_NE(nullptr, view_);

        frame_ = new wxFrame(nullptr, wxID_ANY, "Navigator",
                             wxPoint(pointer::kTestFrameX, pointer::kTestFrameY), wxSize(420, 80));
        GuiStyle* skin = GetApplication()->GetSkin();
        if (limited)
            navigator_ = new LimitedNavigator(skin, frame_);
        else
            navigator_ = new UnlimitedNavigator(skin, frame_);
        frame_->Bind(EVT_PAGE_NAVIGATION, [this](wxCommandEvent& event) {
            ++events_;
            lastEventPage_ = event.GetInt();
        });
        navigator_->SetView(view_);
        frame_->Layout();
        ASSERT_TRUE(pointer::ShowAndWait(frame_, navigator_));
    }

    void TearDown() override
    {
        if (frame_)
            frame_->Destroy();
        PumpPendingEvents();
        if (ownsView_)
            delete view_;
        if (document_)
            documents_.CloseQuietly(document_);
    }

    wxWindow* Button(int id) { return navigator_->FindWindow(id); }
    wxTextCtrl* Field()
    {
        return wxDynamicCast(navigator_->FindWindow(PageNavigator::kPageFieldId), wxTextCtrl);
    }

    // Puts the pointer over the middle of `window` and waits until the
    // display reports it there (without a window manager the keyboard
    // follows the pointer).
    void PointAt(wxWindow* window)
    {
        window->GetParent()->Raise();
        const wxRect rect = window->GetScreenRect();
        const wxPoint at(rect.x + rect.width / 2, rect.y + rect.height / 2);
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        WaitForInput([&] { return wxGetMousePosition() == at; }, 10);
        for (int i = 0; i < 5; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
        }
    }

    // Clicks the button and waits until its event arrived.
    void Click(int id)
    {
        const int before = events_;
        PointAt(Button(id));
        wxUIActionSimulator sim;
        sim.MouseClick();
        EXPECT_TRUE(WaitForInput([&] { return events_ > before; }, 20))
            << "button " << id;
    }

    // Replaces the field's text with `text` typed by hand, then presses
    // Enter and waits until the field answered.
    void Enter(const wxString& text)
    {
        Field()->ChangeValue(wxString());
        PointAt(Field());
        Field()->SetFocus();
        wxUIActionSimulator sim;
        if (!text.empty()) {
            sim.Text(text.utf8_str());
            WaitForInput([&] { return Field()->GetValue() == text; }, 10);
        }
        sim.Char(WXK_RETURN);
        WaitForInput([&] { return Field()->GetValue() != text; }, 10);
        WaitForInput([&] { return events_ > eventsBeforeEnter_; }, 1);
        PumpPendingEvents();
    }

    std::vector<bool> Enabled()
    {
        std::vector<bool> enabled;
        for (int id = PageNavigator::kButton1Id; id <= PageNavigator::kButton4Id; ++id)
            enabled.push_back(Button(id)->IsEnabled());
        return enabled;
    }

    std::vector<bool> Shown()
    {
        std::vector<bool> shown;
        for (int id = PageNavigator::kButton1Id; id <= PageNavigator::kButton4Id; ++id)
            shown.push_back(Button(id)->IsShown());
        return shown;
    }

    DocumentFixture documents_;
    ScopedTempDir dir_;
    std::unique_ptr<ScopedWorkMode> scope_;
    BookDocument* document_ = nullptr;
    BookView* view_ = nullptr;
    bool ownsView_ = true;
    wxFrame* frame_ = nullptr;
    PageNavigator* navigator_ = nullptr;
    int events_ = 0;
    int eventsBeforeEnter_ = 0;
    int lastEventPage_ = -1;
};

using NavigatorScreenTest = NavigatorFixture;

} // namespace

TEST_F(NavigatorScreenTest, ButtonsFollowTheViewAndPostOncePerClick)
{
    Open(kNavigatorPhotoBook, false);
    const unsigned last = view_->GetViewCount() - 1;
    ASSERT_GE(last, 2u);
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), Enabled());

    Click(PageNavigator::kButton3Id); // "vor"
    EXPECT_EQ(1u, view_->GetCurrentView());
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), Enabled());
    EXPECT_EQ(wxString::Format("%u", view_->PageIndexToNumber(view_->GetCurrentPage())),
              Field()->GetValue());
    EXPECT_EQ(1, events_);
    EXPECT_EQ(int(view_->GetCurrentPage()), lastEventPage_);

    Click(PageNavigator::kButton4Id); // "Ende"
    EXPECT_EQ(last, view_->GetCurrentView());
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), Enabled());
    Click(PageNavigator::kButton2Id); // "zurück"
    EXPECT_EQ(last - 1, view_->GetCurrentView());
    Click(PageNavigator::kButton1Id); // "Anfang"
    EXPECT_EQ(0u, view_->GetCurrentView());
    EXPECT_EQ(4, events_);

    // Paging from outside moves the controls along and reports nothing.
    static_cast<Navigation*>(navigator_)->SetView(last);
    PumpPendingEvents();
    EXPECT_EQ(last, view_->GetCurrentView());
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), Enabled());
    EXPECT_EQ(4, events_);
}

TEST_F(NavigatorScreenTest, ASingleViewDisablesEveryButtonButNotTheField)
{
    Open(kNavigatorCanvas, false);
    ASSERT_EQ(1u, view_->GetViewCount());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), Enabled());
    EXPECT_TRUE(Field()->IsEnabled());
    EXPECT_EQ("1", Field()->GetValue());
}

TEST_F(NavigatorScreenTest, TypedPageNumbersMoveOnlyWhenWholeNumbers)
{
    Open(kNavigatorPhotoBook, false);
    const unsigned lastPage = view_->GetPageCount() - 1;
    navigator_->SetPage(4);
    const wxString shown = Field()->GetValue();

    struct Case {
        const char* typed;
        bool moves;
        unsigned page; // where a move ends
    };
    const Case cases[] = {
        {"abc", false, 0},
        {"", false, 0},
        {"-1", false, 0},
        {"0", true, 0},
        {"999", true, lastPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        navigator_->SetPage(4);
        const unsigned before = view_->GetCurrentPage();
        eventsBeforeEnter_ = events_;
        Enter(c.typed);
        if (c.moves) {
            EXPECT_EQ(c.page, view_->GetCurrentPage());
            EXPECT_EQ(eventsBeforeEnter_ + 1, events_);
        } else {
            EXPECT_EQ(before, view_->GetCurrentPage());
            EXPECT_EQ(shown, Field()->GetValue());
            EXPECT_EQ(eventsBeforeEnter_, events_);
        }
    }

    // A fourth character does not fit.
    Field()->ChangeValue(wxString());
    PointAt(Field());
    Field()->SetFocus();
    wxUIActionSimulator sim;
    sim.Text("1234");
    WaitForInput([&] { return Field()->GetValue().length() >= 3; }, 10);
    PumpPendingEvents();
    EXPECT_EQ("123", Field()->GetValue());
}

TEST_F(NavigatorScreenTest, LimitedLayoutsShowTheirButtonsAndSelectTheirViews)
{
    struct Case {
        NavigatorProduct product;
        std::vector<bool> shown; // "zur Außenseite", "Vorderseite", "Rückseite", "Innenseite"
        std::vector<unsigned> targets; // the view each shown button selects
    };
    const Case cases[] = {
        {kNavigatorCanvas, {false, false, false, false}, {}},
        {{kProductFoldingCard, "Klappkarte quer", "Faltung links", 2},
         {true, false, false, true},
         {0, 1}},
        {{kProductGreetingCard, u8"Grußkarte A6", "Standard", 2},
         {false, true, true, false},
         {0, 1}},
        {{kProductFoldingCard, "Klappkarte hoch", "Faltung oben", 2},
         {false, true, true, true},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product.layout);
        Open(c.product, true, c.product.type == kProductFoldingCard);
        EXPECT_EQ(c.shown, Shown());
        size_t target = 0;
        for (int id = PageNavigator::kButton1Id; id <= PageNavigator::kButton4Id; ++id) {
            if (!Button(id)->IsShown())
                continue;
            ASSERT_LT(target, c.targets.size());
            const unsigned expected = c.targets[target++];
            // Start elsewhere, so that the click has to move.
            static_cast<Navigation*>(navigator_)->SetView(expected == 0 ? view_->GetViewCount() - 1 : 0);
            const unsigned start = view_->GetCurrentView();
            Click(id);
            // A side the arrangement does not have is ignored by the view.
            EXPECT_EQ(expected < view_->GetViewCount() ? expected : start,
                      view_->GetCurrentView())
                << "button " << id;
        }
        TearDown();
        frame_ = nullptr;
        view_ = nullptr;
        document_ = nullptr;
        scope_.reset();
    }
}

TEST_F(NavigatorScreenTest, TheLayoutAppliedLastIsNotAppliedAgain)
{
    // A photo book answers layout 0, which a new navigator counts as
    // applied: all four buttons stay.
    Open(kNavigatorPhotoBook, true);
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), Shown());
    TearDown();
    frame_ = nullptr;
    view_ = nullptr;
    document_ = nullptr;
    scope_.reset();

    Open({kProductFoldingCard, "Klappkarte quer", "Faltung links", 2}, true);
    ASSERT_EQ((std::vector<bool>{true, false, false, true}), Shown());
    // Shown by hand: the same layout again leaves it alone.
    Button(PageNavigator::kButton2Id)->Show();
    navigator_->UpdateControls();
    EXPECT_EQ((std::vector<bool>{true, true, false, true}), Shown());
}
