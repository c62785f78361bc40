// Image proxies and the image-memory budgets: product caching, the two
// least-recently-used lists, eviction, Unload flags, bitmap proxies and the
// caching factory.

#include "tests/render/ImageMemoryFixture.h"

#include "foundation/RefPtr.h"
#include "render/BitmapImageProxy.h"
#include "render/CachingImageProxyFactory.h"
#include "tests/support/ImageFixtures.h"

#include <wx/bitmap.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using fixtures::IsBlack;
using fixtures::PixelAt;

class FakeFactory : public CachingImageProxyFactory {
public:
    int made = 0;

protected:
    RefPtr<ImageProxy> CreateProxy(const wxString& path, const wxString&, wxBitmapType type) override
    {
        ++made;
        // The proxy's name is the path, as every factory's proxies report it.
        return MakeRef<FakeProxy>(wxSize(40, 30), nullptr, path, type);
    }
};

} // namespace

using ImageProxyCaching = ImageMemoryTest;

TEST_F(ImageProxyCaching, SameSizeRequestReturnsTheCachedProductAndTouchesNothing)
{
    auto older = MakeRef<FakeProxy>(wxSize(400, 300));
    auto newer = MakeRef<FakeProxy>(wxSize(400, 300));
    const ImagePtr first = older->GetImage(wxSize(100, 100));
    newer->GetImage(wxSize(100, 100));
    const uint64_t large = GetLargeImageUse(), small = GetSmallImageUse();

    const ImagePtr again = older->GetImage(wxSize(100, 100));
    EXPECT_EQ(again, first);
    EXPECT_EQ(older->creates, 1);
    EXPECT_EQ(GetLargeImageUse(), large);
    EXPECT_EQ(GetSmallImageUse(), small);

    // Still the older of the two: a cache hit is not a use that counts.
    SetLargeImageBudget(10000);
    EXPECT_EQ(GetImageListMembership(older.get()), ImageListMembership::kSmall);
    EXPECT_EQ(GetImageListMembership(newer.get()), ImageListMembership::kLarge);
}

TEST_F(ImageProxyCaching, AnotherSizeReplacesTheProduct)
{
    auto proxy = MakeRef<FakeProxy>(wxSize(400, 300));
    const ImagePtr a = proxy->GetImage(wxSize(10, 10));
    const ImagePtr b = proxy->GetImage(wxSize(20, 10));
    EXPECT_NE(a, b);
    EXPECT_EQ(proxy->GetCachedImageSize(), wxSize(20, 10));
    EXPECT_EQ(GetLargeImageUse(), 200u);
    // The dropped product stays usable for whoever still holds it.
    EXPECT_EQ(a->GetWidth(), 10);
}

TEST_F(ImageProxyCaching, EmptySizesGiveInvalidImagesCountedAsNothing)
{
    auto proxy = MakeRef<FakeProxy>(wxSize(400, 300));
    EXPECT_FALSE(proxy->GetImage(wxSize(0, 5))->IsOk());
    EXPECT_FALSE(proxy->GetSubImage(wxRect(0, 0, 10, 10), wxSize(-1, -1))->IsOk());
    EXPECT_EQ(GetSmallImageUse(), 0u);
    // Everything but the picture of the whole size, which the cut-out made.
    EXPECT_EQ(GetLargeImageUse(), 400u * 300);
}

TEST_F(ImageProxyCaching, DirectProxyLivesOnTheLargeListAfterItsFirstProduct)
{
    std::atomic<int> destroyed{0};
    RefPtr<FakeProxy> unused = MakeRef<FakeProxy>(wxSize(10, 10), &destroyed);
    // Nothing to evict yet: the manager meets a proxy with its first product.
    EXPECT_EQ(GetImageListMembership(unused.get()), ImageListMembership::kNone);
    unused.reset();
    EXPECT_EQ(destroyed, 1);

    RefPtr<FakeProxy> used = MakeRef<FakeProxy>(wxSize(10, 10), &destroyed);
    FakeProxy* raw = used.get();
    used->GetImage(wxSize(5, 5));
    used.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GetImageListMembership(raw), ImageListMembership::kLarge);
    UnloadAllLargeImages();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ImageProxyCaching, ThresholdDecidesWhichCounterAProductJoins)
{
    struct Case {
        int64_t threshold;
        wxSize size;
        bool large;
    };
    const Case kCases[] = {
        {0, wxSize(1, 1), true}, // before the application sets it, everything is large
        {100, wxSize(10, 10), false},
        {100, wxSize(10, 11), true},
    };
    for (const Case& c : kCases) {
        SetLargeImageThreshold(c.threshold);
        auto proxy = MakeRef<FakeProxy>(wxSize(50, 50));
        proxy->GetImage(c.size);
        const uint64_t pixels = uint64_t(c.size.x) * c.size.y;
        EXPECT_EQ(GetLargeImageUse(), c.large ? pixels : 0);
        EXPECT_EQ(GetSmallImageUse(), c.large ? 0 : pixels);
        EXPECT_EQ(IsLargeImageSize(c.size), c.large);
        proxy->Unload(kUnloadAll);
    }
}

