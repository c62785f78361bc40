#include "render/ImageMemory.h"

#include "render/ImageProxy.h"
#include "render/ImageResampling.h"
#include "render/RectHelpers.h"

#include <wx/thread.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// An ordered list of proxies with constant-time lookup and removal.
class ProxyList {
public:
    bool Contains(const ImageProxy* proxy) const { return where_.count(proxy) != 0; }
    bool Empty() const { return order_.empty(); }
    size_t Size() const { return order_.size(); }
    ImageProxy* Front() const { return order_.front(); }
    // From the oldest to the newest.
    std::list<ImageProxy*>::const_iterator begin() const { return order_.begin(); }
    std::list<ImageProxy*>::const_iterator end() const { return order_.end(); }

    // Appends the proxy unless it is in the list already.
    void Append(ImageProxy* proxy)
    {
        const auto added = where_.emplace(proxy, order_.end());
        if (added.second)
            added.first->second = order_.insert(order_.end(), proxy);
    }

    bool Remove(const ImageProxy* proxy)
    {
        const auto found = where_.find(proxy);
        if (found == where_.end())
            return false;
        order_.erase(found->second);
        where_.erase(found);
        return true;
    }

private:
    std::list<ImageProxy*> order_;
    std::unordered_map<const ImageProxy*, std::list<ImageProxy*>::iterator> where_;
};

struct Manager {
    // Lock order: largeMutex, allMutex, smallMutex (a factory's lock before
    // all of them, a proxy's products lock after).
    std::mutex largeMutex;
    std::mutex allMutex;
    std::mutex smallMutex;
    ProxyList large; // holds one reference on each proxy
    ProxyList all;   // the registered proxies
    ProxyList small;
    std::atomic<size_t> live{0};

    std::atomic<int64_t> threshold{0};
    std::atomic<uint64_t> largeUse{0};
    std::atomic<uint64_t> smallUse{0};
    std::atomic<uint64_t> largeBudget{50000000};
    std::atomic<uint64_t> smallBudget{50000000};
    std::atomic<int> quality{int(wxIMAGE_QUALITY_BICUBIC)};

    // Bitmaps let go of on other threads, waiting for the GUI thread.
    std::mutex droppedMutex;
    std::vector<wxBitmap*> dropped;
};

// Made on first use and never destroyed: proxies may outlive static
// destruction order.
Manager& TheManager()
{
    static Manager* manager = new Manager;
    return *manager;
}

void AddToSmallImageList(ImageProxy* proxy)
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.smallMutex);
    m.small.Append(proxy);
}

bool RemoveFromSmallImageList(ImageProxy* proxy)
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.smallMutex);
    return m.small.Remove(proxy);
}

// With the large-image list's lock held, for a proxy not on that list: it
// joins the young end, and the list takes a reference. A proxy met for the
// first time is registered; one met before may be on the small-image list.
void JoinLargeImageList(ImageProxy* proxy)
{
    Manager& m = TheManager();
    proxy->IncRef();
    if (!RegisterImageProxy(proxy))
        RemoveFromSmallImageList(proxy);
    m.large.Append(proxy);
}

// With the large-image list's lock held.
void EvictOldestLargeImage()
{
    Manager& m = TheManager();
    ImageProxy* oldest = m.large.Front();
    oldest->DropProducts(kUnloadLarge);
    m.large.Remove(oldest);
    AddToSmallImageList(oldest);
    oldest->DecRef(); // may destroy it; it unregisters under the later locks
}

// With the large-image list's lock held. The small-image list goes first;
// when that cannot bring small use within budget and `continueIntoLarge` is
// set, the oldest proxies of the large-image list follow, `serving` (whose
// request is being served) excepted. Small products of proxies that keep
// making products would otherwise never be evicted.
void EvictSmallImages(ImageProxy* serving, bool continueIntoLarge)
{
    Manager& m = TheManager();
    auto overBudget = [&m] { return m.smallUse.load() > m.smallBudget.load(); };
    {
        std::lock_guard<std::mutex> lock(m.smallMutex);
        while (overBudget() && !m.small.Empty()) {
            ImageProxy* oldest = m.small.Front();
            oldest->DropProducts(kUnloadAll);
            m.small.Remove(oldest);
        }
    }
    while (continueIntoLarge && overBudget()) {
        ImageProxy* victim = nullptr;
        for (ImageProxy* proxy : m.large)
            if (proxy != serving) {
                victim = proxy;
                break;
            }
        if (victim == nullptr)
            break;
        victim->DropProducts(kUnloadAll);
        m.large.Remove(victim);
        victim->DecRef();
    }
}

