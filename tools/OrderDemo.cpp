// Orders one book as the order wizard would and delivers the order into a
// folder, as the way "removable drive" does: the book goes into a shopping
// cart priced with the demo price list, the customer stored in the book pays
// by invoice, the order run builds the order and its invoice, and an export
// run writes and copies the order document, the product's package and the
// name file ("vl-<time>-<number>-0.dat", "-1.dat", "-N.dat"). Then prints
// the document descrambled and the package's entries with their sizes.
// Without a book argument it orders the demo photo book the build writes.
//
// Usage: vellora-order-demo <output folder> [book file]

#include "foundation/MessageBox.h"
#include "foundation/ObjectDirectory.h"
#include "foundation/ProgramVersion.h"
#include "foundation/ScrambledStream.h"
#include "foundation/StreamHelpers.h"
#include "model/BookFactory.h"
#include "model/BookPaths.h"
#include "model/SubdirPersistenceStrategy.h"
#include "order/OrderExport.h"
#include "order/OrderExportListener.h"
#include "order/OrderRun.h"
#include "delivery/Order.h"
#include "products/BookWorkMode.h"
#include "products/CalendarWorkMode.h"
#include "products/CanvasWorkMode.h"
#include "products/FlipchartWorkMode.h"
#include "products/FoldingcardWorkMode.h"
#include "products/GreetingcardWorkMode.h"
#include "products/PostcardWorkMode.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/LayoutFile.h"
#include "resources/Mandant.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefsStore.h"
#include "cart/ShoppingCart.h"
#include "tools/DemoBookBuilder.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "vellora-order-demo: %s\n", message.c_str());
    return 1;
}

std::string U8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Prints what the export run shows: the status line and the outcome.
class ConsoleProgress : public ProgressMonitor, public OrderExportListener {
public:
    void SetMessage(const wxString& text) override
    {
        ProgressMonitor::SetMessage(text);
        // One line for the package's pictures: the last count.
        if (text.StartsWith(L"Verarbeite Bild ")) {
            pictures = text;
            return;
        }
        if (!pictures.empty())
            std::printf("  %s\n", U8(pictures).c_str());
        pictures.clear();
        std::printf("  %s\n", U8(text).c_str());
    }
    void OnFileProgress(int) override {}
    bool OnRetryQuestion(const wxString& reasons) override
    {
        std::printf("  %s", U8(reasons).c_str());
        return false;
    }
    void OnRunEnded(bool succeeded, const wxString& why) override
    {
        ended = true;
        success = succeeded;
        failure = why;
    }

    bool ended = false;
    bool success = false;
    wxString failure;

private:
    wxString pictures;
};

void PrintDocument(const wxString& path)
{
    wxFileInputStream file(path);
    std::unique_ptr<CryptInputStream> plain = OpenScrambledInput(file, false);
    if (!plain) {
        std::printf("(cannot read %s)\n", U8(path).c_str());
        return;
    }
    wxMemoryOutputStream bytes;
    CopyStream(*plain, bytes);
    std::string text(size_t(bytes.GetLength()), '\0');
    bytes.CopyTo(text.data(), text.size());
    // Without a header the reader cannot tell the last block's padding.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::printf("\n");
}

