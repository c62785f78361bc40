// Makes one thumbnail of an ImageListBox on the list's worker thread. It
// holds a reference to the entry's shared picture part, so the entry may be
// removed (or the list cleared) while the item waits or runs; its destructor
// clears the part's queued flag.
#pragma once

#include "document/ImageListImageEntry.h"
#include "foundation/WorkItem.h"

#include <wx/gdicmn.h>

#include <memory>

class ImageWorkItem : public WorkItem {
public:
    // `box`: the thumbnail box the picture is fitted into.
    ImageWorkItem(std::shared_ptr<ImageListImageEntry::Picture> picture, const wxSize& box);
    ~ImageWorkItem() override;

    // Asks the proxy for the picture fitted into the box, which the proxy
    // keeps: the row then draws from that product without decoding.
    void Run() override;

    // The size the picture of `proxy` is shown at inside `box`.
    static wxSize FittedSize(ImageProxy& proxy, const wxSize& box);

private:
    std::shared_ptr<ImageListImageEntry::Picture> picture_;
    wxSize box_;
};
