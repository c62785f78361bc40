// The drop target a page canvas installs for a view that accepts drops: it
// turns the window point of a drag into view coordinates (adding the
// canvas's scroll offset) and hands the dragged BookDataObject to the
// canvas's current view, asked afresh on every call, so a replaced view is
// never reached. Owned by the toolkit once set on the canvas; owns its data
// object.
#pragma once

#include <wx/dnd.h>

class BookDataObject;
class PageEditor;

class BookDropTarget : public wxDropTarget {
public:
    explicit BookDropTarget(PageEditor* canvas);

    // The view's answer at the point; wxDragNone without view.
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    // Reads the dragged data (GetData) and lets the view apply it;
    // wxDragNone when there is no data or no view.
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    BookDataObject* GetBookData() const;
    PageEditor* GetCanvas() const { return canvas_; }

private:
    PageEditor* canvas_;
};
