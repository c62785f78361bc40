// A node that is drawn: a book node with the Renderable geometry (drawn
// rectangle and scale set by Place) and a hit test. It knows the root of
// the book it belongs to from construction on.
#pragma once

#include "model/BookNode.h"
#include "render/Renderable.h"

#include <wx/gdicmn.h>

class BookRoot;

class VisibleBookNode : public BookNode, public Renderable {
public:
    // root: not owned; null for nodes outside a book (calendar decorators
    // of previews).
    explicit VisibleBookNode(BookRoot* root);

    // The node when point (device pixels) lies in the drawn rectangle, the
    // left and top edges inside, the right and bottom edges outside; else
    // null.
    virtual VisibleBookNode* HitTest(const wxPoint& point);

    BookRoot* GetRoot() const { return root_; }

private:
    BookRoot* const root_;

    wxDECLARE_ABSTRACT_CLASS(VisibleBookNode);
};