TEST_F(ImageProxyCaching, BudgetsAndCountersAre64Bit)
{
    SetLargeImageBudget(uint64_t(5) << 32);
    SetSmallImageBudget((uint64_t(5) << 32) + 1);
    EXPECT_EQ(GetLargeImageBudget(), uint64_t(5) << 32);
    EXPECT_EQ(GetSmallImageBudget(), (uint64_t(5) << 32) + 1);
    SetLargeImageThreshold(int64_t(3) << 31);
    EXPECT_FALSE(IsLargeImageSize(wxSize(65536, 65536)));  // 2^32 pixels: beyond 32 bits, still small
    EXPECT_TRUE(IsLargeImageSize(wxSize(65536, 98305)));
}

using ImageEviction = ImageMemoryTest;

TEST_F(ImageEviction, LargeBudgetEvictsOldestFirstAndKeepsSmallProducts)
{
    SetLargeImageThreshold(1000);
    std::vector<RefPtr<FakeProxy>> proxies;
    for (int i = 0; i < 3; ++i) {
        proxies.push_back(MakeRef<FakeProxy>(wxSize(400, 300)));
        // The cut-out goes first: it caches the whole picture as the image.
        proxies.back()->GetSubImage(wxRect(0, 0, 40, 40), wxSize(20, 20)); // small
        proxies.back()->GetImage(wxSize(100, 100));                         // large
    }
    EXPECT_EQ(GetLargeImageUse(), 30000u);
    EXPECT_EQ(GetSmallImageUse(), 1200u);

    SetLargeImageBudget(20000);
    EXPECT_EQ(GetImageListMembership(proxies[0].get()), ImageListMembership::kSmall);
    EXPECT_EQ(proxies[0]->GetCachedImageSize(), wxSize(0, 0));
    EXPECT_EQ(proxies[0]->GetCachedSubImageSize(), wxSize(20, 20));
    EXPECT_EQ(GetImageListMembership(proxies[1].get()), ImageListMembership::kLarge);
    EXPECT_EQ(GetLargeImageUse(), 20000u);

    SetLargeImageBudget(0);
    EXPECT_EQ(GetLargeImageUse(), 0u);
    EXPECT_EQ(GetSmallImageUse(), 1200u);
    EXPECT_EQ(CountLargeImageList(), 0u);
    for (const auto& proxy : proxies)
        EXPECT_EQ(GetImageListMembership(proxy.get()), ImageListMembership::kSmall);
}

TEST_F(ImageEviction, SmallBudgetOfZeroUnloadsOnlyTheSmallList)
{
    SetLargeImageThreshold(1000);
    auto onSmall = MakeRef<FakeProxy>(wxSize(400, 300));
    auto onLarge = MakeRef<FakeProxy>(wxSize(400, 300));
    onSmall->GetSubImage(wxRect(0, 0, 40, 40), wxSize(20, 20));
    onLarge->GetSubImage(wxRect(0, 0, 40, 40), wxSize(20, 20));
    // Only onSmall goes back to the small list.
    SetLargeImageBudget(0);
    onLarge->GetImage(wxSize(30, 30));
    ASSERT_EQ(GetImageListMembership(onSmall.get()), ImageListMembership::kSmall);
    ASSERT_EQ(GetImageListMembership(onLarge.get()), ImageListMembership::kLarge);

    SetSmallImageBudget(0);
    EXPECT_EQ(GetImageListMembership(onSmall.get()), ImageListMembership::kNone);
    EXPECT_EQ(onSmall->GetCachedSubImageSize(), wxSize(0, 0));
    EXPECT_EQ(onLarge->GetCachedSubImageSize(), wxSize(20, 20));
    EXPECT_EQ(GetSmallImageUse(), 400u + 900u);
    // A proxy on neither list comes back with its next product.
    onSmall->GetImage(wxSize(10, 10));
    EXPECT_EQ(GetImageListMembership(onSmall.get()), ImageListMembership::kLarge);
}

