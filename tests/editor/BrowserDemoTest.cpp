// For review, saved in the build folder: the design browser with both toolbar
// groups over the demo photo book ("page-browser-demo.png"), and the preview
// window over a frame that shows such a browser, opened at the book's cover
// spread ("preview-window-demo.png"). The windows are painted off the display.
#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "controls/GuiStyle.h"
#include "editor/BookView.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "editor/PreviewDialog.h"
#include "document/BookDocument.h"
#include "resources/PageLayout.h"
#include "tests/controls/PointerInput.h"
#include "tests/controls/SkinFixture.h"
#include "tests/support/DocumentFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/WindowPicture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// The designer's page area: a frame with the design browser over the book's
// third view.
struct DesignFrame {
    explicit DesignFrame(BookDocument* document)
    {
        GuiStyle* skin = GetApplication()->GetSkin();
        skin->ApplyToFrame(frame);
        browser->SetBackgroundColour(skin->GetRightBackgroundColour());
        browser->SetView(GetApplication()->GetWorkMode()->CreateEditorView(document));
        static_cast<Navigation*>(browser)->SetView(2);
        frame->Layout();
    }
    ~DesignFrame()
    {
        browser->SetView(nullptr);
        delete frame;
        PumpPendingEvents();
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Seite gestalten", wxPoint(0, 0),
                                 wxSize(960, 700));
    PageBrowser* browser = new PageBrowser(true, GetApplication()->GetSkin(), frame);
};

// True when `a` and `b` hold the same pixels inside `area`.
bool SamePixels(const wxImage& a, const wxImage& b, const wxRect& area)
{
    for (int y = area.y; y <= area.GetBottom(); ++y) {
        for (int x = area.x; x <= area.GetRight(); ++x) {
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                return false;
        }
    }
    return true;
}

TEST(BrowserDemoTest, DesignBrowserOverTheDemoPhotoBook)
{
    DocumentFixture documents;
    ScopedWorkMode mode(RegisteredWorkMode(kProductPhotoBook));
    BookDocument* document = documents.OpenDocument(VELLORA_DEMO_BOOKS_DIR "/Fotobuch A4 Hardcover.vl");
    ASSERT_NE(document, nullptr);

    DesignFrame design(document); // goes before the documents
    ASSERT_TRUE(pointer::ShowAndWait(design.frame, design.browser->GetCanvas()));
    EXPECT_TRUE(SaveWindowPicture(*design.frame, VELLORA_TEST_OUTPUT_DIR "/page-browser-demo.png"));
}

TEST(BrowserDemoTest, PreviewWindowOverTheDesignBrowser)
{
    DocumentFixture documents;
    ScopedWorkMode mode(RegisteredWorkMode(kProductPhotoBook));
    BookDocument* document = documents.OpenDocument(VELLORA_DEMO_BOOKS_DIR "/Fotobuch A4 Hardcover.vl");
    ASSERT_NE(document, nullptr);

    DesignFrame design(document); // goes before the documents
    wxFrame* parent = design.frame;
    ASSERT_TRUE(pointer::ShowAndWait(parent, design.browser->GetCanvas()));

    // Without a window manager the preview cannot maximize: it covers the
    // middle of the parent, whose edges stay in the picture.
    const wxRect place(100, 70, 760, 560);
    auto* preview = new PreviewDialog(document, 0, GetApplication()->GetSkin(), parent, "Vorschau");
    preview->SetSize(place);
    preview->Layout();
    ASSERT_TRUE(pointer::ShowAndWait(preview, preview->GetBrowser()->GetCanvas()));
    EXPECT_EQ(preview->GetCurrentView(), 0u); // the cover spread

    // The preview's place and size reach the display, and the pages'
    // pictures arrive from worker threads, after the windows first show;
    // under a window manager the frame and the preview are still being
    // resized and laid out for a while after that (the preview then paints
    // nothing yet, or paints its parts at passing places). So the check waits
    // until the preview stands at its place, the parent paints the same
    // before and after the picture, and the picture shows the preview
    // covering its place with the parent around it.
    wxImage parentAlone;
    wxImage picture;
    const wxRect above(0, 0, 960, place.y);
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] {
        if (preview->GetScreenPosition() != place.GetPosition())
            return false;
        parentAlone = PaintWindow(*parent);
        picture = PaintWindows(*parent, {preview});
        const wxImage after = PaintWindow(*parent);
        if (!parentAlone.IsOk() || !picture.IsOk() || !after.IsOk() ||
            picture.GetSize() != parentAlone.GetSize() || after.GetSize() != parentAlone.GetSize())
            return false;
        return SamePixels(parentAlone, after, wxRect(wxPoint(0, 0), after.GetSize())) &&
               !SamePixels(picture, parentAlone, place) && SamePixels(picture, parentAlone, above);
    })) << "the preview did not come to cover its place with the parent shown around it";
    EXPECT_TRUE(picture.SaveFile(VELLORA_TEST_OUTPUT_DIR "/preview-window-demo.png",
                                 wxBITMAP_TYPE_PNG));

    delete preview; // with its view
}

} // namespace
