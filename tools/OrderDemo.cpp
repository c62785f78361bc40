// Writes the order of one book as an export run would, into a folder: the
// product's package ("vl-demo-1.dat") and the order document scrambled
// without header ("vl-demo-0.dat", which lists the package as its "data"
// attachment). Then prints the document descrambled and the package's
// entries with their sizes. Without a book argument it orders the demo
// photo book the build writes.
//
// Usage: vellora-order-demo <output folder> [book file]

#include "foundation/PlatformHelpers.h"
#include "foundation/ProgressMonitor.h"
#include "foundation/ScrambledStream.h"
#include "foundation/StreamHelpers.h"
#include "model/BookFactory.h"
#include "model/SubdirPersistenceStrategy.h"
#include "order/document/MultiExporter.h"
#include "order/document/Order.h"
#include "order/document/PackageExporter.h"
#include "order/document/XMLExporter.h"
#include "render/PreshrinkImageProxyFactory.h"
#include "resources/LayoutFile.h"
#include "resources/Mandant.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "shop/ShippingMethod.h"
#include "shop/records/CustomerData.h"
#include "tools/DemoBookBuilder.h"

#include <wx/init.h>
#include <wx/mstream.h>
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

int64_t FileSize(const wxString& path)
{
    struct stat info;
    return stat(path.utf8_str(), &info) == 0 ? int64_t(info.st_size) : -1;
}

bool WriteOrderDocument(const Order& order, const wxString& path)
{
    wxFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    // Pad byte 32, no header: the form the lab receives.
    std::unique_ptr<CryptOutputStream> scrambled = OpenScrambledOutput(file, 0, ' ');
    if (!scrambled)
        return false;
    const bool written = XMLExporter(&order).Write(*scrambled);
    const bool closed = scrambled->Close();
    scrambled.reset();
    return written && closed && file.Close();
}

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
    wxInitializer wx;
    if (!wx.IsOk())
        return Fail("cannot start wxWidgets");
    if (!DemoBookBuilder::SetUpProcess(wxString::FromUTF8(VELLORA_STAGE_DIR)))
        return Fail("the staged installation is not usable: " VELLORA_STAGE_DIR);
    wxString folder = wxString::FromUTF8(argv[1]);
    if (!folder.EndsWith("/"))
        folder += '/';
    mkdir(folder.utf8_str(), 0777);
    const wxString bookPath = wxString::FromUTF8(
        argc > 2 ? argv[2] : VELLORA_DEMO_BOOKS_DIR "/Fotobuch A4 Hardcover.vl");

    PreshrinkImageProxyFactory images(wxSize(1024, 1024));
    BookFactory factory(LoadPageLayouts(1), 1, ComputeLayoutHash(),
                        ResourceStore::GetString("barcode"), &images);
    SubdirPersistenceStrategy loader(&factory, bookPath, "Vellora", GetProgramVersion());
    RefPtr<Book> book = loader.LoadBook();
    if (!book)
        return Fail("cannot read " + U8(bookPath) + ": "
                    + U8(loader.GetPackager().GetErrors().GetText()));
    book->SetPath(bookPath);

    // The book's customer, paying by invoice, with the price of a 26-page
    // photo book and its shipping (gross amounts; 7 % and 19 % contained).
    const Mandant* client = ResourceStore::GetMandant();
    CustomerData customer = book->GetCustomerData();
    customer.mandant = int32_t(client->GetId());
    customer.origin = client->GetOrigin();
    customer.EnsureClientId();
    customer.paymentType = kPaymentInvoice;
    Order order(&customer);
    order.agency = wxString::Format("%u", client->GetId());
    order.shippingMethod = kShippingDHL;
    auto* position = new OrderPosition(book.get(), 1);
    order.AddPosition(position);
    order.AddInvoicePosition(new InvoicePosition("Fotobuch A4 hoch, Hardcover", 3495, 1, 3495));
    order.AddInvoicePosition(new InvoicePosition("Versand DHL", 495, 1, 495));
    order.SetTax(700, 229);
    order.SetTax(1900, 79);
    order.total = 3990;
    order.subtotal = 3682;

    MultiExporter exporter;
    exporter.AddExporter(new PackageExporter(book.get(), client->GetDisplayName(),
                                             GetProgramVersion()));
    ProgressMonitor monitor;
    if (!exporter.Run(&monitor)) {
        const std::string errors = U8(exporter.GetErrors().GetText());
        exporter.DeleteOutputFiles();
        return Fail("the export failed:\n" + errors);
    }
    for (int i = 0; i < exporter.GetOutputFileCount(); ++i) {
        const wxString name = wxString::Format("vl-demo-%d.dat", i + 1);
        if (!CopyFileOverwrite(exporter.GetOutputFile(i), folder + name)) {
            exporter.DeleteOutputFiles();
            return Fail("cannot write " + U8(folder + name));
        }
        order.GetPosition(i)->ClearAttachments();
        order.GetPosition(i)->AddAttachment(
            new OrderAttachment(kAttachmentData, name, FileSize(folder + name)));
    }
    exporter.DeleteOutputFiles();
    const wxString document = folder + "vl-demo-0.dat";
    if (!WriteOrderDocument(order, document))
        return Fail("cannot write " + U8(document));
    if (!order.CheckInvoice())
        std::printf("(the invoice does not add up)\n");

    std::printf("== %s, descrambled\n", U8(document).c_str());
    PrintDocument(document);
    for (int i = 0; i < order.GetPositionCount(); ++i) {
        const wxString package = folder + order.GetPosition(i)->GetAttachment(0)->GetFileName();
        std::printf("== %s\n", U8(package).c_str());
        PrintPackage(package);
    }
    return 0;
}
