// The book-file registry against the persistence strategy it drives, on the
// 200-page book of bench_book_storage: LoadBookFile (worker thread, progress
// dialog, poll loop, registration) beside the strategy's own LoadBook, and
// SaveBookFile beside SaveBook, the two sides taking turns.
// The registry must run the work on a thread of its own while the calling
// thread shows its application-modal progress dialog. Creating, showing and
// updating that dialog costs about a third of the load itself, and doing it
// beside the work on another core costs more processor time than doing the
// two one after the other. So the reference does the same: it starts the
// strategy's work on a plain thread, shows the same dialog meanwhile and
// joins the thread. What the ratio tells is then the registry's own cost:
// its thread object, the poll loop and the registration (target at most
// 1.1).
// Timed in the processor time of the whole process (both sides work on two
// threads): the ratio is the median over the rounds of the two sides' ratio
// in each round; the sides' medians and their wall times are printed
// beside. Needs a display (xvfb-run).

#include "shell/Application.h"
#include "bench/BenchBooks.h"
#include "bench/BenchSupport.h"
#include "bench/StagedAppMain.h"
#include "document/BookFileRegistry.h"
#include "model/PersistenceStrategy.h"
#include "render/PreshrinkImageProxyFactory.h"

#include <wx/progdlg.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Rounds of the processor time comparison; the wall times, printed for
// information, take fewer.
constexpr int kRounds = 51;
constexpr int kWallRounds = 9;

// `work` on a thread of its own while the calling thread shows the
// registry's progress dialog, then joins it.
void UnderDialog(const wxString& message, const std::function<void()>& work)
{
    std::thread worker(work);
    wxProgressDialog dialog(wxTheApp->GetAppDisplayName(), message, 8, nullptr,
                            wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    dialog.Update(0);
    wxTheApp->Yield(true);
    worker.join();
    dialog.Update(8);
}

void Compare(const std::string& ours, const std::string& reference, const std::string& ratio,
             const std::function<void()>& oursWork, const std::function<void()>& referenceWork)
{
    const std::vector<std::vector<double>> processor =
        bench::TimeInTurns(kRounds, {oursWork, referenceWork}, bench::ProcessSeconds);
    const std::vector<double> wall =
        bench::MedianTimes(kWallRounds, {oursWork, referenceWork}, bench::WallSeconds);
    bench::PrintFigure(ours + ", processor time", bench::Median(processor[0]) * 1000, "ms");
    bench::PrintFigure(reference + ", processor time", bench::Median(processor[1]) * 1000, "ms");
    bench::PrintFigure(ours + ", wall time", wall[0] * 1000, "ms");
    bench::PrintFigure(reference + ", wall time", wall[1] * 1000, "ms");
    bench::PrintRatio(ratio, bench::MedianRatio(processor[0], processor[1]));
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

    Compare(
        "LoadBookFile", "LoadBook on a thread beside the dialog",
        "book-load-registry-vs-strategy",
        [&] {
            pictures->PurgeUnused();
            Book* loaded = LoadBookFile(path);
            if (!loaded)
                std::abort();
            ReleaseBook(loaded); // the last reference: read anew next time
        },
        [&] {
            pictures->PurgeUnused();
            UnderDialog(L"Vellora wird geladen", [&] {
                if (!CreatePersistenceStrategy(path)->LoadBook())
                    std::abort();
            });
        });

    Compare(
        "SaveBookFile", "SaveBook on a thread beside the dialog",
        "book-save-registry-vs-strategy",
        [&] {
            if (!SaveBookFile(book.get(), path))
                std::abort();
        },
        [&] {
            UnderDialog(L"Vellora wird gespeichert", [&] {
                if (!CreatePersistenceStrategy(path)->SaveBook(*book))
                    std::abort();
            });
        });
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_book_registry", VELLORA_STAGE_DIR, Run);
}
