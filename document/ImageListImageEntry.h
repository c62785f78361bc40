// One thumbnail row of an ImageListBox. The picture and the "thumbnail
// requested" flag live in a shared part that a queued thumbnail work item
// holds a reference to, so removing the entry while its item waits or runs
// frees nothing the worker still uses.
#pragma once

#include "foundation/RefPtr.h"
#include "render/ImageProxy.h"

#include <wx/clntdata.h>
#include <wx/string.h>

#include <atomic>
#include <memory>

class ImageListImageEntry {
public:
    // What the entry shares with its thumbnail work item.
    struct Picture {
        explicit Picture(RefPtr<ImageProxy> proxy) : proxy(std::move(proxy)) {}
        const RefPtr<ImageProxy> proxy;
        // A work item for this picture exists: written by the item's
        // destructor (worker thread or GUI thread), read while painting.
        std::atomic<bool> queued{false};
    };

    ImageListImageEntry(RefPtr<ImageProxy> proxy, const wxString& label, const wxString& key,
                        int rank, bool givenProxy)
        : label(label), rank(rank), picture(std::make_shared<Picture>(std::move(proxy))),
          givenProxy(givenProxy), key(key)
    {
    }

    ImageProxy* GetProxy() const { return picture->proxy.get(); }
    bool IsQueued() const { return picture->queued.load(); }

    wxString label;
    int rank = 0;
    std::unique_ptr<wxClientData> clientData;
    const std::shared_ptr<Picture> picture;
    // The key is in the list's used-images list: the row shows the check mark.
    bool used = false;
    // The row was last painted with its thumbnail (GUI thread only).
    bool shownReady = false;
    // A rendered preview handed in by the creator: drawn at once, never
    // through the worker.
    const bool givenProxy;
    wxString key;
};
