// Image memory under load: several hundred photos go through the
// application's PreshrinkImageProxyFactory with budgets sized for about a
// hundred, the GUI thread asking pre-shrunk pictures and some print-size
// cut-outs while a worker makes thumbnails. Prints what it saw of the photos
// (sizes, orientations), how far each use counter ever went over its budget,
// and the peak resident memory against the bound the budgets promise:
// baseline RSS + 4 bytes x (small budget + large budget + largest request).
//
// Usage: bench_image_memory [folder]   (default: generated photos)

#include "bench/BenchSupport.h"
#include "foundation/RefPtr.h"
#include "render/ImageLoading.h"
#include "render/ImageMemory.h"
#include "render/PreshrinkImageProxy.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "tests/support/ImageFixtures.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kGenerated = 300;
const wxSize kPreshrink(480, 480);

// A line "<key>: <n> kB" of /proc/self/status, in bytes.
uint64_t StatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, std::strlen(key), key) == 0)
            return std::stoull(line.substr(std::strlen(key) + 1)) * 1024;
    return 0;
}

std::vector<std::string> PhotosIn(const std::string& folder)
{
    std::vector<std::string> paths;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            for (const char* ext : {".jpg", ".jpeg", ".png", ".tif", ".tiff"})
                if (lower.size() > std::strlen(ext) && lower.compare(lower.size() - std::strlen(ext), std::string::npos, ext) == 0)
                    paths.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> GeneratePhotos()
{
    std::vector<std::string> paths;
    const std::string folder = bench::ScratchDir();
    for (int i = 0; i < kGenerated; ++i) {
        // Landscape and portrait, some with an Exif orientation.
        const bool portrait = i % 5 == 0;
        std::string bytes = fixtures::MakePhotoJpeg(portrait ? 900 : 1200, portrait ? 1200 : 900, uint32_t(i), 85);
        if (i % 7 == 0)
            bytes = fixtures::SpliceApp1(bytes, fixtures::MakeExifPayload(i % 2 ? 6 : 8, true));
        paths.push_back(folder + "photo" + std::to_string(i) + ".jpg");
        std::ofstream(paths.back(), std::ios::binary) << bytes;
    }
    return paths;
}

// The largest excess of a counter over its budget, in pixels and in
// products of the requests being served: each thread announces the pixels
// of the products its request makes, and they count until its next request,
// since eviction runs when a request starts, before its products are counted.
struct Excess {
    std::mutex mutex;
    uint64_t pixels = 0;
    double products = 0;

    void Sample(uint64_t use, uint64_t budget, uint64_t servedPixels)
    {
        if (use <= budget)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        pixels = std::max(pixels, use - budget);
        products = std::max(products, double(use - budget) / double(std::max<uint64_t>(servedPixels, 1)));
    }
};

} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx;
    InstallImageHandlers();
    const std::vector<std::string> paths = argc > 1 ? PhotosIn(argv[1]) : GeneratePhotos();
    if (paths.empty()) {
        std::printf("no photos found\n");
        return 1;
    }

    // What the application sets for a 1920-pixel-wide display, with budgets
    // for about a hundred pre-shrunk photos each.
    const uint64_t budget = 100 * 480 * 360;
    SetLargeImageThreshold(int64_t(kPreshrink.x) * kPreshrink.y);
    SetLargeImageBudget(budget);
    SetSmallImageBudget(budget);
    PreshrinkImageProxyFactory factory(kPreshrink);

    // Measure from here: forget the peak of generating the photos.
    std::ofstream("/proc/self/clear_refs") << "5";
    const uint64_t baseline = StatusBytes("VmRSS:");

    Excess large, small;
    std::atomic<uint64_t> largestRequest{0};
    std::atomic<uint64_t> serving[2] = {{0}, {0}};
    // Announces the products a request will make (pixels), before it starts.
    auto announce = [&](int thread, uint64_t requestPixels) {
        serving[thread] = requestPixels;
        uint64_t seen = largestRequest.load();
        while (requestPixels > seen && !largestRequest.compare_exchange_weak(seen, requestPixels)) {
        }
    };
    auto sample = [&](int) {
        const uint64_t served = serving[0] + serving[1];
        large.Sample(GetLargeImageUse(), budget, served);
        small.Sample(GetSmallImageUse(), budget, served);
    };
    const uint64_t preshrunk = uint64_t(kPreshrink.x) * kPreshrink.y;

    std::mutex seenMutex;
    std::map<std::pair<int, int>, int> sizes;
    std::map<int, int> orientations;
    int failed = 0;

    const auto start = std::chrono::steady_clock::now();
    // The worker: thumbnails, as the image chooser's background work makes them.
    std::thread worker([&] {
        for (const std::string& path : paths) {
            RefPtr<ImageProxy> proxy = factory.GetProxy(wxString::FromUTF8(path), "", wxBITMAP_TYPE_ANY);
            // The pre-shrunk picture and the thumbnail.
            announce(1, preshrunk + 160 * 120);
            const ImagePtr thumb = proxy->GetImage(wxSize(160, 120));
            sample(1);
            const wxSize size = proxy->GetSize();
            std::lock_guard<std::mutex> lock(seenMutex);
            if (!proxy->IsOk())
                ++failed;
            else {
                ++sizes[{size.x, size.y}];
                ++orientations[proxy->GetOrientation()];
            }
        }
    });
    // The GUI thread: pre-shrunk pictures for the views, and every tenth photo
    // a print-size cut-out of its middle, which needs the whole file.
    for (size_t i = 0; i < paths.size(); ++i) {
        RefPtr<ImageProxy> proxy = factory.GetProxy(wxString::FromUTF8(paths[i]), "", wxBITMAP_TYPE_ANY);
        // The pre-shrunk picture, counted again as the view's image.
        announce(0, 2 * preshrunk);
        const ImagePtr view = proxy->GetImage(wxSize(480, 360));
        sample(0);
        if (i % 10 == 0) {
            const wxSize whole = proxy->GetSize();
            if (whole.x > 0) {
                // The whole picture, counted as the full picture and as the
                // proxy's image, and the cut-out.
                const wxRect middle(whole.x / 4, whole.y / 4, whole.x / 2, whole.y / 2);
                announce(0, 2 * uint64_t(whole.x) * whole.y + uint64_t(middle.width) * middle.height);
                const ImagePtr cut = proxy->GetSubImage(middle, middle.GetSize());
                sample(0);
            }
        }
        if (i % 20 == 0)
            factory.PurgeUnused();
    }
    worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t peak = StatusBytes("VmHWM:");

    std::printf("%zu photos in %.1f s; %d could not be decoded\n", paths.size(), seconds, failed);
    for (const auto& [size, count] : sizes)
        std::printf("  size %d x %d: %d\n", size.first, size.second, count);
    for (const auto& [orientation, count] : orientations)
        std::printf("  orientation %d: %d\n", orientation, count);
    std::printf("budgets: large %llu, small %llu pixels; threshold %lld\n", (unsigned long long)budget,
                (unsigned long long)budget, (long long)GetLargeImageThreshold());
    std::printf("largest excess over budget: large %llu pixels (%.2f products), small %llu pixels (%.2f products)\n",
                (unsigned long long)large.pixels, large.products, (unsigned long long)small.pixels, small.products);
    std::printf("use now: large %llu, small %llu pixels\n", (unsigned long long)GetLargeImageUse(),
                (unsigned long long)GetSmallImageUse());

    const uint64_t bound = baseline + 4 * (budget + budget + largestRequest.load());
    bench::PrintFigure("baseline RSS", double(baseline) / (1 << 20), "MiB");
    bench::PrintFigure("peak RSS (VmHWM)", double(peak) / (1 << 20), "MiB");
    bench::PrintFigure("largest single request", double(largestRequest.load()), "pixels");
    bench::PrintFigure("bound", double(bound) / (1 << 20), "MiB");

    UnloadAllLargeImages();
    UnloadAllImageProxies(kUnloadAll);
    factory.PurgeUnused();
    std::printf("after unloading: large %llu, small %llu pixels, %zu proxies\n",
                (unsigned long long)GetLargeImageUse(), (unsigned long long)GetSmallImageUse(),
                CountImageProxies());
    bench::PrintRatio("image-rss-vs-budget", double(peak) / double(bound));
    return 0;
}
