// The way to the cart: "Bestellen" in the editor of a 120-page photo book
// (two 12-megapixel photos a page, an "A4 hoch" hardcover, saved in its
// picture folder), timed from the click until the cart page's list has
// drawn itself and the display has shown it (a round trip to the display
// server after the list's paint).
//
// Printed before: the cart from the start page (the book not open, read
// from the cart list), once. Beside "Bestellen", the work the cart needs of
// the book: the same book file read
// as the designer reads it (worker thread under the progress dialog) plus
// one price calculation of a cart holding it. The book is open in the
// editor, so the click need not read it again: the reference is generous.
// The sides run in turns; the ratio is the median of the rounds' ratios of
// wall time (what the customer waits for). Printed beside: the processor
// time of both and the peak memory.
// ratio cart-vs-load-and-price: target 1.5.
// Needs a display (xvfb-run -a) and the staged installation.

#include "app/DesignerStartUp.h"
#include "app/MainFrameFactory.h"
#include "app/MainWindow.h"
#include "app/RunOrder.h"
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/ServiceQueries.h"
#include "bench/BenchSupport.h"
#include "bench/OverviewScroll.h"
#include "bench/StagedAppMain.h"
#include "document/BookDocument.h"
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "order/CartListBox.h"
#include "products/RegisterWorkModes.h"
#include "render/ImageMemory.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"
#include "shop/UserPrefs.h"
#include "cart/ShoppingCart.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/eventfilter.h>
#include <wx/filefn.h>
#include <wx/utils.h>


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr unsigned kPages = 120;
constexpr int kDistinct = 8;
constexpr int kRounds = 5;

int Rounds()
{
    const char* more = std::getenv("VELLORA_BENCH_RUNS");
    return std::max(kRounds, more ? std::atoi(more) : 0);
}


double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes when the order wizard's cart list has drawn itself once (at the
// first event after its paint: the paint handler has run by then), and then
// ends the wizard.
class CartListWatch : public wxEventFilter {
public:
    CartListWatch() { wxEvtHandler::AddFilter(this); }
    ~CartListWatch() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (drawnAt_ > 0)
            return Event_Skip;
        if (painted_) {
            bench::WaitForDisplay();
            drawnAt_ = Now();
            drawnCpu_ = bench::ProcessSeconds();
            wxWindow* list = painted_;
            list->CallAfter([list] {
                for (wxWindow* window = list; window; window = window->GetParent())
                    if (auto* wizard = dynamic_cast<MainDialog*>(window)) {
                        wizard->EndModal(0);
                        break;
                    }
            });
            return Event_Skip;
        }
        if (event.GetEventType() == wxEVT_PAINT)
            painted_ = dynamic_cast<CartListBox*>(event.GetEventObject());
        return Event_Skip;
    }

    void Reset()
    {
        drawnAt_ = 0;
        painted_ = nullptr;
    }
    double DrawnAt() const { return drawnAt_; }
    double DrawnCpu() const { return drawnCpu_; }

private:
    double drawnAt_ = 0;
    double drawnCpu_ = 0;
    wxWindow* painted_ = nullptr;
};


bool UseDemoPrices(Application& app)
{
    const wxString prices = app.GetPriceListStore()->GetPath();
    if (!wxCopyFile(wxString::FromUTF8(VELLORA_DEMO_PRICE_LIST), prices) ||
        !app.GetPriceListStore()->Load() || !app.GetPriceModel() ||
        app.GetPriceModel()->IsExpired()) {
        std::fprintf(stderr, "the demo price list cannot be used\n");
        return false;
    }
    return true;
}

// The book written as the designer saves it; its path, "" on failure.
wxString WriteBook(const std::string& folder)
{
    const std::vector<std::string> distinct =
        bench::WritePhotos(folder, kDistinct, 4000, 3000);
    RefPtr<Book> book = bench::MakePhotoBook(kPages, folder + "fotos/", distinct, 2);
    if (!book)
        return wxString();
    const wxString path = wxString::FromUTF8(folder + "Fotobuch 120.vl");
    if (!SaveBookFile(book.get(), path)) {
        std::fprintf(stderr, "the book could not be saved: %s\n",
                     GetBookFileError().utf8_str().data());
        return wxString();
    }
    // The editor opens it from the file, as a customer's would be.
    ReleaseBook(book.release());
    return path;
}

