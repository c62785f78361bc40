// The base of every node of a product's document tree (roots, spreads,
// pages, spine, elements, decorators): it can be walked by a BookNodeVisitor
// and says whether it is complete (every picture it needs can be loaded).
//
// The class records let callers test a node's kind with wxObject::IsKindOf.
// A process-wide count of live nodes helps to find leaks in tests.
#pragma once

#include <wx/object.h>

class BookNodeVisitor;

class BookNode : public wxObject {
public:
    BookNode();
    ~BookNode() override;
    BookNode(const BookNode&) = delete;
    BookNode& operator=(const BookNode&) = delete;

    // Calls the visitor's operation for this node and walks its children.
    virtual void Accept(BookNodeVisitor& visitor) = 0;
    virtual bool IsComplete() = 0;

    // The number of nodes constructed and not yet destroyed.
    static int GetInstanceCount();
    // A hook for diagnostics around the deletion of a tree; does nothing.
    static void TraceInstances() {}

    wxDECLARE_ABSTRACT_CLASS(BookNode);
};
