// Shows the order wizard's customer data page with a filled demo address
// delivering to a Packstation, then its payment page with direct debit
// chosen for a returning customer (shortened IBAN and its hint), the cart
// page with the demo photo book and postcard, the summary's two lists for
// a cart with a product code, a quantity discount, two product groups and a
// payment fee, the summary page with a redeemed code, or the export page in
// the middle of an upload (the third of four files half sent, its gauges
// and status line set as a run sets them), and saves it as PNG for review.
//
//   order-pages-shot customer|payment|cart|summary-lists|summary|export FILE.png
//
// One page per run: a window shown before at the same place of the display
// would pass the capture's check for a drawn window.
// Runs on the application filled from the staged installation with the demo
// price list, in a per-user folder of its own; needs a display (xvfb-run).
// Exit code 0 when the file was written.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/CustomRadioGroup.h"
#include "foundation/MessageBox.h"
#include "document/BookFileRegistry.h"
#include "foundation/UTF8.h"
#include "foundation/platform/DirectoryTree.h"
#include "foundation/platform/FileCopy.h"
#include "foundation/platform/TempFolder.h"
#include "order/CouponDialog.h"
#include "order/ExportDialog.h"
#include "order/CustomerDataDialog.h"
#include "order/OrderRun.h"
#include "order/PaymentDialog.h"
#include "order/PricesListBox.h"
#include "order/ProductListBox.h"
#include "order/ShoppingCartDialog.h"
#include "products/RegisterWorkModes.h"
#include "shop/CouponParser.h"
#include "cart/CouponQuery.h"
#include "cart/ShoppingCart.h"
#include "shop/PriceListStore.h"
#include "records/CustomerData.h"
#include "tests/support/StagedApplication.h"
#include "tools/WindowScreenshot.h"

#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/init.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

void FillDemoRecord(CustomerData& record)
{
    CustomerAddress& billing = record.billing;
    billing.gender = kGenderFemale;
    billing.firstname = L"Erika";
    billing.lastname = L"Beispiel";
    billing.street = L"Lindenweg";
    billing.houseNo = L"7";
    billing.zip = L"10115";
    billing.city = L"Berlin";
    billing.country = L"Deutschland";
    record.communication.telephone = L"030123456";
    record.communication.email = L"erika@beispiel.de";
    CustomerAddress& shipping = record.shipping;
    shipping.gender = kGenderFemale;
    shipping.firstname = L"Erika";
    shipping.lastname = L"Beispiel";
    shipping.nameAddition = L"12345678";
    shipping.street = L"Packstation";
    shipping.houseNo = L"104";
    shipping.zip = L"10117";
    shipping.city = L"Berlin";
    shipping.country = L"Deutschland";
    record.bankAccount.accountOwner = L"Erika Beispiel";
    record.bankAccount.bankName = L"Beispielbank Berlin";
    record.bankAccount.iban = L"DE8937040044053201"; // kept without its last four
    record.paymentType = kPaymentDirectDebit;
}

void Click(wxWindow* page, wxWindow* control, int id)
{
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(control);
    page->GetEventHandler()->ProcessEvent(event);
}

// Shows the host modally until its page's picture is saved; destroys it.
// The capture starts once the page has painted: a window shown before at
// the same place would otherwise pass for it.
bool Shoot(MainDialog* host, wxWindow* page, const wxString& file)
{
    bool written = false;
    std::unique_ptr<WindowScreenshot> taker;
    page->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        event.Skip();
        if (taker)
            return;
        taker = std::make_unique<WindowScreenshot>(host, file, [&](bool ok) {
            written = ok;
            host->EndModal(wxID_CANCEL);
        });
    });
    host->ShowModal();
    taker.reset();
    host->Destroy();
    return written;
}

// An order run for `record` paying by `payment`, whose cart holds the demo
// photo book and the demo postcard priced by the demo price list and asks
// `coupons` for the codes; null when a book does not load.
std::unique_ptr<OrderRun> MakeDemoRun(Application& app, const CustomerData& record,
                                      int32_t payment, CouponQuery coupons)
{
    CustomerData customer = record;
    customer.paymentType = PaymentType(payment);
    auto run = std::make_unique<OrderRun>(app.GetPriceListStore()->GetModel(), std::move(coupons),
                                          customer);
    for (const char* name : {"Fotobuch A4 Hardcover.vl", "Postkarte.vl"}) {
        Book* book = LoadBookFile(wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR) + L"/" +
                                  wxString::FromUTF8(name));
        if (!book || !run->GetCart().AddDocument(book)) {
            ReleaseBook(book);
            return nullptr;
        }
    }
    return run;
}

// The summary lists side by side, as the summary page places them.
class SummaryListsPage : public MainDialogPlugin {
public:
    SummaryListsPage(GuiStyle* style, MainDialog* host, ShoppingCart* cart)
        : MainDialogPlugin(style, host)
    {
        auto* products = new ProductListBox(cart, style, this, CouponDialog::kProductList,
                                            wxDefaultPosition, wxDefaultSize, 0,
                                            L"ProductListBox");
        auto* prices = new PricesListBox(cart, this, CouponDialog::kPricesList, wxDefaultPosition,
                                         wxDefaultSize, 0, L"PricesListBox");
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(products, 1, wxEXPAND | wxALL, 20);
        row->Add(prices, 1, wxEXPAND | wxALL, 20);
        SetSizer(row);
        products->Refresh();
        prices->Refresh();
    }
};

