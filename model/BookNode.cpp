#include "model/BookNode.h"

#include <atomic>

namespace {
// Atomic although a book is touched by one thread at a time: a loader thread
// may build a new book while the GUI thread deletes the old one.
std::atomic<int> gLiveNodes{0};
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(BookNode, wxObject);

BookNode::BookNode()
{
    ++gLiveNodes;
}

BookNode::~BookNode()
{
    --gLiveNodes;
}

int BookNode::GetInstanceCount()
{
    return gLiveNodes.load();
}
