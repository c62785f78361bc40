/*
 * Add keeps raw pointers, so each reference must outlive the Apply that follows; Apply works
 * through them in the order added.
 */
#include "model/StoredPictures.h"

#include "render/ImageProxy.h"
#include "render/ImageProxyFactory.h"
#include "render/ImageReference.h"

void StoredPictures::Add(ImageReference& reference, const wxString& storedPath,
                         const wxString& displayName)
{
    entries_.push_back({&reference, storedPath, displayName});
}

void StoredPictures::Apply(ImageProxyFactory* factory)
{
    // The entries stay queued for a later call.
    if (!factory)
        return;
    for (const Entry& entry : entries_) {
        RefPtr<ImageProxy> copy = factory->GetProxy(entry.path, entry.name, wxBITMAP_TYPE_ANY);
        copy->Unload(kUnloadBeneath);
        entry.reference->SetImage(copy);
    }
    // Makes a second Apply do nothing.
    entries_.clear();
}
