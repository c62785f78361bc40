#include "tests/editor/CanvasFixture.h"

#include "shell/WorkMode.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "document/BookDocument.h"
#include "foundation/ProgramEvents.h"
#include "model/BookFactory.h"
#include "model/ElementContainer.h"
#include "model/PrintableArea.h"
#include "resources/PageLayout.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/eventfilter.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>

namespace {

// Away from the corner where the controls tests put their frames.
const wxPoint kCanvasFramePosition(40, 40);
const wxSize kCanvasFrameSize(1000, 760);

} // namespace

// Counts the canvas's left-button events before any handler of the canvas
// runs (its double-click handler does not pass the event on), so that a
// click waits for its own events and not for time.
class CanvasButtonCounter : public wxEventFilter {
public:
    CanvasButtonCounter(wxWindow* canvas, int& presses, int& releases, int& doubleClicks)
        : canvas_(canvas), presses_(presses), releases_(releases), doubleClicks_(doubleClicks)
    {
    }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventObject() == canvas_) {
            const wxEventType type = event.GetEventType();
            if (type == wxEVT_LEFT_DOWN)
                ++presses_;
            else if (type == wxEVT_LEFT_UP)
                ++releases_;
            else if (type == wxEVT_LEFT_DCLICK)
                ++doubleClicks_;
        }
        return Event_Skip;
    }

private:
    wxWindow* canvas_;
    int& presses_;
    int& releases_;
    int& doubleClicks_;
};

CanvasFixture::CanvasFixture() = default;
CanvasFixture::~CanvasFixture() = default;

bool RecordingView::ProcessEvent(wxEvent& event)
{
    if (auto* mouseEvent = dynamic_cast<wxMouseEvent*>(&event)) {
        mouse.push_back({event.GetEventType(), mouseEvent->GetPosition()});
        // Like the editor's views, which bind nothing to the wheel.
        return event.GetEventType() != wxEVT_MOUSEWHEEL;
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
    buttonCounter_ = std::make_unique<CanvasButtonCounter>(canvas_, presses_, releases_, doubleClicks_);
    wxEvtHandler::AddFilter(buttonCounter_.get());
    frame_->SendSizeEvent();
}

void CanvasFixture::TearDown()
{
    wxEvtHandler::RemoveFilter(buttonCounter_.get());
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
    if (!DispatchEventsUntil([this] { return canvas_->IsShownOnScreen(); }))
        return false;
    Settle();
    return true;
}

void CanvasFixture::MovePointerTo(const wxPoint& client)
{
    const wxPoint screen = canvas_->ClientToScreen(client);
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    if (!DispatchEventsUntil([&] { return wxGetMousePosition() == screen; }))
        ADD_FAILURE() << "the pointer never reached " << screen.x << ", " << screen.y;
    Settle();
}

void CanvasFixture::PressAndRelease()
{
    wxUIActionSimulator sim;
    // The second press of a double click reaches the canvas as the double
    // click alone: wxGTK drops the plain press that comes just before it.
    const int presses = presses_ + doubleClicks_;
    sim.MouseDown();
    if (!DispatchEventsUntil([&] { return presses_ + doubleClicks_ > presses; }))
        ADD_FAILURE() << "the canvas never got the press";
    // Only now the release: GTK misses one that follows its press at once.
    const int releases = releases_;
    sim.MouseUp();
    if (!DispatchEventsUntil([&] { return releases_ > releases; }))
        ADD_FAILURE() << "the canvas never got the release";
}

void CanvasFixture::ClickAt(const wxPoint& client)
{
    MovePointerTo(client);
    PressAndRelease();
    Settle();
}

void CanvasFixture::DoubleClickAt(const wxPoint& client)
{
    MovePointerTo(client);
    // GTK makes a double click of two presses close enough in time; on a
    // busy machine two awaited clicks may come too far apart. Each click
    // waits for its release, and the double click comes before it, so the
    // clicks go on until one made it: the ones before were single clicks.
    const int doubleClicks = doubleClicks_;
    for (int click = 0; click < 8 && doubleClicks_ == doubleClicks; ++click)
        PressAndRelease();
    if (doubleClicks_ == doubleClicks)
        ADD_FAILURE() << "eight clicks made no double click";
    Settle();
}

void CanvasFixture::Settle()
{
    // Once a query of the pointer has come back, the display has handled
    // every request sent before it and its events have arrived; they are
    // dispatched until none waits.
    const bool settled = DispatchEventsUntil([] {
        wxGetMousePosition();
        return !wxTheApp->Pending() && !wxTheApp->HasPendingEvents();
    });
    if (!settled)
        ADD_FAILURE() << "events kept coming";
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
