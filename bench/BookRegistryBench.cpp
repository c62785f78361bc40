// The book-file registry against the persistence strategy it drives, on the
// 200-page book of bench_book_storage: LoadBookFile (worker thread, progress
// dialog, poll loop, registration) beside the strategy's own LoadBook on the
// calling thread, and SaveBookFile beside SaveBook, the two sides taking
// turns in one run. Needs a display (xvfb-run): the registry shows its
// progress dialog.

#include "app/shell/Application.h"
#include "bench/BenchBooks.h"
#include "bench/BenchSupport.h"
#include "bench/StagedAppMain.h"
#include "editor/document/BookFileRegistry.h"
#include "model/PersistenceStrategy.h"
#include "render/PreshrinkImageProxyFactory.h"


#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRounds = 5;

// Best time of each side over rounds in which they take turns, so that a
// slow phase of a shared machine meets both.
struct Pair {
    double ours = 1e9;
    double reference = 1e9;
};

template <typename Ours, typename Reference>
Pair TakeTurns(Ours ours, Reference reference)
{
    Pair best;
    for (int round = 0; round < kRounds; ++round) {
        best.ours = std::min(best.ours, bench::TimeBest(1, ours));
        best.reference = std::min(best.reference, bench::TimeBest(1, reference));
    }
    return best;
}

int Run()
{
    auto* app = static_cast<Application*>(wxTheApp);
    const std::string scratch = bench::ScratchDir();
    const wxString path = wxString::FromUTF8(scratch + "Fotobuch.vl");
    const std::string folder = scratch + "Fotobuch.vl-Dateien/";
    mkdir(folder.c_str(), 0777);
    RefPtr<Book> book = bench::MakeLargePhotoBook(*app->GetBookFactory(), folder);
    if (!CreatePersistenceStrategy(path)->SaveBook(*book)) {
        std::fprintf(stderr, "the generated book could not be saved\n");
        return 1;
    }
    // Both sides find the picture cache as the other left it.
    PreshrinkImageProxyFactory* pictures = app->GetImageFactory();

    const Pair load = TakeTurns(
        [&] {
            pictures->PurgeUnused();
            Book* loaded = LoadBookFile(path);
            if (!loaded)
                std::abort();
            ReleaseBook(loaded); // the last reference: read anew next time
        },
        [&] {
            pictures->PurgeUnused();
            if (!CreatePersistenceStrategy(path)->LoadBook())
                std::abort();
        });
    bench::PrintFigure("LoadBookFile", load.ours * 1000, "ms");
    bench::PrintFigure("LoadBook on the calling thread", load.reference * 1000, "ms");
    bench::PrintRatio("book-load-registry-vs-strategy", load.ours / load.reference);

    const Pair save = TakeTurns(
        [&] {
            if (!SaveBookFile(book.get(), path))
                std::abort();
        },
        [&] {
            if (!CreatePersistenceStrategy(path)->SaveBook(*book))
                std::abort();
        });
    bench::PrintFigure("SaveBookFile", save.ours * 1000, "ms");
    bench::PrintFigure("SaveBook on the calling thread", save.reference * 1000, "ms");
    bench::PrintRatio("book-save-registry-vs-strategy", save.ours / save.reference);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_book_registry", VELLORA_STAGE_DIR, Run);
}
