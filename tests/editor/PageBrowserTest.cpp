// The page browser: the bottom row with and without toolbar, the page-count
// button per product kind, what the toolbar buttons send (clicked on the
// display), the canvas colour, paging through the browser, and replacing the
// browser while its view stays with the document.
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "editor/ReadonlyView.h"
#include "editor/LimitedNavigator.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "editor/UnlimitedNavigator.h"
#include "document/BookDocument.h"
#include "document/PageCountRequest.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/DecoratorStack.h"
#include "model/RenderableDecorator.h"
#include "model/TextElement.h"
#include "resources/PageLayout.h"
#include "tests/controls/PointerInput.h"
#include "tests/support/DocumentFixture.h"
#include "tests/editor/StoredProduct.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedWorkMode.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace {

const StoredProduct kBrowserPhotoBook = {kProductPhotoBook, "A4 hoch", "", "Hardcover", 24};
const StoredProduct kBrowserCalendar = {kProductCalendar, "Wandkalender A3", "Standard",
                                        "Deckblatt", 12};

// A view that records the editor actions it is handed.
class ActionRecordingView : public BookView {
public:
    ActionRecordingView()
    {
        Bind(EVT_EDITOR_ACTION, [this](wxCommandEvent& event) { actions.push_back(event.GetInt()); });
    }
    void DrawPage(wxDC*, const wxRect&) override {}
    unsigned GetViewCount() override { return 1; }
    unsigned GetCurrentView() override { return 0; }
    void SetView(unsigned) override {}
    unsigned GetPageCount() override { return 1; }
    unsigned GetCurrentPage() override { return 0; }
    void SetPage(unsigned) override {}
    int GetCurrentPageKinds() override { return 0; }

    std::vector<int> actions;
};

// A frame in the test corner holding one browser over a stored product's
// view; the product's work mode is current while the test runs.
class BrowserFixture : public testing::Test {
protected:
    void Open(const StoredProduct& product, bool withToolbar, bool editing = true)
    {
        scope_ = std::make_unique<ScopedWorkMode>(RegisteredWorkMode(product.type));
        document_ = OpenStoredProduct(documents_, dir_.WxPath(), product);
        ASSERT_NE(document_, nullptr);
        WorkMode* mode = RegisteredWorkMode(product.type);
        view_ = editing ? mode->CreateEditorView(document_) : mode->CreatePreviewView(document_);
        ASSERT_NE(view_, nullptr);
        OpenBrowser(withToolbar);
        browser_->SetView(view_);
    }

    void OpenBrowser(bool withToolbar)
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Browser",
                             wxPoint(pointer::kTestFrameX, pointer::kTestFrameY), wxSize(500, 420));
        browser_ = new PageBrowser(withToolbar, GetApplication()->GetSkin(), frame_);
        frame_->Layout();
    }

    void TearDown() override
    {
        if (browser_)
            browser_->SetView(nullptr);
        delete frame_;
        frame_ = nullptr;
        browser_ = nullptr;
        PumpPendingEvents();
        if (document_)
            documents_.CloseQuietly(document_); // deletes the views attached to it
        document_ = nullptr;
        scope_.reset();
    }

    wxWindow* Tool(int id) { return browser_->FindWindow(id); }

    DocumentFixture documents_;
    ScopedTempDir dir_;
    std::unique_ptr<ScopedWorkMode> scope_;
    BookDocument* document_ = nullptr;
    BookView* view_ = nullptr;
    wxFrame* frame_ = nullptr;
    PageBrowser* browser_ = nullptr;
};

using PageBrowserTest = BrowserFixture;
using PageBrowserScreenTest = BrowserFixture;