void ReleaseDroppedBitmapsIfGui()
{
    if (wxIsMainThread())
        ReleaseDroppedBitmaps();
}

} // namespace

// ---- Products ------------------------------------------------------------

ImagePtr MakeBlackImage(const wxSize& size)
{
    if (size.x <= 0 || size.y <= 0)
        return std::make_shared<const wxImage>();
    return MakeImageProduct(wxImage(size.x, size.y, true));
}

BitmapPtr MakeBitmapProduct(wxBitmap* bitmap)
{
    return BitmapPtr(bitmap, [](const wxBitmap* product) {
        if (wxIsMainThread()) {
            delete product;
            return;
        }
        Manager& m = TheManager();
        std::lock_guard<std::mutex> lock(m.droppedMutex);
        m.dropped.push_back(const_cast<wxBitmap*>(product));
    });
}

void ReleaseDroppedBitmaps()
{
    if (!wxIsMainThread())
        return;
    std::vector<wxBitmap*> bitmaps;
    {
        Manager& m = TheManager();
        std::lock_guard<std::mutex> lock(m.droppedMutex);
        bitmaps.swap(m.dropped);
    }
    for (wxBitmap* bitmap : bitmaps)
        delete bitmap;
}

// ---- Settings ------------------------------------------------------------

void SetImageResizeQuality(wxImageResizeQuality quality) { TheManager().quality = int(quality); }

wxImageResizeQuality GetImageResizeQuality()
{
    return wxImageResizeQuality(TheManager().quality.load());
}

void SetLargeImageThreshold(int64_t pixels) { TheManager().threshold = pixels; }

int64_t GetLargeImageThreshold() { return TheManager().threshold; }

bool IsLargeImageSize(const wxSize& size)
{
    return int64_t(size.x) * int64_t(size.y) > TheManager().threshold.load();
}

void SetLargeImageBudget(uint64_t pixels)
{
    Manager& m = TheManager();
    {
        std::lock_guard<std::mutex> lock(m.largeMutex);
        m.largeBudget = pixels;
        while (m.largeUse.load() > pixels && !m.large.Empty())
            EvictOldestLargeImage();
    }
    ReleaseDroppedBitmapsIfGui();
}

uint64_t GetLargeImageBudget() { return TheManager().largeBudget; }

void SetSmallImageBudget(uint64_t pixels)
{
    Manager& m = TheManager();
    {
        std::lock_guard<std::mutex> lock(m.largeMutex);
        m.smallBudget = pixels;
        EvictSmallImages(nullptr, false);
    }
    ReleaseDroppedBitmapsIfGui();
}

uint64_t GetSmallImageBudget() { return TheManager().smallBudget; }

uint64_t GetLargeImageUse() { return TheManager().largeUse; }

uint64_t GetSmallImageUse() { return TheManager().smallUse; }

// ---- Whole-cache operations ------------------------------------------------

void UnloadAllLargeImages()
{
    Manager& m = TheManager();
    {
        std::lock_guard<std::mutex> lock(m.largeMutex);
        while (!m.large.Empty())
            EvictOldestLargeImage();
    }
    ReleaseDroppedBitmapsIfGui();
}

void UnloadAllImageProxies(int flags)
{
    Manager& m = TheManager();
    {
        std::lock_guard<std::mutex> lock(m.allMutex);
        for (ImageProxy* proxy : m.all)
            proxy->DropProducts(flags);
    }
    ReleaseDroppedBitmapsIfGui();
}

