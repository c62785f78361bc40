// The page canvas: what its view is handed (mouse events in view
// coordinates, key actions, drops, hint requests), its scroll area, its drop
// target's life, and real input on the demo photo book's editor.
#include "editor/BookDropTarget.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "editor/PageEditor.h"
#include "document/BookDataObject.h"
#include "document/BookDocument.h"
#include "document/EditorActions.h"
#include "foundation/platform/ToolTips.h"
#include "model/ElementContainer.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <memory>

namespace {

// GTK's drop target reads data only during a real drag: this one reports
// the data object the test filled.
class FilledDropTarget : public BookDropTarget {
public:
    using BookDropTarget::BookDropTarget;
    bool GetData() override { return filled; }
    bool filled = true;
};

// Takes the mouse capture away from whoever holds it, the way GTK reports
// a grab another window took.
void StealCapture()
{
    wxWindow::GTKHandleCaptureLost();
}

wxSize ScrollRate(wxScrolledWindow* window)
{
    int x = -1;
    int y = -1;
    window->GetScrollPixelsPerUnit(&x, &y);
    return wxSize(x, y);
}

bool HasType(const RecordingView& view, wxEventType type, const wxPoint& at)
{
    for (const auto& call : view.mouse) {
        if (call.type == type && call.at == at)
            return true;
    }
    return false;
}

} // namespace

class PageEditorTest : public CanvasFixture {};
class PageEditorScreenTest : public CanvasFixture {};

TEST_F(PageEditorTest, TheScrollAreaFollowsTheView)
{
    RecordingView view;
    canvas_->SetView(&view);
    EXPECT_EQ(wxSize(0, 0), ScrollRate(canvas_)); // the view fits the client area

    const wxSize client = canvas_->GetClientSize();
    view.virtualSize = wxSize(client.x + 500, client.y);
    view.PostViewUpdated();
    ASSERT_TRUE(PumpEventsUntil([&] { return ScrollRate(canvas_).x != 0; }));
    EXPECT_EQ(wxSize(10, 0), ScrollRate(canvas_));
    EXPECT_EQ(view.virtualSize, canvas_->GetVirtualSize());

    view.virtualSize = wxSize(client.x, client.y + 1);
    view.PostViewUpdated();
    ASSERT_TRUE(PumpEventsUntil([&] { return ScrollRate(canvas_).y != 0; }));
    EXPECT_EQ(wxSize(0, 10), ScrollRate(canvas_));
}

TEST_F(PageEditorTest, DropsReachTheCurrentViewInViewCoordinates)
{
    RecordingView view;
    view.virtualSize = wxSize(4000, 4000);
    canvas_->SetView(&view);
    ASSERT_TRUE(ShowFrame());
    canvas_->Scroll(3, 2);
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetViewStart() == wxPoint(3, 2); }));

    FilledDropTarget target(canvas_);
    target.GetBookData()->SetContent(2, "/tmp/bild.jpg");
    EXPECT_EQ(wxDragCopy, target.OnDragOver(7, 9, wxDragMove));
    EXPECT_EQ(wxDragCopy, target.OnData(7, 9, wxDragMove));
    EXPECT_EQ(std::vector<wxPoint>{wxPoint(37, 29)}, view.dragPoints);
    EXPECT_EQ(std::vector<wxPoint>{wxPoint(37, 29)}, view.dropPoints);

    // No data, or no view any more: nothing reaches a view.
    target.filled = false;
    EXPECT_EQ(wxDragNone, target.OnData(7, 9, wxDragCopy));
    target.filled = true;
    canvas_->SetView(nullptr);
    EXPECT_EQ(wxDragNone, target.OnDragOver(7, 9, wxDragCopy));
    EXPECT_EQ(wxDragNone, target.OnData(7, 9, wxDragCopy));
    EXPECT_EQ(1u, view.dropPoints.size());
}

TEST_F(PageEditorTest, TheDropTargetComesAndGoesWithTheView)
{
    RecordingView editing;
    RecordingView readonly;
    readonly.acceptsDrops = false;

    canvas_->SetView(&editing);
    auto* target = dynamic_cast<BookDropTarget*>(canvas_->GetDropTarget());
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(canvas_, target->GetCanvas());
    EXPECT_EQ(canvas_, editing.GetCanvas());
    canvas_->SetView(nullptr);
    EXPECT_EQ(nullptr, canvas_->GetDropTarget());
    EXPECT_EQ(nullptr, editing.GetCanvas()); // no more notices to this canvas

    canvas_->SetView(&editing);
    canvas_->SetView(&readonly);
    EXPECT_EQ(nullptr, canvas_->GetDropTarget());
    EXPECT_EQ(canvas_, readonly.GetCanvas());
}

