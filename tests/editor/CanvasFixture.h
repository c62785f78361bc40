// A test frame holding a page canvas, for tests that drive the canvas with
// real input or with the events the toolkit would send. The frame stands at
// a fixed spot of the test display; OpenDemoEditor puts the photo-book
// editor of the demo book on the canvas, showing the book's second spread.
// Frames are deleted at the end (never Destroy), so no later modal loop
// paints them.
#pragma once

#include "editor/BookView.h"
#include "editor/PageEditor.h"
#include "tests/support/DocumentFixture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <memory>

class BookDocument;
class EditorView;
class Element;
class ElementContainer;
class MetaEditorView;

class CanvasButtonCounter;

class CanvasFixture : public testing::Test {
protected:
    CanvasFixture();
    ~CanvasFixture() override;
    void SetUp() override;
    void TearDown() override;

    // The demo photo book opened as a document with the work mode's editor
    // on the canvas; view 2 (the second spread) shown and painted once, so
    // its boxes are placed. Fails the test when any step fails.
    void OpenDemoEditor();
    // The active spread editor of the composite.
    EditorView* Spread() const;
    ElementContainer* SpreadContainer() const;
    // The first box of the spread of this type whose centre lies on the
    // canvas; null when there is none.
    Element* FindBox(const std::function<bool(Element*)>& kind) const;
    // The client point of a box's placed frame (fractions of its size).
    wxPoint ClientPointOf(Element* box, double fx = 0.5, double fy = 0.5) const;

    // Shows the frame, raises it and waits until the canvas is on screen.
    bool ShowFrame();
    // Moves the real pointer to a client point of the canvas and waits
    // until it is there.
    void MovePointerTo(const wxPoint& client);
    // A real click at a client point of the canvas: each button event is
    // sent once the canvas got the one before.
    void ClickAt(const wxPoint& client);
    // Such clicks until the canvas got a double click: two, unless the
    // machine is so busy that two awaited clicks came too far apart for
    // GTK; the clicks before are single clicks on the same point.
    void DoubleClickAt(const wxPoint& client);
    // Lets the display and the queued events catch up: waits until the
    // display has answered and no event is left to dispatch.
    static void Settle();
    // Draws the view as the canvas would, placing its boxes.
    void Paint();

    DocumentFixture documents_;
    wxFrame* frame_ = nullptr;
    PageEditor* canvas_ = nullptr;
    BookDocument* document_ = nullptr;
    MetaEditorView* editor_ = nullptr;

private:
    // A left press and release at the pointer, each awaited.
    void PressAndRelease();

    // The left-button events the canvas received, counted by an event
    // filter.
    std::unique_ptr<CanvasButtonCounter> buttonCounter_;
    int presses_ = 0;
    int releases_ = 0;
    int doubleClicks_ = 0;
};

// A view that records what the canvas hands it.
class RecordingView : public BookView {
public:
    struct MouseCall {
        wxEventType type;
        wxPoint at;
    };

    unsigned GetViewCount() override { return 1; }
    unsigned GetCurrentView() override { return 0; }
    void SetView(unsigned) override {}
    unsigned GetPageCount() override { return 1; }
    unsigned GetCurrentPage() override { return 0; }
    void SetPage(unsigned) override {}
    int GetCurrentPageKinds() override { return 0; }
    void DrawPage(wxDC*, const wxRect&) override { ++draws; }

    wxSize GetVirtualSize(const wxSize& client) override
    {
        return virtualSize == wxDefaultSize ? client : virtualSize;
    }
    bool AcceptsDrops() override { return acceptsDrops; }
    wxString GetHintAt(const wxPoint& point) override
    {
        hintPoints.push_back(point);
        return hint;
    }
    wxDragResult OnDragOver(BookDataObject*, const wxPoint& point, wxDragResult) override
    {
        dragPoints.push_back(point);
        return wxDragCopy;
    }
    wxDragResult OnDrop(BookDataObject*, const wxPoint& point, wxDragResult) override
    {
        dropPoints.push_back(point);
        return wxDragCopy;
    }
    bool ProcessEvent(wxEvent& event) override;

    wxSize virtualSize = wxDefaultSize;
    bool acceptsDrops = true;
    wxString hint;
    int draws = 0;
    std::vector<MouseCall> mouse;
    std::vector<int> actions;
    std::vector<wxPoint> hintPoints, dragPoints, dropPoints;
    int captureLosses = 0;
};
