// For review: the design browser with both toolbar groups over the demo photo
// book, saved as "page-browser-demo.png" in the build folder.
#include "app/shell/Application.h"
#include "app/shell/WorkMode.h"
#include "controls/GuiStyle.h"
#include "editor/BookView.h"
#include "editor/PageBrowser.h"
#include "editor/PageEditor.h"
#include "editor/document/BookDocument.h"
#include "resources/PageLayout.h"
#include "tests/controls/PointerInput.h"
#include "tests/editor/DocumentFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/ScreenCapture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

TEST(BrowserDemoScreenTest, DesignBrowserOverTheDemoPhotoBook)
{
    DocumentFixture documents;
    ScopedWorkMode mode(RegisteredWorkMode(kProductPhotoBook));
    BookDocument* document = documents.OpenDocument(VELLORA_DEMO_BOOKS_DIR "/Fotobuch A4 Hardcover.vl");
    ASSERT_NE(document, nullptr);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Seite gestalten", wxPoint(0, 0), wxSize(960, 700));
    GuiStyle* skin = GetApplication()->GetSkin();
    skin->ApplyToFrame(frame);
    auto* browser = new PageBrowser(true, skin, frame);
    browser->SetBackgroundColour(skin->GetRightBackgroundColour());
    BookView* editor = GetApplication()->GetWorkMode()->CreateEditorView(document);
    browser->SetView(editor);
    static_cast<Navigation*>(browser)->SetView(2);
    frame->Layout();
    ASSERT_TRUE(pointer::ShowAndWait(frame, browser->GetCanvas()));
    EXPECT_TRUE(SaveScreenWhenSteady(frame->GetScreenRect(),
                                     VELLORA_TEST_OUTPUT_DIR "/page-browser-demo.png"));

    browser->SetView(nullptr);
    delete frame;
    PumpPendingEvents();
    documents.CloseQuietly(document);
}

} // namespace
