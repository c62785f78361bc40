#include "editor/MetaView.h"

wxIMPLEMENT_ABSTRACT_CLASS(MetaView, BookView);

MetaView::MetaView(BookView* first, BookView* second, bool ownsChildren)
    : ownsChildren_(ownsChildren), first_(first), second_(second)
{
}

MetaView::~MetaView()
{
    if (!ownsChildren_)
        return;
    // Deleting the first child may not touch the second, but read each
    // reference only when its turn comes.
    delete first_.get();
    delete second_.get();
}