int Run()
{
    Application& app = *GetApplication();
    if (!UseDemoPrices(app))
        return 1;
    RegisterWorkModes(&app);
    const std::string folder = bench::ScratchDir() + "warenkorb/";
    wxMkdir(wxString::FromUTF8(folder));
    const wxString path = WriteBook(folder);
    if (path.empty())
        return 1;
    UnloadAllLargeImages();

    CreateDocumentManager(app);
    auto* window = dynamic_cast<MainWindow*>(CreateMainFrame(app, "Vellora-Designer"));
    if (!window)
        return 1;
    window->SetSize(wxSize(1366, 768));
    window->Show();
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    CartListWatch watch;
    UserPrefs& prefs = *app.GetUserPrefs();

    // Once, before the book is open: the cart from the start page, which
    // reads the book of the cart list.
    {
        prefs.cartFiles.clear();
        prefs.cartFiles.Add(path);
        watch.Reset();
        const double start = Now();
        RunOrder(window);
        prefs.cartFiles.clear();
        if (watch.DrawnAt() > 0)
            bench::PrintFigure("the cart from the start page until its list is drawn, wall time",
                               (watch.DrawnAt() - start) * 1000, "ms");
    }

    if (!app.GetDocumentManager()->CreateDocument(path, wxDOC_SILENT)) {
        std::fprintf(stderr, "the book could not be opened\n");
        return 1;
    }
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    bench::WaitForDisplay();

    auto order = [&] {
        prefs.cartFiles.clear();
        watch.Reset();
        wxCommandEvent click(wxEVT_BUTTON, kIdOrder);
        window->ProcessWindowEvent(click);
        prefs.cartFiles.clear();
    };
    const wxString pictures = path + "-Dateien/";
    auto loadAndPrice = [&] {
        Book* book = LoadPrivateBookFile(path, pictures);
        if (!book)
            return;
        ShoppingCart cart(app.GetPriceModel(), QueryCoupons, 0, L"Deutschland");
        if (!cart.AddDocument(book))
            ReleaseBook(book);
        bench::WaitForDisplay();
    };

    std::vector<double> ours;
    std::vector<double> reference;
    std::vector<double> oursCpu;
    std::vector<double> referenceCpu;
    for (int round = 0; round < Rounds(); ++round) {
        double cpu = bench::ProcessSeconds();
        const double start = Now();
        order();
        if (watch.DrawnAt() <= 0) {
            std::fprintf(stderr, "the cart list was never drawn\n");
            return 1;
        }
        ours.push_back(watch.DrawnAt() - start);
        oursCpu.push_back(watch.DrawnCpu() - cpu);

        cpu = bench::ProcessSeconds();
        const double loadStart = Now();
        loadAndPrice();
        reference.push_back(Now() - loadStart);
        referenceCpu.push_back(bench::ProcessSeconds() - cpu);
        std::printf("round %d: Bestellen %.0f ms, load and price %.0f ms\n", round + 1,
                    ours.back() * 1000, reference.back() * 1000);
        std::fflush(stdout);
    }
    bench::PrintFigure("Bestellen until the cart's list is drawn, wall time",
                       bench::Median(ours) * 1000, "ms");
    bench::PrintFigure("Bestellen until the cart's list is drawn, processor time",
                       bench::Median(oursCpu) * 1000, "ms");
    bench::PrintFigure("the book's load and one price calculation, wall time",
                       bench::Median(reference) * 1000, "ms");
    bench::PrintFigure("the book's load and one price calculation, processor time",
                       bench::Median(referenceCpu) * 1000, "ms");
    bench::PrintFigure("peak memory", double(bench::PeakResidentKiB()) / 1024.0, "MB");
    bench::PrintRatio("cart-vs-load-and-price", bench::MedianRatio(ours, reference));

    app.GetDocumentManager()->CloseDocuments(true);
    window->Destroy();
    for (int i = 0; i < 10; ++i)
        wxTheApp->Yield(true);
    app.SetMainWindow(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunOnStagedApplication(argc, argv, "bench_cart", VELLORA_STAGE_DIR, Run);
}