void PrintPackage(const wxString& path)
{
    wxFileInputStream file(path);
    wxZipInputStream zip(file, wxConvUTF8);
    std::printf("%12s %12s  %s\n", "size", "compressed", "entry");
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        std::printf("%12lld %12lld  %s\n", static_cast<long long>(entry->GetSize()),
                    static_cast<long long>(entry->GetCompressedSize()),
                    U8(entry->GetName()).c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s <output folder> [book file]\n", argv[0]);
        return 2;
    }
    // Each step's line goes out as it happens, also into a pipe or a file:
    // whoever watches the run (a test that stops it at a step) sees where
    // it is.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    wxInitializer wx;
    if (!wx.IsOk())
        return Fail("cannot start wxWidgets");
    wxLog::EnableLogging(false);
    if (!DemoBookBuilder::SetUpProcess(wxString::FromUTF8(VELLORA_STAGE_DIR)))
        return Fail("the staged installation is not usable: " VELLORA_STAGE_DIR);
    // A finding of the book check is printed, not shown.
    SetMessageBoxSink([](const wxString& text, const wxString&, long, wxWindow*) {
        std::fprintf(stderr, "%s\n", U8(text).c_str());
        return int(wxOK);
    });
    wxString folder = wxString::FromUTF8(argv[1]);
    if (!folder.EndsWith("/"))
        folder += '/';
    mkdir(folder.utf8_str(), 0777);
    // The book keeps its path: the cart and the packages know it by it.
    const wxString bookPath = AbsoluteBookPath(
        wxGetCwd(),
        wxString::FromUTF8(argc > 2 ? argv[2] : VELLORA_DEMO_BOOKS_DIR "/Fotobuch A4 Hardcover.vl"));

    // The product kinds give the invoice lines their titles.
    BookWorkMode photoBook;
    CalendarWorkMode calendar;
    PostcardWorkMode postcard;
    GreetingcardWorkMode greetingCard;
    FoldingcardWorkMode foldingCard;
    FlipchartWorkMode flipchart;
    CanvasWorkMode canvas;
    WorkMode* const modes[] = {&photoBook,   &calendar,  &postcard, &greetingCard,
                               &foldingCard, &flipchart, &canvas};
    int type = kProductPhotoBook;
    for (WorkMode* mode : modes)
        RegisterObject("workmode", PageLayout::GetProductTypeName(type++), mode);

    // Preferences with the defaults, never saved: the price list merges its
    // countries into them.
    UserPrefsStore prefs{wxString()};
    prefs.Load();
    PriceListStore prices(wxString::FromUTF8(VELLORA_DEMO_PRICE_LIST), &prefs);
    if (!prices.Load() || !prices.GetModel())
        return Fail("the demo price list is not readable");

    PreshrinkImageProxyFactory images(wxSize(1024, 1024));
    BookFactory factory(LoadPageLayouts(1), 1, ComputeLayoutHash(),
                        ResourceStore::GetString("barcode"), &images);
    SubdirPersistenceStrategy loader(&factory, bookPath, "Vellora", GetProgramVersion());
    RefPtr<Book> book = loader.LoadBook();
    if (!book)
        return Fail("cannot read " + U8(bookPath) + ": "
                    + U8(loader.GetPackager().GetErrors().GetText()));
    book->SetPath(bookPath);

    // The book's customer, paying by invoice.
    const Mandant* client = ResourceStore::GetMandant();
    wxAppConsole::GetInstance()->SetAppDisplayName(client->GetDisplayName());
    CustomerData customer = book->GetCustomerData();
    customer.mandant = int32_t(client->GetId());
    customer.origin = client->GetOrigin();
    customer.EnsureClientId();
    customer.paymentType = kPaymentInvoice;

    OrderRun run(prices.GetModel(), CouponQuery(), customer);
    book->IncRef(); // the cart's own
    if (!run.GetCart().AddDocument(book.get())) {
        book->DecRef();
        return Fail("the cart does not take " + U8(bookPath));
    }
    if (!run.GetCart().GetState().orderable || !run.GetCart().GetState().shippable)
        return Fail("the demo price list does not price " + U8(bookPath) + " for invoice");
    run.SetConsent(false);
    if (!run.BuildOrder(client->GetId()))
        return Fail("the invoice does not add up");

    std::printf("== delivering into %s\n", U8(folder).c_str());
    ConsoleProgress progress;
    {
        OrderExport delivery(&progress, &progress, OrderExport::kStopOnBookProblems);
        if (!delivery.Start(run.GetOrder(), OrderExport::kWayDrive, folder))
            return Fail("the export does not start");
        while (!progress.ended) {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            if (!progress.ended)
                wxMilliSleep(1);
        }
        if (!progress.success)
            return Fail("the export failed:\n" + U8(progress.failure));
        const wxString base = delivery.GetBaseName();
        const wxString document = folder + OrderExport::MakeFileName(base, 0);
        std::printf("== %s, descrambled\n", U8(document).c_str());
        PrintDocument(document);
    }
    const Order& order = *run.GetOrder();
    for (int i = 0; i < order.GetPositionCount(); ++i) {
        const wxString package = folder + order.GetPosition(i)->GetAttachment(0)->GetFileName();
        std::printf("== %s\n", U8(package).c_str());
        PrintPackage(package);
    }
    return 0;
}