TEST_F(PageEditorTest, WithoutViewInputIsIgnoredAndOnlyTheBackgroundIsPainted)
{
    auto gone = std::make_unique<RecordingView>();
    canvas_->SetView(gone.get());
    gone.reset(); // a view deleted while shown is forgotten
    EXPECT_EQ(nullptr, canvas_->GetView());
    ASSERT_TRUE(ShowFrame());

    wxMouseEvent press(wxEVT_LEFT_DOWN);
    canvas_->ProcessWindowEvent(press);
    EXPECT_FALSE(canvas_->IsMouseCaptured());
    EXPECT_FALSE(canvas_->HasCapture());

    // A mapped key is swallowed, any other passed on.
    wxKeyEvent del(wxEVT_KEY_DOWN);
    del.m_keyCode = WXK_DELETE;
    EXPECT_TRUE(canvas_->ProcessWindowEvent(del));
    wxKeyEvent letter(wxEVT_KEY_DOWN);
    letter.m_keyCode = 'A';
    EXPECT_FALSE(canvas_->ProcessWindowEvent(letter));

    wxTimer timer;
    wxTimerEvent rest(timer);
    canvas_->OnHintTimer(rest);
    EXPECT_EQ(nullptr, canvas_->GetToolTip());
    canvas_->Refresh();
    canvas_->Update(); // paints the background alone
}

// An editing view gets the wheel and the canvas does not scroll, even though
// the view leaves the wheel unhandled; a page taller than the canvas is
// reached with the scroll bars.
TEST_F(PageEditorTest, TheWheelScrollsOnlyAReadOnlyViewAndMotionWithoutButtonStaysHere)
{
    struct Case {
        bool editing;
        bool reachesView;
    };
    const Case kCases[] = {{true, true}, {false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.editing ? "editing view" : "read-only view");
        RecordingView view;
        view.acceptsDrops = c.editing;
        canvas_->SetView(&view);
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = -120;
        wheel.m_wheelDelta = 120;
        // Handled means kept from the toolkit, which would scroll.
        EXPECT_EQ(c.reachesView, canvas_->ProcessWindowEvent(wheel));
        EXPECT_EQ(c.reachesView, HasType(view, wxEVT_MOUSEWHEEL, wxPoint(0, 0)));

        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_x = 40;
        motion.m_y = 50;
        canvas_->ProcessWindowEvent(motion);
        EXPECT_FALSE(HasType(view, wxEVT_MOTION, wxPoint(40, 50)));
        canvas_->SetView(nullptr);
    }
}

// Notches that come faster than the canvas repaints add up to one scroll by
// all of them, three units a notch: a large window on a display without a
// graphics processor would otherwise repaint once a notch and trail behind.
TEST_F(PageEditorTest, WheelNotchesThatComeTogetherScrollOnceByAllOfThem)
{
    RecordingView view;
    view.acceptsDrops = false;
    view.virtualSize = wxSize(200, 8000);
    canvas_->SetView(&view);
    ASSERT_TRUE(ShowFrame());
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetViewStart() == wxPoint(0, 0); }));
    auto turn = [&](int rotation) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        return canvas_->ProcessWindowEvent(wheel);
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(turn(-120));
    // Half a notch waits for its other half.
    EXPECT_TRUE(turn(-60));
    EXPECT_EQ(canvas_->GetViewStart(), wxPoint(0, 0)) << "scrolled once, after the notches";
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetViewStart().y != 0; }));
    EXPECT_EQ(canvas_->GetViewStart(), wxPoint(0, 15));
    EXPECT_TRUE(turn(-60));
    EXPECT_TRUE(turn(120));
    EXPECT_TRUE(turn(120));
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetViewStart().y != 15; }));
    EXPECT_EQ(canvas_->GetViewStart(), wxPoint(0, 12));
    canvas_->SetView(nullptr);
}

