#include "tests/editor/CanvasFixture.h"

#include "app/shell/WorkMode.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "editor/document/BookDocument.h"
#include "foundation/ProgramEvents.h"
#include "model/BookFactory.h"
#include "model/ElementContainer.h"
#include "model/PrintableArea.h"
#include "resources/PageLayout.h"
#include "tests/support/RegisteredWorkMode.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

// Away from the corner where the controls tests put their frames.
const wxPoint kCanvasFramePosition(40, 40);
const wxSize kCanvasFrameSize(1000, 760);

} // namespace

bool RecordingView::ProcessEvent(wxEvent& event)
{
    if (auto* mouseEvent = dynamic_cast<wxMouseEvent*>(&event)) {
        mouse.push_back({event.GetEventType(), mouseEvent->GetPosition()});
        return true;
    }
    if (event.GetEventType() == EVT_EDITOR_ACTION) {
        actions.push_back(static_cast<wxCommandEvent&>(event).GetInt());
        return true;
    }
    if (event.GetEventType() == wxEVT_MOUSE_CAPTURE_LOST) {
        ++captureLosses;
        return true;
    }
    return BookView::ProcessEvent(event);
}

void CanvasFixture::SetUp()
{
    frame_ = new wxFrame(nullptr, wxID_ANY, "Canvas", kCanvasFramePosition, kCanvasFrameSize);
    canvas_ = new PageEditor(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                             "PageEditor");
    frame_->SendSizeEvent();
}

void CanvasFixture::TearDown()
{
    canvas_->SetView(nullptr);
    if (document_)
        documents_.CloseQuietly(document_);
    delete frame_;
}

void CanvasFixture::OpenDemoEditor()
{
    document_ = documents_.OpenDocument(
        wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR "/Fotobuch A4 Hardcover.vl"));
    ASSERT_NE(nullptr, document_);
    editor_ = dynamic_cast<MetaEditorView*>(
        RegisteredWorkMode(kProductPhotoBook)->CreateEditorView(document_));
    ASSERT_NE(nullptr, editor_);
    editor_->SetView(2);
    canvas_->SetView(editor_);
    ASSERT_NE(nullptr, Spread());
    Paint();
}

EditorView* CanvasFixture::Spread() const
{
    return editor_ ? dynamic_cast<EditorView*>(editor_->GetActiveChild()) : nullptr;
}

ElementContainer* CanvasFixture::SpreadContainer() const
{
    PrintableArea* node = Spread() ? Spread()->GetCurrentNode() : nullptr;
    return node ? node->GetContainer() : nullptr;
}

Element* CanvasFixture::FindBox(const std::function<bool(Element*)>& kind) const
{
    ElementContainer* container = SpreadContainer();
    if (!container)
        return nullptr;
    const wxRect client(wxPoint(0, 0), canvas_->GetClientSize());
    for (const auto& box : container->GetElements()) {
        if (kind(box.get()) && client.Contains(ClientPointOf(box.get())))
            return box.get();
    }
    return nullptr;
}

wxPoint CanvasFixture::ClientPointOf(Element* box, double fx, double fy) const
{
    const wxRect r = box->GetDrawnRect();
    wxPoint view(r.x + int(r.width * fx), r.y + int(r.height * fy));
    int x = 0;
    int y = 0;
    canvas_->ToViewPosition(&x, &y);
    return view - wxPoint(x, y);
}

bool CanvasFixture::ShowFrame()
{
    frame_->Show();
    frame_->Raise();
    wxStopWatch watch;
    while (!canvas_->IsShownOnScreen() && watch.Time() < 20000) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    Settle();
    return canvas_->IsShownOnScreen();
}

void CanvasFixture::ClickAt(const wxPoint& client)
{
    wxUIActionSimulator sim;
    sim.MouseMove(canvas_->ClientToScreen(client));
    Settle();
    sim.MouseDown();
    Settle();
    sim.MouseUp();
    Settle();
}

void CanvasFixture::DoubleClickAt(const wxPoint& client)
{
    wxUIActionSimulator sim;
    sim.MouseMove(canvas_->ClientToScreen(client));
    Settle();
    const auto briefly = [] {
        wxMilliSleep(5);
        wxYield();
    };
    for (int click = 0; click < 2; ++click) {
        sim.MouseDown();
        briefly();
        sim.MouseUp();
        briefly();
    }
    Settle();
}

void CanvasFixture::Settle()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(10);
    }
}

void CanvasFixture::Paint()
{
    // A paint context exists only while GTK draws the window: the view
    // draws into a memory context of the client size instead, as it would
    // into the canvas's back buffer.
    wxBitmap bitmap(canvas_->GetClientSize().x, canvas_->GetClientSize().y, 24);
    wxMemoryDC dc(bitmap);
    canvas_->DoPrepareDC(dc);
    if (canvas_->GetView())
        canvas_->GetView()->OnDraw(&dc);
}
