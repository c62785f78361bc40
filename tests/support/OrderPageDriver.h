// Drives a running order wizard through its five pages as a customer would:
// the cart's "Bestellen", a demo address, a payment, the consent answer
// "Nein", then the export by a chosen way. The host is the MainDialog that
// RunOrder builds (cart, customer data, payment, summary and export pages,
// in that order), shown modally by the code under test or by the test.
//
// The driver acts from a timer of its own inside the host's modal loop, one
// page per tick, so it never runs a nested event loop; message boxes are
// left to the test (a MessageBoxRecorder answers them). A page that refuses
// to go on, a way or drive that is not offered, or a failed export run ends
// the host with 0 and is told by Failure(); a successful export ends it
// with the page's own code (1).
//
// Use, with a host the test shows:
//   OrderPageDriver driver(choices);
//   driver.Drive(&host);
//   EXPECT_EQ(ShowModalGuarded(host), 1) << driver.Failure();
// or, when the code under test makes and shows the host itself:
//   OrderPageDriver driver(choices);
//   driver.DriveNextWizard();   // takes the next MainDialog that starts a modal run
//   RunOrder(mainWindow);
//   EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
#pragma once

#include "records/CustomerAddress.h"

#include <wx/string.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>

class MainDialog;
class MainDialogPlugin;

struct OrderChoices {
    enum Way { kUpload, kDisc, kDrive };

    // The billing address entered on the customer page (delivery to it).
    CustomerAddress address = DemoAddress();
    wxString telephone = L"030 1234567";
    wxString email = L"erika.beispiel@example.com";

    // The payment row's name as the page shows it ("Vorauskasse",
    // "Rechnung", "Bankeinzug", ...). For "Bankeinzug" the account fields
    // below are filled and the consent box is ticked.
    wxString payment = L"Vorauskasse";
    wxString accountOwner = L"Erika Beispiel";
    wxString bankName = L"Beispielbank";
    wxString iban;
    wxString bic;

    Way way = kDrive;
    // For kDrive: the label of the drive to choose; empty takes the first.
    wxString driveLabel;

    // Erika Beispiel, Lindenweg 7, 10115 Berlin, "Deutschland".
    static CustomerAddress DemoAddress();
};

class OrderPageDriver {
public:
    explicit OrderPageDriver(OrderChoices choices);
    ~OrderPageDriver();
    OrderPageDriver(const OrderPageDriver&) = delete;
    OrderPageDriver& operator=(const OrderPageDriver&) = delete;

    // Starts driving `host` once it runs modally.
    void Drive(MainDialog* host);
    // Drives the next MainDialog that starts a modal run (made and shown
    // by the code under test).
    void DriveNextWizard();

    // Asked before the driver acts on a page it has not acted on; while it
    // answers false the page waits (a screen walk looks at it first).
    using PageGate = std::function<bool(MainDialogPlugin* page, int index)>;
    void SetPageGate(PageGate gate) { pageGate = std::move(gate); }

    // True once the export run succeeded (the host ended with its code).
    bool Succeeded() const { return succeeded; }
    // Why the drive stopped early; empty while none did.
    const wxString& Failure() const { return failure; }
    // The index of the page the driver acted on last (0 = cart); -1 before.
    int LastPage() const { return lastPage; }

private:
    class WizardHook;

    void OnTick(wxTimerEvent& event);
    void OnHostEnded(int code);
    void Act(MainDialogPlugin* page, int index);
    bool FillCustomer(MainDialogPlugin* page);
    bool ChoosePayment(MainDialogPlugin* page);
    bool AnswerConsent(MainDialogPlugin* page);
    bool StartExport(MainDialogPlugin* page);
    // Presses the page's forward button; false when it is disabled or the
    // page stayed.
    bool PressForward(MainDialogPlugin* page, int index);
    void Fail(const wxString& why);

    OrderChoices choices;
    PageGate pageGate;
    wxWeakRef<MainDialog> host;
    std::unique_ptr<WizardHook> hook;
    wxTimer timer;
    int lastPage = -1;
    bool exporting = false;
    bool acting = false;
    bool succeeded = false;
    wxString failure;
};
