// Shows the order wizard's customer data page with a filled demo address
// delivering to a Packstation, then its payment page with direct debit
// chosen for a returning customer (shortened IBAN and its hint), and saves
// both as PNG for review.
//
//   order-pages-shot customer|payment FILE.png
//
// One page per run: a window shown before at the same place of the display
// would pass the capture's check for a drawn window.
// Runs on the application filled from the staged installation with the demo
// price list, in a per-user folder of its own; needs a display (xvfb-run).
// Exit code 0 when the file was written.
#include "app/shell/Application.h"
#include "app/shell/MainDialog.h"
#include "controls/CustomRadioGroup.h"
#include "foundation/MessageBox.h"
#include "foundation/PlatformHelpers.h"
#include "order/CustomerDataDialog.h"
#include "order/PaymentDialog.h"
#include "shop/PriceListStore.h"
#include "shop/records/CustomerData.h"
#include "tests/support/StagedApplication.h"
#include "tools/WindowScreenshot.h"

#include <wx/checkbox.h>
#include <wx/init.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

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

} // namespace

int main(int argc, char** argv)
{
    const std::string which = argc == 3 ? argv[1] : "";
    if (which != "customer" && which != "payment") {
        std::fprintf(stderr, "usage: order-pages-shot customer|payment FILE.png\n");
        return 2;
    }
    const wxString scratch = CreateUniqueTempDirectory("order-pages-shot");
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
        CopyFileOverwrite(wxString::FromUTF8(VELLORA_DEMO_PRICE_LIST), prices->GetPath());
        prices->Load();
        SetMessageBoxSink([](const wxString&, const wxString&, long style, wxWindow*) {
            return (style & wxYES_NO) ? wxNO : wxOK;
        });
        CustomerData record;
        FillDemoRecord(record);
        auto* host = new MainDialog(false, app->GetSkin(), nullptr, L"Bestellung");
        MainDialogPlugin* page = nullptr;
        if (which == "customer") {
            page = new CustomerDataDialog(app->GetSkin(), host, &record);
            host->AddPage(page);
            auto* choice = static_cast<CustomRadioGroup*>(page->FindWindow(6199));
            choice->SetSelection(6202);
            Click(page, choice, 6199);
        } else {
            page = new PaymentDialog(app->GetSkin(), host, &record);
            host->AddPage(page);
            static_cast<wxCheckBox*>(page->FindWindow(6399))->SetValue(true);
        }
        written = Shoot(host, page, wxString::FromUTF8(argv[2]));
    } else {
        std::fprintf(stderr, "order-pages-shot: the staged installation cannot be read\n");
    }
    DeleteDirectoryTree(scratch);
    wxEntryCleanup();
    return written ? 0 : 1;
}