TEST_F(PageBrowserTest, WithoutToolbarOnlyTheNavigatorStandsCentred)
{
    Open(kBrowserPhotoBook, false, false);
    for (int id = PageBrowser::kFirstToolId; id <= PageBrowser::kLastToolId; ++id)
        EXPECT_EQ(Tool(id), nullptr) << id;
    // canvas, spacer, bottom row; the row: stretch, navigator, stretch.
    wxSizer* column = browser_->GetSizer();
    ASSERT_EQ(column->GetItemCount(), 3u);
    EXPECT_EQ(column->GetItem(size_t(0))->GetWindow(), browser_->GetCanvas());
    wxSizer* row = column->GetItem(size_t(2))->GetSizer();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetItemCount(), 3u);
    EXPECT_TRUE(row->GetItem(size_t(0))->IsSpacer());
    EXPECT_EQ(row->GetItem(size_t(0))->GetProportion(), 1);
    EXPECT_EQ(row->GetItem(size_t(1))->GetWindow(), browser_->GetNavigator());
    EXPECT_TRUE(row->GetItem(size_t(2))->IsSpacer());
    EXPECT_EQ(row->GetItem(size_t(2))->GetProportion(), 1);
    EXPECT_NE(dynamic_cast<UnlimitedNavigator*>(browser_->GetNavigator()), nullptr);
    EXPECT_EQ(browser_->GetCanvas()->GetView(), view_);
    EXPECT_EQ(browser_->GetNavigator()->GetView(), view_);
}

TEST_F(PageBrowserTest, PageCountButtonOnlyForPhotoBooks)
{
    Open(kBrowserPhotoBook, true);
    ASSERT_NE(Tool(PageBrowser::kPageCountId), nullptr);
    EXPECT_TRUE(Tool(PageBrowser::kPageCountId)->IsShown());

    // The calendar's mode current, Refresh hides it; a calendar view set
    // keeps it hidden.
    ScopedWorkMode calendar(RegisteredWorkMode(kProductCalendar));
    browser_->Refresh();
    EXPECT_FALSE(Tool(PageBrowser::kPageCountId)->IsShown());
    TearDown();
    Open(kBrowserCalendar, true);
    EXPECT_FALSE(Tool(PageBrowser::kPageCountId)->IsShown());
    EXPECT_NE(dynamic_cast<UnlimitedNavigator*>(browser_->GetNavigator()), nullptr);
}

TEST_F(PageBrowserTest, BackgroundColourAndPagingReachCanvasAndNavigator)
{
    Open(kBrowserPhotoBook, true);
    const wxColour colour(12, 34, 56);
    browser_->SetBackgroundColour(colour);
    EXPECT_EQ(browser_->GetCanvas()->GetBackgroundColour(), colour);

    PageNavigator* navigator = browser_->GetNavigator();
    auto* field = wxDynamicCast(navigator->FindWindow(PageNavigator::kPageFieldId), wxTextCtrl);
    ASSERT_NE(field, nullptr);
    int posted = 0;
    frame_->Bind(EVT_PAGE_NAVIGATION, [&](wxCommandEvent&) { ++posted; });
    static_cast<Navigation*>(browser_)->SetView(3);
    EXPECT_EQ(view_->GetCurrentView(), 3u);
    EXPECT_EQ(browser_->GetCurrentView(), 3u);
    EXPECT_EQ(field->GetValue(), wxString::Format("%u", view_->PageIndexToNumber(view_->GetCurrentPage())));
    const unsigned last = browser_->GetViewCount() - 1;
    static_cast<Navigation*>(browser_)->SetView(last);
    EXPECT_FALSE(navigator->FindWindow(PageNavigator::kButton3Id)->IsEnabled()); // "vor"
    PumpPendingEvents();
    EXPECT_EQ(posted, 0);
}