void DumpImageProxies()
{
    // Every proxy's Dump writes nothing, and calling into the proxies of the
    // list would race with a proxy being destroyed on another thread: there
    // is nothing to walk.
}

// ---- Scaling -------------------------------------------------------------

ImagePtr ScaleImageToSize(const ImagePtr& image, const wxSize& size)
{
    if (size.x <= 0 || size.y <= 0 || !image || !image->IsOk())
        return MakeBlackImage(size);
    if (image->GetSize() == size)
        return image;
    wxRect cover;
    CoverRect(wxRect(image->GetSize()), wxRect(size), &cover,
              wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    if (cover.width <= 0 || cover.height <= 0)
        return MakeBlackImage(size);
    wxImage scaled = ScaleImage(*image, cover.GetSize(), GetImageResizeQuality());
    // The cover overhangs the target equally on both sides (its offsets are 0
    // or negative): keep the middle.
    if (scaled.GetSize() != size)
        scaled.Resize(size, cover.GetPosition());
    return MakeImageProduct(std::move(scaled));
}

// ---- For the proxies -------------------------------------------------------

void CountImageProxyMade() { TheManager().live.fetch_add(1, std::memory_order_relaxed); }

void CountImageProxyGone() { TheManager().live.fetch_sub(1, std::memory_order_relaxed); }

bool RegisterImageProxy(ImageProxy* proxy)
{
    // The flag changes only under the large-image list's lock, which every
    // caller holds, or in the proxy's destructor, which no caller can meet.
    if (proxy->registered_.load(std::memory_order_relaxed))
        return false;
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.allMutex);
    m.all.Append(proxy);
    // Release: whoever sees the flag set also sees the proxy on the list.
    proxy->registered_.store(true, std::memory_order_release);
    return true;
}

void UnregisterImageProxy(ImageProxy* proxy)
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.allMutex);
    RemoveFromSmallImageList(proxy);
    m.all.Remove(proxy);
    proxy->registered_.store(false, std::memory_order_release);
}

void TouchImageProxy(ImageProxy* proxy)
{
    Manager& m = TheManager();
    {
        std::lock_guard<std::mutex> lock(m.largeMutex);
        if (m.large.Remove(proxy))
            m.large.Append(proxy);
        else
            JoinLargeImageList(proxy);
        while (m.largeUse.load() > m.largeBudget.load() && !m.large.Empty())
            EvictOldestLargeImage();
        if (m.smallUse.load() > m.smallBudget.load())
            EvictSmallImages(proxy, true);
    }
    ReleaseDroppedBitmapsIfGui();
}

void KeepOnLargeImageList(ImageProxy* proxy, const std::function<void()>& store)
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.largeMutex);
    if (!m.large.Contains(proxy))
        JoinLargeImageList(proxy);
    store();
}

bool AccountPixels(uint64_t pixels)
{
    Manager& m = TheManager();
    const bool large = int64_t(pixels) > m.threshold.load();
    (large ? m.largeUse : m.smallUse) += pixels;
    return large;
}

void UnaccountPixels(uint64_t pixels, bool large)
{
    Manager& m = TheManager();
    (large ? m.largeUse : m.smallUse) -= pixels;
}

// ---- For tests and diagnostics -------------------------------------------

ImageListMembership GetImageListMembership(const ImageProxy* proxy)
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> largeLock(m.largeMutex);
    if (m.large.Contains(proxy))
        return ImageListMembership::kLarge;
    std::lock_guard<std::mutex> smallLock(m.smallMutex);
    return m.small.Contains(proxy) ? ImageListMembership::kSmall : ImageListMembership::kNone;
}

size_t CountImageProxies() { return TheManager().live.load(std::memory_order_relaxed); }

size_t CountRegisteredImageProxies()
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.allMutex);
    return m.all.Size();
}

size_t CountLargeImageList()
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.largeMutex);
    return m.large.Size();
}

size_t CountSmallImageList()
{
    Manager& m = TheManager();
    std::lock_guard<std::mutex> lock(m.smallMutex);
    return m.small.Size();
}
