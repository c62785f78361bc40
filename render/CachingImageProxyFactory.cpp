#include "render/CachingImageProxyFactory.h"

CachingImageProxyFactory::~CachingImageProxyFactory()
{
    std::lock_guard<std::mutex> lock(mutex_);
    index_.clear();
    entries_.clear();
}

RefPtr<ImageProxy> CachingImageProxyFactory::GetProxy(const wxString& path, const wxString& name,
                                                      wxBitmapType type)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = index_.find(path);
    if (found != index_.end())
        return found->second->second;
    RefPtr<ImageProxy> proxy = CreateProxy(path, name, type);
    entries_.emplace_back(path, proxy);
    index_.emplace(path, std::prev(entries_.end()));
    return proxy;
}

void CachingImageProxyFactory::PurgeUnused()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Only the cache holds it: no other thread can reach it to add one.
        if (it->second->GetRefCount() == 1) {
            index_.erase(it->first);
            it = entries_.erase(it); // releases and destroys the proxy
        } else {
            ++it;
        }
    }
}

void CachingImageProxyFactory::DumpCache()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Nothing is written; every key must find its own entry again.
    for (const Entry& entry : entries_)
        wxASSERT(index_.count(entry.first) == 1);
}

size_t CachingImageProxyFactory::GetCacheSize() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}
