#include "model/VisibleBookNode.h"

wxIMPLEMENT_ABSTRACT_CLASS(VisibleBookNode, BookNode);

VisibleBookNode::VisibleBookNode(BookRoot* root) : root_(root) {}

VisibleBookNode* VisibleBookNode::HitTest(const wxPoint& point)
{
    // wxRect::Contains counts the right and bottom edges as outside.
    return GetDrawnRect().Contains(point) ? this : nullptr;
}
