/*
 * Passes drags on to the canvas's view. While the drag hovers, the view only gives its answer; on
 * the drop the data is fetched first and then handed over.
 */
#include "editor/BookDropTarget.h"

#include "editor/BookView.h"
#include "editor/PageEditor.h"
#include "document/BookDataObject.h"

BookDropTarget::BookDropTarget(PageEditor* canvas)
    : wxDropTarget(new BookDataObject), canvas_(canvas)
{
}

BookDataObject* BookDropTarget::GetBookData() const
{
    // The constructor gave the base class a BookDataObject, which makes this cast valid.
    return static_cast<BookDataObject*>(m_dataObject);
}

wxDragResult BookDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def)
{
    BookView* view = canvas_->GetView();
    if (!view)
        return wxDragNone;
    return view->OnDragOver(GetBookData(), canvas_->ToViewPosition(wxPoint(x, y)), def);
}

wxDragResult BookDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    // Fills the data object, so it must come before the view reads it.
    if (!GetData())
        return wxDragNone;
    BookView* view = canvas_->GetView();
    if (!view)
        return wxDragNone;
    return view->OnDrop(GetBookData(), canvas_->ToViewPosition(wxPoint(x, y)), def);
}