// Every page of a wall calendar can be brought into view in the editor and
// in the preview: what the view draws of the page (the month's sheet with
// its days below the photo, which the editor draws taller than the canvas)
// lies inside the canvas's scroll area, and scrolling to its end shows the
// sheet's lower edge.
TEST_F(PageBrowserTest, EveryPartOfEveryCalendarPageCanBeScrolledIntoView)
{
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editor" : "preview");
        Open(kBrowserCalendar, true, editing);
        frame_->SetSize(wxSize(900, 640));
        frame_->Layout();
        PageEditor* canvas = browser_->GetCanvas();
        auto* parts = dynamic_cast<MetaEditorView*>(view_);
        ASSERT_NE(parts, nullptr);
        bool taller = false;
        for (unsigned index = 0; index < browser_->GetViewCount(); ++index) {
            SCOPED_TRACE(index);
            static_cast<Navigation*>(browser_)->SetView(index);
            PumpPendingEvents(); // the view's update notice refits the canvas
            // Drawn as the canvas paints it: the client's size is the area.
            const wxSize client = canvas->GetClientSize();
            wxBitmap picture(client);
            wxMemoryDC dc(picture);
            view_->OnDraw(&dc);
            BookView* shown = parts->GetActiveChild();
            const RenderableDecorator* outermost = nullptr;
            if (auto* editor = dynamic_cast<EditorView*>(shown))
                outermost = editor->GetDecoratorStack()->GetOutermost();
            else if (auto* readonly = dynamic_cast<ReadonlyView*>(shown))
                outermost = readonly->GetDecoratorStack()->GetOutermost();
            ASSERT_NE(outermost, nullptr);
            const wxRect drawn = outermost->GetDrawnRect();
            ASSERT_FALSE(drawn.IsEmpty());
            const wxSize area = canvas->GetVirtualSize();
            EXPECT_TRUE(wxRect(wxPoint(0, 0), area).Contains(drawn))
                << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height
                << " in " << area.x << "x" << area.y;
            canvas->Scroll(0, area.y); // clamped to the last position
            int startX = 0;
            int startY = 0;
            canvas->GetViewStart(&startX, &startY);
            EXPECT_GE(startY * PageEditor::kScrollUnit + client.y, drawn.GetBottom() + 1);
            taller = taller || drawn.GetBottom() >= client.y;
        }
        // The editor draws a month taller than the canvas; the preview fits it.
        EXPECT_EQ(taller, editing);
        TearDown();
    }
}

// A page that reaches past the canvas must show that it does: the scroll
// bars take their room beside the page instead of lying over it as GTK's
// overlay bars do, which stay hidden until the pointer finds the edge. The
// editing canvas keeps both bars all the time; the preview's fits its pages
// and shows none.
TEST_F(PageBrowserTest, TheEditingCanvasShowsItsScrollBarsBesideThePage)
{
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editor" : "preview");
        Open(kBrowserCalendar, editing, editing);
        frame_->SetSize(wxSize(900, 640));
        frame_->Show();
        frame_->Layout();
        static_cast<Navigation*>(browser_)->SetView(1u); // a month: taller in the editor
        PageEditor* canvas = browser_->GetCanvas();
        ASSERT_TRUE(PumpEventsUntil([&] { return canvas->IsShownOnScreen(); }));
        PumpPendingEvents();
        const wxSize window = canvas->GetSize();
        const wxSize client = canvas->GetClientSize();
        if (editing) {
            EXPECT_GT(canvas->GetVirtualSize().y, client.y);
            // An overlay bar leaves the page all but a few pixels of the edge.
            EXPECT_GE(window.x - client.x, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, canvas));
            EXPECT_GE(window.y - client.y, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, canvas));
        } else {
            EXPECT_EQ(client, window);
        }
        TearDown();
    }
}

// The main window replaces its browser on every attach while the editor view
// stays with the document: the browser frees its canvas and navigator and
// nothing else, and the next browser shows the same view.
TEST_F(PageBrowserTest, ReplacingTheBrowserLeavesTheView)
{
    Open(kBrowserPhotoBook, true, false);
    browser_->SetView(nullptr);
    delete browser_;
    browser_ = new PageBrowser(true, GetApplication()->GetSkin(), frame_);
    browser_->SetView(view_);
    static_cast<Navigation*>(browser_)->SetView(2);
    EXPECT_EQ(view_->GetCurrentView(), 2u);
    EXPECT_EQ(view_->GetDocument(), document_);
}

TEST_F(PageBrowserScreenTest, ToolbarButtonsSendTheirActions)
{
    scope_ = std::make_unique<ScopedWorkMode>(RegisteredWorkMode(kProductPhotoBook));
    OpenBrowser(true);
    ASSERT_TRUE(pointer::ShowAndWait(frame_, Tool(PageBrowser::kNewTextBoxTool)));

    // Without a view nothing happens.
    int clicks = 0;
    Tool(PageBrowser::kNewTextBoxTool)->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++clicks;
        event.Skip();
    });
    pointer::ClickMiddle(Tool(PageBrowser::kNewTextBoxTool));
    EXPECT_TRUE(DispatchEventsUntil([&] { return clicks == 1; }));

    auto* recording = new ActionRecordingView;
    browser_->SetView(recording);
    // Every button but the page count's, clicked in the order they stand.
    std::vector<int> expected;
    for (const PageBrowser::ToolButton& tool : PageBrowser::GetToolButtons()) {
        if (tool.id == PageBrowser::kPageCountId)
            continue;
        frame_->Raise();
        pointer::ClickMiddle(Tool(tool.id));
        expected.push_back(tool.action);
        EXPECT_TRUE(DispatchEventsUntil([&] { return recording->actions.size() >= expected.size(); }))
            << "button " << tool.id;
    }
    EXPECT_EQ(recording->actions, expected);
    browser_->SetView(nullptr);
    delete recording;
}