TEST_F(PageEditorScreenTest, TheHintAtThePointerBecomesTheToolTip)
{
    RecordingView view;
    view.virtualSize = wxSize(4000, 4000);
    canvas_->SetView(&view);
    ASSERT_TRUE(ShowFrame());
    canvas_->Scroll(2, 5);
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetViewStart() == wxPoint(2, 5); }));
    MovePointerTo(wxPoint(40, 30));

    view.hint = wxString::FromUTF8("Ziehen Sie ein Bild in diese Box.");
    wxTimer timer;
    wxTimerEvent rest(timer);
    canvas_->OnHintTimer(rest);
    ASSERT_NE(nullptr, canvas_->GetToolTip());
    EXPECT_EQ(view.hint, canvas_->GetToolTipText());
    ASSERT_EQ(1u, view.hintPoints.size());
    const wxPoint client = canvas_->ScreenToClient(wxGetMousePosition());
    EXPECT_EQ(client + wxPoint(20, 50), view.hintPoints[0]);

    view.hint.clear(); // a stale tip goes
    canvas_->OnHintTimer(rest);
    EXPECT_EQ(nullptr, canvas_->GetToolTip());
}

// A hint tells about the spot where the pointer rests. Moving on, leaving
// or acting there takes it down; it used to stay, so that "einfügen" of an
// empty text box stood over a filled one and over the tool bar.
TEST_F(PageEditorScreenTest, AHintEndsWithTheRestThatShowedIt)
{
    RecordingView view;
    view.hint = wxString::FromUTF8("Doppelklicken Sie, um Text einzufügen.");
    canvas_->SetView(&view);
    ASSERT_TRUE(ShowFrame());
    MovePointerTo(wxPoint(40, 30));
    wxTimer timer;
    wxTimerEvent rest(timer);

    // GTK shows the tip in a window of its own, listed with the window the
    // canvas lies in; the designer takes it down with HideToolTipsOf when
    // that window stops being the active one.
    canvas_->OnHintTimer(rest);
    ASSERT_TRUE(DispatchEventsUntil([&] {
        const std::vector<ShownToolTip> shown = ListShownToolTips();
        return shown.size() == 1 && shown[0].text == view.hint;
    }));
    EXPECT_EQ(frame_, ListShownToolTips()[0].owner);
    HideToolTipsOf(*frame_);
    EXPECT_TRUE(ListShownToolTips().empty());

    struct Case {
        const char* what;
        wxEventType type;
    };
    const Case kCases[] = {
        {"the pointer moves on", wxEVT_MOTION},       {"the pointer leaves", wxEVT_LEAVE_WINDOW},
        {"a left press", wxEVT_LEFT_DOWN},            {"a double click", wxEVT_LEFT_DCLICK},
        {"a right press", wxEVT_RIGHT_DOWN},          {"the wheel", wxEVT_MOUSEWHEEL},
    };
    for (const Case& c : kCases) {
        canvas_->OnHintTimer(rest);
        ASSERT_NE(nullptr, canvas_->GetToolTip()) << c.what;
        wxMouseEvent event(c.type);
        event.m_x = 41;
        event.m_y = 30;
        event.SetEventObject(canvas_);
        canvas_->ProcessWindowEvent(event);
        EXPECT_EQ(nullptr, canvas_->GetToolTip()) << c.what;
        wxMouseEvent release(wxEVT_LEFT_UP);
        canvas_->ProcessWindowEvent(release);
    }

    // No hint comes up while a dialog runs beside the pointer (it used to
    // stand over the picture dialog) ...
    canvas_->UnsetToolTip();
    const size_t asked = view.hintPoints.size();
    wxDialog dialog(frame_, wxID_ANY, "Bild bearbeiten", frame_->GetScreenPosition() + wxPoint(300, 0),
                    wxSize(200, 100));
    bool hintDuringDialog = true;
    wxTheApp->CallAfter([&] {
        canvas_->OnHintTimer(rest);
        hintDuringDialog = canvas_->GetToolTip() != nullptr;
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    EXPECT_FALSE(hintDuringDialog);
    // ... nor while the pointer is off the canvas, where the view is not
    // even asked.
    MovePointerTo(wxPoint(canvas_->GetClientSize().x + 30, 30));
    canvas_->OnHintTimer(rest);
    EXPECT_EQ(nullptr, canvas_->GetToolTip());
    EXPECT_EQ(asked, view.hintPoints.size());
}

TEST_F(PageEditorScreenTest, AClickReachesTheViewWithTheScrollOffset)
{
    RecordingView view;
    view.virtualSize = wxSize(4000, 600);
    canvas_->SetView(&view);
    ASSERT_TRUE(ShowFrame());
    canvas_->Scroll(3, 0);
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetViewStart() == wxPoint(3, 0); }));

    ClickAt(wxPoint(5, 5));
    ASSERT_TRUE(PumpEventsUntil([&] { return HasType(view, wxEVT_LEFT_UP, wxPoint(35, 5)); }));
    EXPECT_TRUE(HasType(view, wxEVT_LEFT_DOWN, wxPoint(35, 5)));
    EXPECT_FALSE(canvas_->IsMouseCaptured());
    EXPECT_FALSE(canvas_->HasCapture());
}