TEST_F(ImageEviction, SmallProductsOfBusyProxiesStayWithinTheBudget)
{
    // Thumbnails are small, and every proxy that makes one sits on the
    // large-image list; small eviction must still bring their use down.
    SetLargeImageThreshold(100000);
    const uint64_t thumb = 100 * 75;
    SetSmallImageBudget(5 * thumb);
    std::vector<RefPtr<FakeProxy>> proxies;
    for (int i = 0; i < 50; ++i) {
        proxies.push_back(MakeRef<FakeProxy>(wxSize(400, 300)));
        const ImagePtr product = proxies.back()->GetImage(wxSize(100, 75));
        EXPECT_LE(GetSmallImageUse(), 5 * thumb + thumb) << "after proxy " << i;
        // The proxy being served keeps what it just made.
        EXPECT_EQ(proxies.back()->GetCachedImageSize(), wxSize(100, 75));
    }
    EXPECT_EQ(proxies.front()->GetCachedImageSize(), wxSize(0, 0));
}

TEST_F(ImageEviction, ProductsStayAliveForTheirHoldersAfterEviction)
{
    auto proxy = MakeRef<FakeProxy>(wxSize(400, 300));
    const ImagePtr held = proxy->GetImage(wxSize(300, 200));
    UnloadAllLargeImages();
    EXPECT_EQ(proxy->GetCachedImageSize(), wxSize(0, 0));
    EXPECT_EQ(GetLargeImageUse(), 0u);
    // Still readable: eviction dropped only the cache's share.
    EXPECT_EQ(PixelAt(*held, 299, 199), wxColour(255, 255, 255));
}

TEST_F(ImageEviction, UnloadFlagsSelectTheProducts)
{
    SetLargeImageThreshold(1000);
    struct Case {
        int flags;
        bool keepsLarge, keepsSmall;
    };
    const Case kCases[] = {
        {kUnloadAll, false, false},
        {kUnloadLarge, false, true},
        {kUnloadLarge | kUnloadAll, false, true}, // 5 acts as 4
        {kUnloadBeneath, true, true},
    };
    for (const Case& c : kCases) {
        auto proxy = MakeRef<FakeProxy>(wxSize(400, 300));
        proxy->GetSubImage(wxRect(0, 0, 10, 10), wxSize(10, 10));
        proxy->GetImage(wxSize(100, 100));
        proxy->Unload(c.flags);
        EXPECT_EQ(proxy->GetCachedImageSize() == wxSize(100, 100), c.keepsLarge) << c.flags;
        EXPECT_EQ(proxy->GetCachedSubImageSize() == wxSize(10, 10), c.keepsSmall) << c.flags;
        proxy->Unload(kUnloadAll);
        EXPECT_EQ(GetLargeImageUse() + GetSmallImageUse(), 0u);
    }
}

TEST_F(ImageEviction, UnloadAllImageProxiesReachesEveryProxy)
{
    auto a = MakeRef<FakeProxy>(wxSize(40, 30));
    auto b = MakeRef<FakeProxy>(wxSize(40, 30));
    a->GetImage(wxSize(4, 3));
    b->GetSubImage(wxRect(0, 0, 10, 10), wxSize(5, 5));
    UnloadAllImageProxies(kUnloadAll);
    EXPECT_EQ(GetLargeImageUse() + GetSmallImageUse(), 0u);
    EXPECT_EQ(a->GetCachedImageSize(), wxSize(0, 0));
    EXPECT_EQ(b->GetCachedSubImageSize(), wxSize(0, 0));
}