// Every text box of the book, cover pages included.
size_t TextBoxes(BookRoot* root)
{
    size_t count = 0;
    auto countOn = [&](BookPage* page) {
        for (const auto& element : page->GetElements())
            count += dynamic_cast<TextElement*>(element.get()) ? 1 : 0;
    };
    for (unsigned i = 0; i < root->GetCoverPageCount(); ++i)
        countOn(root->GetCoverPage(i));
    for (unsigned i = 0; i < root->GetPageCount(); ++i)
        countOn(root->GetPage(i));
    return count;
}

TEST_F(PageBrowserScreenTest, TextBoxButtonAddsOneUndoStepThroughTheEditorView)
{
    Open(kBrowserPhotoBook, true);
    static_cast<Navigation*>(browser_)->SetView(3); // an inner spread
    ASSERT_TRUE(pointer::ShowAndWait(frame_, Tool(PageBrowser::kNewTextBoxTool)));
    BookRoot* root = document_->GetBook()->GetRoot();
    wxCommandProcessor* processor = document_->GetCommandProcessor();
    ASSERT_NE(processor, nullptr);
    // The view places the box on the drawn spread: wait for the first paint.
    EXPECT_TRUE(DispatchEventsUntil([&] {
        for (unsigned i = 0; i < root->GetPageCount(); ++i) {
            if (root->GetPage(i)->GetScale() > 0)
                return true;
        }
        return false;
    }));
    const size_t boxes = TextBoxes(root);
    const size_t steps = processor->GetCommands().GetCount();

    frame_->Raise();
    pointer::ClickMiddle(Tool(PageBrowser::kNewTextBoxTool));
    EXPECT_TRUE(DispatchEventsUntil([&] { return TextBoxes(root) == boxes + 1; }));
    PumpPendingEvents();
    EXPECT_EQ(TextBoxes(root), boxes + 1);
    EXPECT_EQ(processor->GetCommands().GetCount(), steps + 1);

    processor->Undo();
    EXPECT_EQ(TextBoxes(root), boxes);
    processor->Redo();
    EXPECT_EQ(TextBoxes(root), boxes + 1);
}

TEST_F(PageBrowserScreenTest, PageCountButtonAsksForTheShownDocument)
{
    InstallCurrentPriceList();
    Open(kBrowserPhotoBook, true);
    ASSERT_TRUE(pointer::ShowAndWait(frame_, Tool(PageBrowser::kNewTextBoxTool)));
    BookRoot* root = document_->GetBook()->GetRoot();

    const unsigned pages = root->GetPageCount();
    int asked = 0;
    SetAskPageCount([&](Book&, PriceModel&, wxWindow*, PageCountChoice& choice) {
        ++asked;
        choice.pageCount = pages + 2;
        choice.printPageNumbers = root->GetPageNumbers();
        return true;
    });
    pointer::ClickMiddle(Tool(PageBrowser::kPageCountId));
    EXPECT_TRUE(DispatchEventsUntil([&] { return asked == 1; }));
    EXPECT_EQ(root->GetPageCount(), pages + 2);

    // Without a view the button asks nothing.
    browser_->SetView(nullptr);
    int clicks = 0;
    Tool(PageBrowser::kPageCountId)->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++clicks;
        event.Skip();
    });
    pointer::ClickMiddle(Tool(PageBrowser::kPageCountId));
    EXPECT_TRUE(DispatchEventsUntil([&] { return clicks == 1; }));
    EXPECT_EQ(asked, 1);
    SetAskPageCount(nullptr);
}

} // namespace