TEST_F(PageEditorScreenTest, DeleteAndTheArrowsBecomeActionsAndLettersGoOn)
{
    RecordingView view;
    canvas_->SetView(&view);
    std::vector<int> chars;
    canvas_->Bind(wxEVT_CHAR, [&](wxKeyEvent& event) {
        chars.push_back(event.GetKeyCode());
        event.Skip();
    });
    ASSERT_TRUE(ShowFrame());
    // The press gives the canvas the focus; without a window manager the
    // keyboard also follows the pointer.
    ClickAt(wxPoint(200, 200));
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->HasFocus(); }));
    wxUIActionSimulator sim;
    for (int key : {int(WXK_DELETE), int(WXK_LEFT), int(WXK_RIGHT), int(WXK_DOWN), int(WXK_UP), int('a')}) {
        sim.Char(key);
        Settle();
    }
    ASSERT_TRUE(PumpEventsUntil([&] { return view.actions.size() >= 5 && !chars.empty(); }));
    Settle();
    EXPECT_EQ((std::vector<int>{kEditorDelete, kEditorNudgeLeft, kEditorNudgeRight, kEditorNudgeDown,
                                kEditorNudgeUp}),
              view.actions);
    EXPECT_EQ(std::vector<int>{'a'}, chars);
}

TEST_F(PageEditorScreenTest, ADragThatLosesTheCaptureRestoresTheBoxes)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoEditor());
    ASSERT_TRUE(ShowFrame());
    Paint();
    Element* box = FindBox([](Element* e) { return dynamic_cast<ImageElement*>(e) != nullptr; });
    ASSERT_NE(nullptr, box);
    const wxRect before = box->GetRect();

    wxUIActionSimulator sim;
    const wxPoint from = canvas_->ClientToScreen(ClientPointOf(box));
    sim.MouseMove(from);
    Settle();
    sim.MouseDown();
    Settle();
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(from + wxPoint(15 * step, 10 * step));
        Settle();
    }
    ASSERT_TRUE(PumpEventsUntil([&] { return box->GetRect() != before; }));
    ASSERT_TRUE(canvas_->IsMouseCaptured());

    StealCapture();
    Settle();
    EXPECT_FALSE(canvas_->IsMouseCaptured());
    EXPECT_EQ(before, box->GetRect());
    sim.MouseUp();
    Settle();
    EXPECT_EQ(before, box->GetRect());
    EXPECT_EQ(0u, document_->GetCommandProcessor()->GetCommands().GetCount());
}

TEST_F(PageEditorScreenTest, ADoubleClickOnATextBoxOpensItsDialogOnceAndKeepsNoCapture)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoEditor());
    ElementContainer* container = SpreadContainer();
    ASSERT_NE(nullptr, container);
    container->SetEditable(true);
    Element* text = container->AddElement(
        std::make_unique<TextElement>(container->GetRoot(), 300, 300, 1200, 600));
    ASSERT_TRUE(ShowFrame());
    Paint();

    ScriptedDialogs dialogs;
    dialogs.AddAnswer(wxID_CANCEL);
    DoubleClickAt(ClientPointOf(text));
    ASSERT_TRUE(PumpEventsUntil([&] { return !dialogs.Seen().empty(); }));
    Settle();
    EXPECT_EQ(1u, dialogs.Seen().size());
    EXPECT_FALSE(canvas_->IsMouseCaptured());
    EXPECT_EQ(nullptr, wxWindow::GetCapture());
    EXPECT_EQ(EditorView::kIdle, Spread()->GetDragMode()); // actions still work
    EXPECT_EQ(0u, document_->GetCommandProcessor()->GetCommands().GetCount());
}
