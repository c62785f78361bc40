// A proxy factory that shares one proxy per path: every book, view and
// chooser that shows a picture gets the same proxy, so it is decoded once.
// Paths compare exactly (case-sensitive); the first request for a path fixes
// the proxy's name and type. Thread-safe.
//
// The cache holds one reference on each proxy. PurgeUnused (the application
// calls it when the GUI is idle) releases the proxies nobody else holds;
// destroying the factory releases the cache's references.
#pragma once

#include "render/ImageProxyFactory.h"

#include <list>
#include <map>
#include <mutex>
#include <utility>

class CachingImageProxyFactory : public ImageProxyFactory {
public:
    CachingImageProxyFactory() = default;
    CachingImageProxyFactory(const CachingImageProxyFactory&) = delete;
    CachingImageProxyFactory& operator=(const CachingImageProxyFactory&) = delete;
    ~CachingImageProxyFactory() override;

    // The cached proxy for `path`, made with CreateProxy on the first request.
    RefPtr<ImageProxy> GetProxy(const wxString& path, const wxString& name,
                                wxBitmapType type) override;

    // Releases every proxy that only the cache still references. A proxy
    // on the large-image list has a second reference and stays.
    void PurgeUnused();
    // Diagnostic walk over the cache; no output.
    void DumpCache();
    // The number of cached paths.
    size_t GetCacheSize() const;

protected:
    // A new proxy for `path` whose GetFileName() is exactly `path`.
    virtual RefPtr<ImageProxy> CreateProxy(const wxString& path, const wxString& name,
                                           wxBitmapType type) = 0;

private:
    using Entry = std::pair<wxString, RefPtr<ImageProxy>>;

    mutable std::mutex mutex_; // taken before any of the image-memory locks
    std::list<Entry> entries_;  // in insertion order
    std::map<wxString, std::list<Entry>::iterator> index_;
};
