// A view joined from two child views, a cover view and an inner view, that
// the canvas and the navigators treat as one view. An owning composite (the
// previews) deletes its children with itself; an editor composite does not,
// the document deletes those.
//
// The children are tracked, not just pointed at: a child deleted before its
// composite (the document deletes its views one by one, in any order) is
// forgotten, so an owning composite deletes only the children still alive
// and every view is deleted exactly once.
#pragma once

#include "editor/BookView.h"

#include <wx/weakref.h>

class MetaView : public BookView {
public:
    MetaView(BookView* first, BookView* second, bool ownsChildren);
    ~MetaView() override;

    // Null once the child was deleted.
    BookView* GetFirstChild() const { return first_.get(); }
    BookView* GetSecondChild() const { return second_.get(); }
    bool OwnsChildren() const { return ownsChildren_; }

private:
    bool ownsChildren_;
    wxWeakRef<BookView> first_;
    wxWeakRef<BookView> second_;

    wxDECLARE_ABSTRACT_CLASS(MetaView);
};
