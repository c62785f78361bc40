// What writing the picture copies out to the disk adds to a save: the first
// save of a lab's largest photo book, an "A4 hoch" hardcover of 120 pages
// with two photos on every page (240 photo files of 2 MiB each, the size of
// a compact camera's JPEG, outside the book's folder), so that the save
// copies every photo into the picture folder. Timed:
// (a) SaveBook as the designer does it: the copies are written out to the
//     disk, and the folder's names for them, before the book file takes its
//     place;
// (b) the same save with the copies left to the system's write-back, as
//     saves were before: only the book file and its folders are synced.
// Every run saves into a new folder, and the whole file system is synced
// between runs, outside the time, so that each save starts with nothing
// left to write. The photos are read from the page cache on both sides.
// Printed: both times, their difference per save and per MiB copied. No
// ratio line: (b) skips work a save must do, so it is the cost's baseline,
// not a reference to meet.

#include "bench/BenchBooks.h"
#include "bench/BenchSupport.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookPage.h"
#include "model/ImageElement.h"
#include "model/PersistenceStrategy.h"
#include "model/SubdirBookPackager.h"
#include "model/SubdirPersistenceStrategy.h"
#include "render/RotatedImageProxy.h"
#include "tests/support/ImageFixtures.h"

#include <wx/filefn.h>
#include <wx/init.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned kPages = 120;
constexpr int kPhotosPerPage = 2;
constexpr size_t kPhotoBytes = size_t(2) << 20;

// The save as it was: the picture folder's packager without writing its
// copies out.
class UnsyncedPackager : public SubdirBookPackager {
public:
    using SubdirBookPackager::SubdirBookPackager;
    bool SyncToDisk() override { return true; }
};

class UnsyncedStrategy : public PersistenceStrategy {
public:
    UnsyncedStrategy(BookFactory* factory, const wxString& path)
        : PersistenceStrategy(factory, path,
                              std::make_unique<UnsyncedPackager>(path + "-Dateien", "Vellora",
                                                                 "bench")),
          folder_(path + "-Dateien")
    {
    }
    bool PrepareSave() override
    {
        return wxDirExists(folder_) || mkdir(folder_.utf8_str(), 0777) == 0;
    }
    wxString GetBackupPath() const override { return folder_ + "/Fotobuch.vorher.vl"; }

private:
    wxString folder_;
};

// The 240 photos: a small JPEG each, made distinct and padded after its
// image data to the size of a camera's file (the save copies the file and
// reads only its header).
std::vector<std::string> MakePhotos(const std::string& folder)
{
    std::vector<std::string> paths;
    mkdir(folder.c_str(), 0700);
    for (unsigned i = 0; i < kPages * kPhotosPerPage; ++i) {
        std::string bytes = fixtures::MakeJpeg(64 + int(i % 64), 48);
        bytes.resize(kPhotoBytes, char(i));
        char name[32];
        std::snprintf(name, sizeof name, "foto-%03u.jpg", i);
        paths.push_back(folder + name);
        std::ofstream(paths.back(), std::ios::binary) << bytes;
    }
    return paths;
}

RefPtr<Book> MakeBook(BookFactory& factory, const std::vector<std::string>& photos)
{
    RefPtr<Book> book = factory.CreateBook("A4 hoch", "", "Hardcover", kPages);
    if (!book)
        return book;
    BookRoot* root = book->GetRoot();
    size_t next = 0;
    for (unsigned i = 0; i < root->GetPageCount() && next < photos.size(); ++i) {
        BookPage* page = root->GetPage(i);
        for (int p = 0; p < kPhotosPerPage && next < photos.size(); ++p, ++next) {
            auto photo = std::make_unique<ImageElement>(root, 200, 200 + p * 1600, 2000, 1500);
            const wxString path = wxString::FromUTF8(photos[next]);
            auto source = MakeRef<RotatedImageProxy>(book->CreateImageProxy(path, path));
            source->SetRotation(nullptr);
            photo->GetReference().SetSource(std::move(source));
            page->AddElement(std::move(photo));
        }
    }
    return book;
}

} // namespace

int main()
{
    wxInitializer wx;
    bench::StagedBookFactory staged;
    BookFactory& factory = staged.Get();

    const std::string scratch = bench::ScratchDir();
    const std::vector<std::string> photos = MakePhotos(scratch + "fotos/");
    RefPtr<Book> book = MakeBook(factory, photos);
    if (!book) {
        std::fprintf(stderr, "the book could not be made\n");
        return 1;
    }
    const double copied = double(photos.size() * kPhotoBytes) / (1 << 20);
    std::printf("%u pages, %zu photos of %zu MiB: %.0f MiB copied per save\n", kPages,
                photos.size(), kPhotoBytes >> 20, copied);

    // Each run a new book beside the last, whose folder goes after it.
    unsigned run = 0;
    std::string last;
    const auto save = [&](bool synced) {
        const std::string path = scratch + "Fotobuch-" + std::to_string(++run) + ".vl";
        const wxString bookPath = wxString::FromUTF8(path);
        bool saved;
        if (synced) {
            SubdirPersistenceStrategy strategy(&factory, bookPath, "Vellora", "bench");
            saved = strategy.SaveBook(*book);
        } else {
            UnsyncedStrategy strategy(&factory, bookPath);
            saved = strategy.SaveBook(*book);
        }
        if (!saved)
            std::abort();
        last = path;
    };
    const auto tidy = [&] {
        if (!last.empty()) {
            bench::RunQuiet({"rm", "-rf", last, last + "-Dateien"});
            last.clear();
        }
        sync();
    };

    // Turns, so that a slow phase of a shared disk meets both sides; the
    // best of each.
    const auto timed = [&](bool synced) {
        tidy();
        const auto start = std::chrono::steady_clock::now();
        save(synced);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int runs = 2;
    if (const char* more = std::getenv("VELLORA_BENCH_RUNS"))
        runs = std::max(runs, std::atoi(more));
    double synced = 1e9;
    double unsynced = 1e9;
    for (int block = 0; block < runs; ++block) {
        synced = std::min(synced, timed(true));
        unsynced = std::min(unsynced, timed(false));
    }
    tidy();
    bench::PrintFigure("first save, copies written out before the book (the designer)",
                       synced * 1000, "ms");
    bench::PrintFigure("first save, copies left to the write-back (as before)", unsynced * 1000,
                       "ms");
    bench::PrintFigure("what writing the copies out adds to the save", (synced - unsynced) * 1000,
                       "ms");
    bench::PrintFigure("the same per MiB copied", (synced - unsynced) * 1000 / copied, "ms");
    bench::PrintFigure("the designer's save against the one left to the write-back",
                       synced / unsynced, "x");
    return 0;
}
