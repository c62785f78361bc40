// What a page canvas shows: a view of a book document that is also its own
// navigation, passed on to the navigation a subclass names (composites and
// overviews answer the calls themselves). The canvas calls SetCanvas when it
// shows the view, then asks it for its scrollable size, tool tips and drops,
// and draws it through OnDraw.
// A subclass calls PostViewUpdated whenever what it shows changes; the
// canvas repaints once the current handler has returned.
#pragma once

#include "editor/NavigationRelay.h"
#include "render/RenderPass.h"

#include <wx/dnd.h>
#include <wx/docview.h>

class BookDataObject;
class NavigationStrategy;
class OffscreenBuffer;
class PrintableArea;

class BookView : public wxView, public NavigationRelay {
public:
    // The canvas is the view's frame; null until the view is shown.
    virtual void SetCanvas(wxWindow* canvas);
    wxWindow* GetCanvas() const { return GetFrame(); }

    // Page numbers are what the user reads: index + 1. A number above the
    // page count gives the last index; with no pages that is the largest
    // unsigned value, which every SetPage ignores.
    virtual unsigned PageNumberToIndex(unsigned number);
    virtual unsigned PageIndexToNumber(unsigned index);
    // The scroll area for a client size; the client size itself unless the
    // view scrolls.
    virtual wxSize GetVirtualSize(const wxSize& clientSize);
    virtual bool AcceptsDrops();
    // Tool-tip text at a point in view coordinates; empty for none.
    virtual wxString GetHintAt(const wxPoint& point);
    virtual void DrawPage(wxDC* dc, const wxRect& area) = 0;
    virtual wxDragResult OnDragOver(BookDataObject* data, const wxPoint& point,
                                    wxDragResult suggested);
    virtual wxDragResult OnDrop(BookDataObject* data, const wxPoint& point,
                                wxDragResult suggested);

    // Draws the whole DC, whatever its size (an empty one included).
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;

    // Queues one EVT_VIEW_UPDATED, with this view as its object, to the
    // canvas; nothing without canvas. Notices are never merged.
    void PostViewUpdated();

protected:
    // What a view's DrawPage paints: the current node of `navigation`; null
    // without one, and while a worker writes the book, whose nodes may not
    // be placed then: `buffer` draws its last picture instead.
    static PrintableArea* NodeToPaint(wxDC* dc, NavigationStrategy* navigation,
                                      OffscreenBuffer& buffer);
    // What every view's DrawPage does once it knows the node to show and its
    // outermost decorator: places `outermost` in `area` on the DC's
    // background colour, renders it with `pass` into `buffer` on a fresh
    // background and draws the buffer; nothing while the drawn rectangle is
    // empty.
    static void PaintNode(wxDC* dc, const wxRect& area, PrintableArea* outermost, RenderPass pass,
                          OffscreenBuffer& buffer);

private:
    wxDECLARE_ABSTRACT_CLASS(BookView);
};
