// Proxies shared by the GUI thread and two workers under tiny budgets, so
// that eviction constantly drops products other threads are drawing. Meant
// for the tsan preset as much as for the sanitizer build of CI.

#include "tests/render/ImageMemoryFixture.h"

#include "foundation/RefPtr.h"
#include "render/PreshrinkImageProxy.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

// Reads every pixel, as drawing would.
unsigned Draw(const ImagePtr& image)
{
    if (!image->IsOk())
        return 0;
    const unsigned char* p = image->GetData();
    unsigned sum = 0;
    for (size_t i = 0, n = size_t(image->GetWidth()) * image->GetHeight() * 3; i < n; ++i)
        sum += p[i];
    return sum;
}

class Requester {
public:
    Requester(PreshrinkImageProxyFactory& factory, const std::vector<wxString>& paths, unsigned seed)
        : factory_(factory), paths_(paths), random_(seed)
    {
    }

    // One request on a random proxy; returns what a drawer would get.
    ImagePtr Next(RefPtr<ImageProxy>* used)
    {
        RefPtr<ImageProxy> proxy = factory_.GetProxy(paths_[Pick(paths_.size())], "", wxBITMAP_TYPE_ANY);
        *used = proxy;
        const wxSize size(Pick(200) + 1, Pick(150) + 1);
        switch (Pick(5)) {
        case 0:
            return proxy->GetImage(size);
        case 1: {
            const wxSize whole = proxy->GetSize();
            const wxRect rect(Pick(std::max(whole.x, 1)), Pick(std::max(whole.y, 1)), Pick(400) + 1,
                              Pick(300) + 1);
            return proxy->GetSubImage(rect, size);
        }
        case 2:
            return static_cast<PreshrinkImageProxy*>(proxy.get())->GetPreshrunkImage();
        case 3:
            proxy->Unload(kUnloadBeneath);
            return proxy->GetImage(wxSize(48, 36));
        default:
            proxy->UpdateModificationTime();
            return proxy->GetImage(wxSize(size.x, size.x));
        }
    }

    int Pick(size_t below) { return int(random_() % below); }

private:
    PreshrinkImageProxyFactory& factory_;
    const std::vector<wxString>& paths_;
    std::mt19937 random_;
};

} // namespace

using ImageProxyStress = ImageMemoryTest;

TEST_F(ImageProxyStress, GuiThreadAndTwoWorkersShareProxiesUnderTinyBudgets)
{
    ScopedTempDir dir;
    std::vector<wxString> paths;
    for (int i = 0; i < 6; ++i)
        paths.push_back(wxString::FromUTF8(
            dir.Write("photo" + std::to_string(i) + ".jpg", fixtures::MakeJpeg(640 + 16 * i, 480))));
    paths.push_back(wxString::FromUTF8(dir.Write("a.png", fixtures::MakePng(200, 150))));
    paths.push_back(wxString::FromUTF8(dir.Write("broken.jpg", "not a picture")));
    paths.push_back(dir.WxFile("missing.jpg"));

    SetLargeImageThreshold(120 * 120);
    SetLargeImageBudget(2 * 200 * 150);
    SetSmallImageBudget(3 * 100 * 100);
    {
        PreshrinkImageProxyFactory factory(wxSize(160, 160));
        constexpr int kRequests = 300;
        auto work = [&](unsigned seed, unsigned* sink) {
            Requester requester(factory, paths, seed);
            for (int i = 0; i < kRequests; ++i) {
                RefPtr<ImageProxy> proxy;
                *sink += Draw(requester.Next(&proxy));
            }
        };
        unsigned sinkA = 0, sinkB = 0;
        std::thread a(work, 1u, &sinkA);
        std::thread b(work, 2u, &sinkB);

        // The GUI thread draws images and bitmaps, purges the factory as the
        // idle handler does, and unloads the large images now and then.
        Requester gui(factory, paths, 3u);
        wxBitmap target(200, 150);
        unsigned sink = 0;
        for (int i = 0; i < kRequests; ++i) {
            RefPtr<ImageProxy> proxy;
            const ImagePtr image = gui.Next(&proxy);
            sink += Draw(image);
            const BitmapPtr bitmap = proxy->GetBitmap(wxSize(gui.Pick(120) + 1, gui.Pick(90) + 1));
            if (bitmap->IsOk()) {
                wxMemoryDC dc(target);
                dc.DrawBitmap(*bitmap, 0, 0);
            }
            if (i % 25 == 0)
                factory.PurgeUnused();
            if (i % 97 == 0)
                UnloadAllLargeImages();
        }
        a.join();
        b.join();
        EXPECT_GT(sink + sinkA + sinkB, 0u);

        UnloadAllImageProxies(kUnloadAll);
        EXPECT_EQ(GetLargeImageUse(), 0u);
        EXPECT_EQ(GetSmallImageUse(), 0u);
        UnloadAllLargeImages();
        factory.PurgeUnused();
        EXPECT_EQ(factory.GetCacheSize(), 0u);
    }
}

// Workers make and drop proxies the way the book loader and the thumbnail
// worker do: most never make a product, some make one and are released at
// once, while a third thread keeps evicting and walking every proxy.
TEST_F(ImageProxyStress, FreshProxiesComeAndGoWhileTheGuiThreadEvicts)
{
    SetLargeImageThreshold(100);
    SetLargeImageBudget(20 * 20 * 4);
    std::atomic<bool> done{false};
    auto work = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::vector<RefPtr<FakeProxy>> held;
        for (int i = 0; i < 2000; ++i) {
            held.push_back(MakeRef<FakeProxy>(wxSize(40, 30)));
            switch (random() % 4) {
            case 0:
                held.back()->GetImage(wxSize(5, 5)); // small
                break;
            case 1:
                held.back()->GetSubImage(wxRect(0, 0, 20, 20), wxSize(20, 20)); // large
                break;
            default:
                break; // never drawn
            }
            if (held.size() > 50 || random() % 3 == 0) {
                // Released anywhere in the list, not only the newest.
                std::swap(held[random() % held.size()], held.back());
                held.pop_back();
            }
        }
    };
    std::thread a(work, 11u);
    std::thread b(work, 12u);
    std::thread evictor([&] {
        while (!done) {
            SetSmallImageBudget(0);
            SetSmallImageBudget(50000000);
            UnloadAllImageProxies(kUnloadAll);
            UnloadAllLargeImages();
        }
    });
    a.join();
    b.join();
    done = true;
    evictor.join();

    UnloadAllLargeImages();
    EXPECT_EQ(CountImageProxies(), 0u);
    EXPECT_EQ(CountRegisteredImageProxies(), 0u);
    EXPECT_EQ(CountSmallImageList(), 0u);
}