// Drawing a book adds and removes thousands of proxies: the lists keep
// every one that is left, in reach of a walk over all of them, whatever the
// order of removal.
TEST_F(ImageEviction, ThousandsOfProxiesComeAndGoInAnyOrder)
{
    const size_t before = CountImageProxies();
    const size_t registeredBefore = CountRegisteredImageProxies();
    const size_t smallBefore = CountSmallImageList();
    std::vector<RefPtr<FakeProxy>> proxies;
    for (int i = 0; i < 3000; ++i) {
        proxies.push_back(MakeRef<FakeProxy>(wxSize(40, 30)));
        proxies.back()->GetImage(wxSize(4, 3));
    }
    // Every product is large (threshold 0): evicting them all moves each
    // proxy, now without products, to the small-image list.
    UnloadAllLargeImages();
    EXPECT_EQ(CountImageProxies(), before + 3000);
    EXPECT_EQ(CountRegisteredImageProxies(), registeredBefore + 3000);
    EXPECT_EQ(CountSmallImageList(), smallBefore + 3000);

    std::vector<size_t> order(proxies.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (size_t i : order)
        if (i % 3 != 0)
            proxies[i].reset();
    EXPECT_EQ(CountImageProxies(), before + 1000);
    EXPECT_EQ(CountRegisteredImageProxies(), registeredBefore + 1000);
    EXPECT_EQ(CountSmallImageList(), smallBefore + 1000);

    for (size_t i = 0; i < proxies.size(); i += 3)
        EXPECT_EQ(GetImageListMembership(proxies[i].get()), ImageListMembership::kSmall) << i;
    for (size_t i = 0; i < proxies.size(); i += 3)
        proxies[i]->GetSubImage(wxRect(0, 0, 10, 10), wxSize(5, 5));
    EXPECT_GT(GetLargeImageUse() + GetSmallImageUse(), 0u);
    UnloadAllImageProxies(kUnloadAll);
    EXPECT_EQ(GetLargeImageUse() + GetSmallImageUse(), 0u);
    for (size_t i = 0; i < proxies.size(); i += 3)
        EXPECT_EQ(proxies[i]->GetCachedSubImageSize(), wxSize(0, 0)) << i;

    proxies.clear();
    UnloadAllLargeImages();
    EXPECT_EQ(CountImageProxies(), before);
    EXPECT_EQ(CountRegisteredImageProxies(), registeredBefore);
    EXPECT_EQ(CountSmallImageList(), smallBefore);
}

// A book makes three proxies per picture, most never drawn: the manager
// meets a proxy only with its first product, and keeps it until it dies.
TEST_F(ImageEviction, ManagerMeetsAProxyWithItsFirstProductAndKeepsItUntilItDies)
{
    SetLargeImageThreshold(1000);
    const size_t registeredBefore = CountRegisteredImageProxies();
    auto proxy = MakeRef<FakeProxy>(wxSize(400, 300));
    EXPECT_EQ(CountImageProxies(), 1u);
    EXPECT_EQ(CountRegisteredImageProxies(), registeredBefore);
    // Unloading a proxy the manager has not met is harmless.
    proxy->Unload(kUnloadAll | kUnloadBeneath);
    UnloadAllImageProxies(kUnloadAll);
    SetSmallImageBudget(0);
    EXPECT_EQ(GetImageListMembership(proxy.get()), ImageListMembership::kNone);

    SetSmallImageBudget(50000000);
    proxy->GetSubImage(wxRect(0, 0, 40, 40), wxSize(20, 20)); // small, after a large whole picture
    EXPECT_EQ(CountRegisteredImageProxies(), registeredBefore + 1);
    EXPECT_EQ(GetImageListMembership(proxy.get()), ImageListMembership::kLarge);
    EXPECT_EQ(GetLargeImageUse(), 400u * 300);
    EXPECT_EQ(GetSmallImageUse(), 400u);

    UnloadAllLargeImages();
    EXPECT_EQ(GetImageListMembership(proxy.get()), ImageListMembership::kSmall);
    EXPECT_EQ(GetLargeImageUse(), 0u);
    SetSmallImageBudget(0);
    // On neither list, with nothing left, but still known: a walk over all
    // proxies must reach it once it makes products again.
    EXPECT_EQ(GetImageListMembership(proxy.get()), ImageListMembership::kNone);
    EXPECT_EQ(GetSmallImageUse(), 0u);
    EXPECT_EQ(CountRegisteredImageProxies(), registeredBefore + 1);
    SetSmallImageBudget(50000000);
    proxy->GetSubImage(wxRect(0, 0, 40, 40), wxSize(20, 20));
    UnloadAllLargeImages();
    UnloadAllImageProxies(kUnloadAll);
    EXPECT_EQ(GetSmallImageUse(), 0u);
    EXPECT_EQ(proxy->GetCachedSubImageSize(), wxSize(0, 0));

    proxy.reset();
    EXPECT_EQ(CountImageProxies(), 0u);
    EXPECT_EQ(CountRegisteredImageProxies(), registeredBefore);
    EXPECT_EQ(CountSmallImageList(), 0u);
}

using SubImages = ImageMemoryTest;

TEST_F(SubImages, WholeRectangleSharesTheFullImage)
{
    auto proxy = MakeRef<FakeProxy>(wxSize(400, 300));
    const ImagePtr cut = proxy->GetSubImage(wxRect(0, 0, 400, 300), wxSize(400, 300));
    EXPECT_EQ(cut, proxy->GetImage(wxSize(400, 300)));
    EXPECT_EQ(proxy->creates, 1);
}

TEST_F(SubImages, RectanglesAreClampedToThePicture)
{
    // Crop data comes from book files and may reach outside the picture.
    auto proxy = MakeRef<FakeProxy>(wxSize(400, 300));
    struct Case {
        wxRect rect;
        wxColour left, right; // of the result
        bool black;
    };
    const Case kCases[] = {
        {wxRect(150, 0, 100, 100), *wxGREEN, *wxBLUE, false},
        {wxRect(350, 0, 100, 100), *wxWHITE, *wxWHITE, false},  // half outside on the right
        {wxRect(-50, -50, 100, 100), *wxRED, *wxRED, false},    // half outside above and left
        {wxRect(500, 0, 100, 100), *wxBLACK, *wxBLACK, true},   // wholly outside
        {wxRect(0, 300, 100, 100), *wxBLACK, *wxBLACK, true},
    };
    for (const Case& c : kCases) {
        const ImagePtr cut = proxy->GetSubImage(c.rect, wxSize(20, 20));
        ASSERT_TRUE(cut->IsOk());
        EXPECT_EQ(cut->GetSize(), wxSize(20, 20));
        EXPECT_EQ(IsBlack(*cut), c.black) << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(PixelAt(*cut, 0, 10), c.left) << c.rect.x << "," << c.rect.y;
        EXPECT_EQ(PixelAt(*cut, 19, 10), c.right) << c.rect.x << "," << c.rect.y;
    }
}

TEST_F(SubImages, ScaleImageToSizeCutsTheMiddleOfTheCover)
{
    const ImagePtr source = MakeColumnImage(wxSize(40, 20));
    EXPECT_EQ(ScaleImageToSize(source, wxSize(40, 20)), source);
    // Covering 20 x 20 keeps 40 x 20 and cuts its middle: the two inner columns.
    const ImagePtr square = ScaleImageToSize(source, wxSize(20, 20));
    EXPECT_EQ(PixelAt(*square, 0, 10), *wxGREEN);
    EXPECT_EQ(PixelAt(*square, 19, 10), *wxBLUE);
    EXPECT_FALSE(ScaleImageToSize(source, wxSize(0, 5))->IsOk());
}

using BitmapProxies = ImageMemoryTest;

TEST_F(BitmapProxies, OwnSizeSharesTheBitmapOtherSizesCoverAndCut)
{
    const ImagePtr columns = MakeColumnImage(wxSize(40, 20));
    auto* bitmap = new wxBitmap(*columns);
    const wxBitmap original = *bitmap; // shares the data the proxy will own
    auto proxy = MakeRef<BitmapImageProxy>(bitmap);
    EXPECT_TRUE(proxy->IsOk());
    EXPECT_EQ(proxy->GetSize(), wxSize(40, 20));
    EXPECT_EQ(proxy->GetOrientation(), 1);
    EXPECT_EQ(proxy->GetFileName(), "<bitmap>");

    const BitmapPtr same = proxy->GetBitmap(wxSize(40, 20));
    EXPECT_TRUE(same->IsSameAs(original));
    const ImagePtr image = proxy->GetImage(wxSize(40, 20));
    EXPECT_EQ(image->GetSize(), wxSize(40, 20));
    EXPECT_EQ(PixelAt(*image, 0, 0), *wxRED);
    EXPECT_EQ(PixelAt(*image, 39, 0), *wxWHITE);

    const ImagePtr square = proxy->GetImage(wxSize(20, 20));
    EXPECT_EQ(PixelAt(*square, 0, 10), *wxGREEN);
    EXPECT_EQ(PixelAt(*square, 19, 10), *wxBLUE);
    const BitmapPtr small = proxy->GetBitmap(wxSize(20, 20));
    EXPECT_EQ(small->GetSize(), wxSize(20, 20));
    EXPECT_FALSE(small->IsSameAs(original));

    proxy->Unload(kUnloadBeneath);
    EXPECT_EQ(proxy->GetCachedBitmapSize(), wxSize(20, 20));
    EXPECT_EQ(proxy->GetCachedImageSize(), wxSize(20, 20));
}

TEST_F(BitmapProxies, CopySharesTheBitmapButNoProducts)
{
    auto proxy = MakeRef<BitmapImageProxy>(new wxBitmap(8, 8));
    proxy->GetImage(wxSize(8, 8));
    auto copy = MakeRef<BitmapImageProxy>(*proxy);
    EXPECT_EQ(copy->GetSize(), wxSize(8, 8));
    EXPECT_EQ(copy->GetCachedImageSize(), wxSize(0, 0));
    EXPECT_EQ(GetImageListMembership(copy.get()), ImageListMembership::kNone);
    EXPECT_EQ(copy->GetRefCount(), 1);
}

using ProxyFactories = ImageMemoryTest;

TEST_F(ProxyFactories, SharesOneProxyPerExactPath)
{
    FakeFactory factory;
    RefPtr<ImageProxy> a = factory.GetProxy("/p/a.jpg", "A", wxBITMAP_TYPE_JPEG);
    RefPtr<ImageProxy> b = factory.GetProxy("/p/a.jpg", "other name", wxBITMAP_TYPE_PNG);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRefCount(), 3); // the cache's and one for each caller
    EXPECT_EQ(factory.made, 1);
    // The first request fixed the name and type.
    EXPECT_EQ(a->GetFileName(), "/p/a.jpg");
    EXPECT_EQ(static_cast<FakeProxy*>(a.get())->GetType(), wxBITMAP_TYPE_JPEG);

    RefPtr<ImageProxy> upper = factory.GetProxy("/p/A.jpg", "A", wxBITMAP_TYPE_JPEG);
    EXPECT_NE(upper, a);
    EXPECT_EQ(factory.GetCacheSize(), 2u);
}

