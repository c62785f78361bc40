// The preview window over a parent frame that shows the design browser: where
// it opens, that it comes up in front with the keys, the page keys pressed on
// the display, the ways to close it and
// what the parent hears of it, and that a page picked in the preview's own
// navigator moves the parent's browser.
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "editor/PageNavigator.h"
#include "editor/PreviewDialog.h"
#include "document/BookDocument.h"
#include "document/MenuShortcuts.h"
#include "foundation/ProgramEvents.h"
#include "resources/PageLayout.h"
#include "tests/controls/PointerInput.h"
#include "tests/support/DocumentFixture.h"
#include "tests/editor/StoredProduct.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedWorkMode.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <memory>

namespace {

const StoredProduct kPreviewPhotoBook = {kProductPhotoBook, "A4 hoch", "", "Hardcover", 24};

// The parent frame plays the main window: its design browser shows the
// editor view, a page picked anywhere below it moves that browser, and it
// records the preview's closing.
class PreviewFixture : public testing::Test {
protected:
    void OpenParent(BookDocument* document)
    {
        document_ = document;
        ASSERT_NE(document_, nullptr);
        parent_ = new wxFrame(nullptr, wxID_ANY, "Hauptfenster",
                              wxPoint(pointer::kTestFrameX - 300, pointer::kTestFrameY - 300),
                              wxSize(500, 420));
        design_ = new PageBrowser(true, GetApplication()->GetSkin(), parent_);
        editor_ = GetApplication()->GetWorkMode()->CreateEditorView(document_);
        design_->SetView(editor_);
        parent_->Layout();
        parent_->Bind(EVT_PAGE_NAVIGATION, [this](wxCommandEvent& event) {
            design_->SetPage(unsigned(event.GetInt()));
        });
        parent_->Bind(EVT_PREVIEW_CLOSED, [this](wxCommandEvent& event) {
            ++closedEvents_;
            closedView_ = event.GetInt();
        });
    }

    void Open(const StoredProduct& product)
    {
        scope_ = std::make_unique<ScopedWorkMode>(RegisteredWorkMode(product.type));
        OpenParent(OpenStoredProduct(documents_, dir_.WxPath(), product));
    }

    PreviewDialog* OpenPreview(int view, wxWindow* parent)
    {
        auto* preview = new PreviewDialog(document_, view, GetApplication()->GetSkin(), parent,
                                          "Vorschau");
        // Without a window manager Maximize does nothing: the test sizes it.
        preview->SetSize(wxRect(pointer::kTestFrameX, pointer::kTestFrameY, 480, 400));
        preview->Layout();
        return preview;
    }

    // Closes the preview (if still there) and waits until it is gone.
    void WaitUntilGone(wxWeakRef<PreviewDialog>& preview)
    {
        EXPECT_TRUE(DispatchEventsUntil(
            [&] {
                wxTheApp->ProcessIdle();
                return !preview;
            }));
    }

    void TearDown() override
    {
        if (design_)
            design_->SetView(nullptr);
        delete parent_;
        parent_ = nullptr;
        design_ = nullptr;
        PumpPendingEvents();
        if (document_)
            documents_.CloseQuietly(document_);
        document_ = nullptr;
        scope_.reset();
    }

