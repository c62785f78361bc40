/*
 * Turns the demo data into a temporary installation and takes one order through the wizard's pages
 * in it. Install has to come before RunWizard, because the run takes its price model from the
 * store that Install loads. The resource store, the price list store and the temporary folder's
 * cache outlive a single test, so Install and SetUp change them and TearDown puts them back.
 * RunWizard leaves its OrderRun in the fixture, so a test can still read the order after the
 * wizard is gone.
 */
#include "DemoOrderFixture.h"

#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/ServiceQueries.h"
#include "document/BookFileRegistry.h"
#include "foundation/UTF8.h"
#include "foundation/platform/Drives.h"
#include "foundation/platform/TempFolder.h"
#include "order/CouponDialog.h"
#include "order/CustomerDataDialog.h"
#include "order/OrderRun.h"
#include "order/PaymentDialog.h"
#include "order/ShoppingCartDialog.h"
#include "delivery/Order.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "cart/ShoppingCart.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ResourceArchiveBuilder.h"

#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

std::string DemoResourceXml()
{
    return ReadFileBytes(VELLORA_CLIENT_DIR "/resource.xml");
}

std::string WithUploadParameters(const std::string& xml,
                                 const std::vector<std::pair<std::string, std::string>>& parameters)
{
    const std::string start = "<Method name=\"upload\"";
    const size_t method = xml.find(start);
    // A search that starts at npos finds nothing and gives npos again, so a miss carries through
    // to the last search and one check after all three is enough.
    const size_t open = xml.find('>', method);
    const size_t close = xml.find("</Method>", open);
    if (method == std::string::npos || open == std::string::npos || close == std::string::npos) {
        ADD_FAILURE() << "the demo client has no upload method";
        return xml;
    }
    std::string body = "\n";
    // Names and values go in unescaped, so they must not hold characters that XML reserves.
    for (const auto& [name, value] : parameters)
        body += "      <Param name=\"" + name + "\">" + value + "</Param>\n";
    return xml.substr(0, open + 1) + body + "    " + xml.substr(close);
}

wxString DemoOrderFixture::BookPath()
{
    return wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR "/") + wxString::FromUTF8(kBookName);
}

void DemoOrderFixture::SetUp()
{
    ASSERT_NE(RegisteredWorkMode(kProductPhotoBook), nullptr);
    // The member tmpdir has already set TMPDIR when SetUp runs; a folder cached by an earlier test
    // would hide the new one.
    ResetTempDirectoryCacheForTesting();
}

void DemoOrderFixture::TearDown()
{
    // The order belongs to the run, so the pointer is cleared before the run goes.
    order = nullptr;
    run.reset();
    PriceListStore* prices = GetApplication()->GetPriceListStore();
    // Install copied the demo list to this path; it has to be gone before Load runs again, or the
    // demo prices would be read back in.
    wxRemoveFile(prices->GetPath());
    prices->Load();
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    ResetTempDirectoryCacheForTesting();
}

void DemoOrderFixture::Install(const std::string& resourceXml)
{
    // The staged archive holds what the build makes of the sources beside
    // resource.xml: the layouts, shapes and skin images.
    fixtures::ResourceArchiveBuilder archive = fixtures::ResourceArchiveBuilder::Empty();
    archive.ResourceXml(resourceXml);
    wxFFileInputStream staged(wxString::FromUTF8(VELLORA_STAGE_DIR "/resource.db"));
    ASSERT_TRUE(staged.IsOk());
    wxZipInputStream zip(staged);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry;
         entry.reset(zip.GetNextEntry())) {
        // The given resource.xml is already in the archive, so the staged one is left out.
        const std::string name = entry->GetName(wxPATH_UNIX).utf8_string();
        if (name == "resource.xml")
            continue;
        std::string bytes;
        char buffer[65536];
        // LastRead drops to 0 at the end of the current entry, not of the whole archive.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            bytes.append(buffer, zip.LastRead());
        archive.Entry(entry->IsDir() ? name + "/" : name, bytes);
    }
    // The archive must be complete on disk before the store is pointed at its folder.
    ASSERT_TRUE(archive.Write(install.File("resource.db")));
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(install.WxPath());

    PriceListStore* prices = GetApplication()->GetPriceListStore();
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(VELLORA_DEMO_PRICE_LIST), prices->GetPath()));
    ASSERT_TRUE(prices->Load());
    ASSERT_NE(prices->GetModel(), nullptr);
}

int DemoOrderFixture::RunWizard(OrderPageDriver& driver)
{
    Application* app = GetApplication();
    run = std::make_unique<OrderRun>(app->GetPriceListStore()->GetModel(), QueryCoupons,
                                     customer);
    Book* book = LoadBookFile(BookPath());
    // A fatal ASSERT needs a void function; here the failure is recorded and -1 returned.
    EXPECT_NE(book, nullptr) << "the demo book does not load";
    if (!book || !run->GetCart().AddDocument(book)) {
        // A cart that refuses the book does not take it over, so it is released here; an accepted
        // book is left to the cart.
        if (book)
            ReleaseBook(book);
        return -1;
    }
    const wxString drive = stick.WxPath();
    GuiStyle* style = app->GetSkin();
    // Deleted, not destroyed: a top-level window left for idle time would be
    // painted by a later modal loop.
    auto* wizard = new MainDialog(false, style, nullptr, L"Warenkorb");
    // The pages hold pointers into the run, which therefore has to outlive the wizard.
    wizard->AddPage(new ShoppingCartDialog(style, wizard, &run->GetCart()));
    wizard->AddPage(new CustomerDataDialog(style, wizard, &run->GetCustomer()));
    wizard->AddPage(new PaymentDialog(style, wizard, &run->GetCustomer()));
    wizard->AddPage(new CouponDialog(style, wizard, run.get()));
    wizard->AddPage(new ExportDialog(style, wizard, run.get(),
                                     [drive](std::vector<std::string>& roots, wxArrayString& labels,
                                             std::vector<int32_t>& kinds) {
                                         // The three lists run in parallel, so each gets exactly
                                         // one entry for the drive.
                                         roots.push_back(ToUTF8(drive));
                                         labels.Add(L"STICK");
                                         kinds.push_back(kDriveRemovable);
                                     }));
    // The driver is attached first, because the modal call does not return until the wizard
    // closes.
    driver.Drive(wizard);
    const int code = ShowModalGuarded(*wizard);
    delete wizard;
    customer = run->GetCustomer();
    order = run->GetOrder();
    return code;
}