TEST_F(ProxyFactories, PurgeUnusedKeepsHeldAndRecentlyUsedProxies)
{
    FakeFactory factory;
    RefPtr<ImageProxy> held = factory.GetProxy("held", "", wxBITMAP_TYPE_ANY);
    factory.GetProxy("idle", "", wxBITMAP_TYPE_ANY);
    factory.GetProxy("used", "", wxBITMAP_TYPE_ANY)->GetImage(wxSize(4, 4));
    factory.PurgeUnused();
    EXPECT_EQ(factory.GetCacheSize(), 2u); // "idle" is gone; "used" is on the large-image list
    factory.GetProxy("idle", "", wxBITMAP_TYPE_ANY);
    EXPECT_EQ(factory.made, 4);

    UnloadAllLargeImages();
    held.reset();
    factory.PurgeUnused();
    EXPECT_EQ(factory.GetCacheSize(), 0u);
    EXPECT_EQ(CountImageProxies(), 0u);
}

TEST_F(ProxyFactories, DestroyingTheFactoryReleasesItsReferences)
{
    std::atomic<int> destroyed{0};
    RefPtr<ImageProxy> kept;
    {
        class Factory : public CachingImageProxyFactory {
        public:
            explicit Factory(std::atomic<int>* destroyed) : destroyed_(destroyed) {}

        protected:
            RefPtr<ImageProxy> CreateProxy(const wxString&, const wxString&, wxBitmapType) override
            {
                return MakeRef<FakeProxy>(wxSize(4, 4), destroyed_);
            }

        private:
            std::atomic<int>* destroyed_;
        } factory(&destroyed);
        kept = factory.GetProxy("kept", "", wxBITMAP_TYPE_ANY);
        factory.GetProxy("dropped", "", wxBITMAP_TYPE_ANY);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->GetRefCount(), 1);
    kept.reset();
    EXPECT_EQ(destroyed, 2);
}
