// A picture for review: the demo photo book's second spread on a page
// canvas in a test frame, one box selected by a real click, left in the
// build folder as "editor-demo-book.png"; the test also prints the hint the
// canvas shows as tool tip over an empty image box.
#include "editor/EditorView.h"
#include "document/BookEditor.h"
#include "model/ElementContainer.h"
#include "model/ImageElement.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/support/EventPump.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <iostream>

class EditorCanvasDemoScreenTest : public CanvasFixture {};

TEST_F(EditorCanvasDemoScreenTest, TheSecondSpreadWithASelectedBox)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoEditor());
    ASSERT_TRUE(ShowFrame());
    Paint();
    Element* picked = FindBox([](Element* box) { return !dynamic_cast<ImageElement*>(box) || !box->IsEmpty(); });
    ASSERT_NE(nullptr, picked);
    ClickAt(ClientPointOf(picked));
    ASSERT_TRUE(PumpEventsUntil([&] { return Spread()->GetEditor()->GetSelection().size() == 1; }));
    EXPECT_EQ(picked, Spread()->GetEditor()->GetSelection().front());

    // What the canvas paints, drawn the same way into a picture.
    const wxSize client = canvas_->GetClientSize();
    wxBitmap bitmap(client.x, client.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(canvas_->GetBackgroundColour()));
        dc.Clear();
        canvas_->DoPrepareDC(dc);
        canvas_->GetView()->OnDraw(&dc);
    }
    const wxString out = wxString::FromUTF8(VELLORA_TEST_OUTPUT_DIR "/editor-demo-book.png");
    ASSERT_TRUE(bitmap.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_PNG));
    std::cout << "picture: " << out.utf8_str() << '\n';

    // The hint over an empty image box, added on top of the spread.
    ElementContainer* container = SpreadContainer();
    ASSERT_NE(nullptr, container);
    Element* empty =
        container->AddElement(std::make_unique<ImageElement>(container->GetRoot(), 200, 200, 900, 700));
    Spread()->GetEditor()->GetSelection().clear();
    Paint();
    wxUIActionSimulator sim;
    sim.MouseMove(canvas_->ClientToScreen(ClientPointOf(empty)));
    ASSERT_TRUE(PumpEventsUntil([&] {
        return canvas_->ScreenToClient(wxGetMousePosition()) == ClientPointOf(empty);
    }));
    wxTimer timer;
    wxTimerEvent rest(timer);
    canvas_->OnHintTimer(rest);
    const wxString hint = canvas_->GetToolTip() ? canvas_->GetToolTipText() : wxString();
    std::cout << "hint over an empty image box: " << hint.utf8_str() << '\n';
    EXPECT_FALSE(hint.empty());
}