// The demo coupon answer of `code`, for every product.
std::unique_ptr<CouponList> ReadDemoCoupon(const wxString& code)
{
    wxFileInputStream file(wxString::FromUTF8(VELLORA_DEMO_COUPONS) + L"/" + code + L".xml");
    return file.IsOk() ? ParseCoupons(file) : nullptr;
}

// The export page as an upload shows it: file 3 of 4 half sent.
void ShowUploadUnderWay(ExportDialog* page)
{
    page->SetRange(4);
    page->SetPosition(2);
    page->SetMessage(L"Übertrage Datei 3 von 4 (geschätzte Dauer: 00:00:14)");
    // An upload can be cancelled.
    page->FindWindow(ExportDialog::kCancelTransferButton)->Enable();
    std::vector<wxGauge*> gauges;
    std::vector<wxWindow*> pending{page};
    while (!pending.empty()) {
        wxWindow* window = pending.back();
        pending.pop_back();
        if (auto* gauge = dynamic_cast<wxGauge*>(window))
            gauges.push_back(gauge);
        for (wxWindow* child : window->GetChildren())
            pending.push_back(child);
    }
    for (wxGauge* gauge : gauges)
        if (gauge->GetRange() == 100)
            gauge->SetValue(50);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string which = argc == 3 ? argv[1] : "";
    if (which != "customer" && which != "payment" && which != "cart" &&
        which != "summary-lists" && which != "summary" && which != "export") {
        std::fprintf(stderr, "usage: order-pages-shot "
                             "customer|payment|cart|summary-lists|summary|export FILE.png\n");
        return 2;
    }
    const wxString scratch = wxString::FromUTF8(CreateUniqueTempDirectory("order-pages-shot"));
    setenv("XDG_DATA_HOME", std::string((scratch + "data/").utf8_str()).c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "order-pages-shot needs a display: run it under xvfb-run\n");
        return 1;
    }
    auto* app = static_cast<Application*>(wxTheApp);
    bool written = false;
    if (FillApplicationFromStage(*app, wxString::FromUTF8(VELLORA_STAGE_DIR))) {
        PriceListStore* prices = app->GetPriceListStore();
        CopyFileOverwrite(VELLORA_DEMO_PRICE_LIST, ToUTF8(prices->GetPath()));
        prices->Load();
        SetMessageBoxSink([](const wxString&, const wxString&, long style, wxWindow*) {
            return (style & wxYES_NO) ? wxNO : wxOK;
        });
        CustomerData record;
        FillDemoRecord(record);
        auto* host = new MainDialog(false, app->GetSkin(), nullptr, L"Bestellung");
        MainDialogPlugin* page = nullptr;
        std::unique_ptr<OrderRun> run;
        std::unique_ptr<CouponList> coupon;
        if (which == "cart" || which == "summary-lists" || which == "summary") {
            RegisterWorkModes(app);
            const bool summary = which != "cart";
            coupon = ReadDemoCoupon(L"FOTO5");
            const CouponQuery coupons = [&coupon](const wxString&, const wxString&,
                                                  const wxString&,
                                                  const wxString& code) -> const CouponList* {
                return code == L"FOTO5" ? coupon.get() : nullptr;
            };
            run = MakeDemoRun(*app, record, summary ? kPaymentCashOnDelivery : kPaymentInvoice,
                              coupons);
            if (!run) {
                std::fprintf(stderr, "order-pages-shot: the demo books do not load\n");
                host->Destroy();
                wxEntryCleanup();
                return 1;
            }
            if (summary) {
                // Five photo books earn the price list's quantity discount.
                ShoppingCart& cart = run->GetCart();
                cart.SetCopies(cart.GetState().entries[0]->GetPath(), 5);
                cart.RedeemCode(L"FOTO5");
                if (which == "summary")
                    page = new CouponDialog(app->GetSkin(), host, run.get());
                else
                    page = new SummaryListsPage(app->GetSkin(), host, &cart);
            } else {
                page = new ShoppingCartDialog(app->GetSkin(), host, &run->GetCart());
            }
            host->AddPage(page);
        } else if (which == "export") {
            auto* exportPage = new ExportDialog(app->GetSkin(), host, nullptr);
            host->AddPage(exportPage);
            ShowUploadUnderWay(exportPage);
            page = exportPage;
        } else if (which == "customer") {
            page = new CustomerDataDialog(app->GetSkin(), host, &record);
            host->AddPage(page);
            auto* choice = static_cast<CustomRadioGroup*>(
                page->FindWindow(CustomerDataDialog::kDeliveryChoice));
            choice->SetSelection(CustomerDataDialog::kToPackstation);
            Click(page, choice, CustomerDataDialog::kDeliveryChoice);
        } else {
            page = new PaymentDialog(app->GetSkin(), host, &record);
            host->AddPage(page);
            static_cast<wxCheckBox*>(page->FindWindow(PaymentDialog::kConsent))->SetValue(true);
        }
        written = Shoot(host, page, wxString::FromUTF8(argv[2]));
        run.reset();
    } else {
        std::fprintf(stderr, "order-pages-shot: the staged installation cannot be read\n");
    }
    DeleteDirectoryTree(ToUTF8(scratch));
    wxEntryCleanup();
    return written ? 0 : 1;
}