    DocumentFixture documents_;
    ScopedTempDir dir_;
    std::unique_ptr<ScopedWorkMode> scope_;
    BookDocument* document_ = nullptr;
    BookView* editor_ = nullptr;
    wxFrame* parent_ = nullptr;
    PageBrowser* design_ = nullptr;
    int closedEvents_ = 0;
    int closedView_ = -1;
};

using PreviewDialogTest = PreviewFixture;
using PreviewDialogScreenTest = PreviewFixture;

TEST_F(PreviewDialogTest, OpensAtTheDesignViewAndClosesBackToTheParent)
{
    Open(kPreviewPhotoBook);
    static_cast<Navigation*>(design_)->SetView(3);
    wxWeakRef<PreviewDialog> preview = OpenPreview(int(design_->GetCurrentView()), parent_);
    EXPECT_EQ(preview->GetCurrentView(), 3u);
    EXPECT_EQ(preview->GetBrowser()->GetCurrentView(), 3u);
    EXPECT_FALSE(parent_->IsEnabled());
    EXPECT_EQ(preview->GetBrowser()->FindWindow(PageBrowser::kPageCountId), nullptr);

    static_cast<Navigation*>(preview->GetBrowser())->SetView(5);
    preview->Close();
    EXPECT_TRUE(parent_->IsEnabled());
    WaitUntilGone(preview);
    EXPECT_TRUE(DispatchEventsUntil([&] { return closedEvents_ > 0; }));
    EXPECT_EQ(closedEvents_, 1);
    EXPECT_EQ(closedView_, 5);
}

TEST_F(PreviewDialogTest, WithoutParentClosesQuietly)
{
    Open(kPreviewPhotoBook);
    wxWeakRef<PreviewDialog> preview = OpenPreview(0, nullptr);
    EXPECT_TRUE(parent_->IsEnabled());
    preview->Close();
    WaitUntilGone(preview);
    PumpPendingEvents();
    EXPECT_EQ(closedEvents_, 0);
}

TEST_F(PreviewDialogScreenTest, PageKeysMoveOnlyThePreview)
{
    Open(kPreviewPhotoBook);
    wxWeakRef<PreviewDialog> preview = OpenPreview(0, parent_);
    PageEditor* canvas = preview->GetBrowser()->GetCanvas();
    ASSERT_TRUE(pointer::ShowAndWait(preview.get(), canvas));
    const unsigned last = preview->GetBrowser()->GetViewCount() - 1;
    const unsigned designView = design_->GetCurrentView();
    // Every page key's command, counted before the preview handles it.
    int keys = 0;
    preview->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        ++keys;
        event.Skip();
    });

    // Each move typed with the key the key table gives it.
    const struct {
        PageMove move;
        unsigned view;
    } steps[] = {
        {kPreviousView, 0}, // on the first view: nothing
        {kNextView, 1},
        {kLastView, last},
        {kNextView, last}, // past the end: ignored
        {kPreviousView, last - 1},
        {kFirstView, 0},
    };
    for (const auto& step : steps) {
        const MenuShortcut* key = FindShortcut(&MenuShortcut::pageMove, step.move);
        ASSERT_NE(key, nullptr) << step.move;
        preview->Raise();
        const wxRect rect = canvas->GetScreenRect();
        wxUIActionSimulator sim;
        sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        canvas->SetFocus();
        PumpPendingEvents();
        const int keysBefore = keys;
        sim.Char(key->keyCode);
        // Wait for the key's own command, then check where it left the view.
        DispatchEventsUntil([&] { return keys > keysBefore && preview->GetCurrentView() == step.view; });
        EXPECT_EQ(preview->GetCurrentView(), step.view) << "move " << step.move;
    }
    PumpPendingEvents();
    EXPECT_EQ(design_->GetCurrentView(), designView);
    preview->Close();
    WaitUntilGone(preview);
}

// The main window opens the preview from its menu, not by a click into it:
// the preview comes to the front with the keys by itself, so that the page
// keys typed next move it and nothing else.
TEST_F(PreviewDialogScreenTest, OpensInFrontWithThePageKeys)
{
    Open(kPreviewPhotoBook);
    PageEditor* design = design_->GetCanvas();
    ASSERT_TRUE(pointer::ShowAndWait(parent_, design));
    design->SetFocus();
    // The pointer rests on the parent, where the keys would go without a
    // window that took them.
    wxUIActionSimulator sim;
    sim.MouseMove(design->GetScreenRect().GetPosition() + wxPoint(20, 20));
    PumpPendingEvents();

    wxWeakRef<PreviewDialog> preview = OpenPreview(0, parent_);
    preview->Show();
    EXPECT_TRUE(DispatchEventsUntil([&] { return preview->IsActive(); }));
    sim.Char(WXK_PAGEDOWN);
    EXPECT_TRUE(DispatchEventsUntil([&] { return preview->GetCurrentView() == 1; }))
        << preview->GetCurrentView();
    EXPECT_EQ(design_->GetCurrentView(), 0u);
    preview->Close();
    WaitUntilGone(preview);
}

TEST_F(PreviewDialogScreenTest, CloseButtonAndNavigatorReachTheParent)
{
    Open(kPreviewPhotoBook);
    static_cast<Navigation*>(design_)->SetView(3);
    wxWeakRef<PreviewDialog> preview = OpenPreview(3, parent_);
    PageNavigator* navigator = preview->GetBrowser()->GetNavigator();
    wxWindow* next = navigator->FindWindow(PageNavigator::kButton3Id); // "vor"
    ASSERT_TRUE(pointer::ShowAndWait(preview.get(), next));

    // A page picked in the preview climbs to the parent, which moves its
    // design browser there.
    pointer::ClickMiddle(next);
    EXPECT_TRUE(DispatchEventsUntil([&] { return design_->GetCurrentView() == 4; }));
    EXPECT_EQ(preview->GetCurrentView(), 4u);

    wxWindow* close = preview->FindWindow(PreviewDialog::kCloseId + 11000);
    ASSERT_NE(close, nullptr);
    preview->Raise();
    pointer::ClickMiddle(close);
    WaitUntilGone(preview);
    EXPECT_TRUE(parent_->IsEnabled());
    EXPECT_TRUE(DispatchEventsUntil([&] { return closedEvents_ > 0; }));
    EXPECT_EQ(closedView_, 4);
}

} // namespace
