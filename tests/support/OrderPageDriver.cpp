/*
 * Takes a modal order wizard from page to page by finding controls by id, filling them and sending
 * the events a click would send. Drive, called by the test or by WizardHook, sets the host and
 * starts the timer; a tick that finds the wizard ready hands the current page to Act, which fills
 * it and presses forward. lastPage tells a new page from one already handled, and exporting marks
 * the wait for the export run. The hook reports the host's end to OnHostEnded, which decides on
 * success, while Fail keeps the first reason and ends the host.
 */
#include "tests/support/OrderPageDriver.h"

#include "shell/MainDialog.h"
#include "shell/MainDialogPlugin.h"
#include "controls/CustomRadioGroup.h"
#include "order/CouponDialog.h"
#include "order/CustomerDataDialog.h"
#include "order/ExportDialog.h"
#include "order/OrderExport.h"
#include "order/PaymentDialog.h"
#include "records/Country.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The pages in the order RunOrder adds them.
enum { kCartPage, kCustomerPage, kPaymentPage, kSummaryPage, kExportPage, kPageCount };

constexpr int kLabelIdOffset = 1000; // a radio button's label window

const wchar_t* const kPageNames[kPageCount] = {L"cart", L"customer data", L"payment",
                                               L"summary", L"export"};

// Null both when the page has no window of that id and when the window is of another type, so
// callers check one pointer.
template <typename Control>
Control* Find(wxWindow* page, int id)
{
    return dynamic_cast<Control*>(page->FindWindow(id));
}

bool SetText(wxWindow* page, int id, const wxString& text)
{
    auto* control = Find<wxTextCtrl>(page, id);
    if (!control)
        return false;
    // ChangeValue sends no text event, unlike SetValue.
    control->ChangeValue(text);
    return true;
}

// Selects an enabled radio button as a click does, telling its parents.
bool Click(wxRadioButton* button)
{
    if (!button || !button->IsEnabled())
        return false;
    // SetValue sends no event of its own, so the page would not learn of the choice without the
    // one sent below.
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
    return true;
}

} // namespace

// Sees the modal runs start and end: takes the next MainDialog when asked
// to, and reads the code the driven host ended with. Every dialog shows.
class OrderPageDriver::WizardHook : public wxModalDialogHook {
public:
    explicit WizardHook(OrderPageDriver& driver) : driver(driver) { Register(); }
    ~WizardHook() override { Unregister(); }

    bool takeNext = false;
    // Modal dialogs open above the host (a question of a page).
    int above = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        // takeNext is cleared at once, so a later wizard is not taken as well. A host given to
        // Drive directly arrives with takeNext false, and the comparison with host keeps it out of
        // the count.
        if (auto* wizard = dynamic_cast<MainDialog*>(dialog); wizard && takeNext) {
            takeNext = false;
            driver.Drive(wizard);
        } else if (dialog != driver.host.get()) {
            ++above;
        }
        // wxID_NONE lets the dialog run; another value would become the result of ShowModal
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        // The check for above > 0 keeps the count from going negative when a dialog ends that was
        // opened before the hook was registered.
        if (dialog == driver.host.get())
            driver.OnHostEnded(dialog->GetReturnCode());
        else if (above > 0)
            --above;
    }

private:
    OrderPageDriver& driver;
};

CustomerAddress OrderChoices::DemoAddress()
{
    CustomerAddress address(kAddressBilling);
    address.gender = kGenderFemale;
    address.firstname = L"Erika";
    address.lastname = L"Beispiel";
    address.street = L"Lindenweg";
    address.houseNo = L"7";
    address.zip = L"10115";
    address.city = L"Berlin";
    address.country = L"Deutschland";
    return address;
}

OrderPageDriver::OrderPageDriver(OrderChoices choices)
    : choices(std::move(choices)), hook(std::make_unique<WizardHook>(*this))
{
    timer.Bind(wxEVT_TIMER, &OrderPageDriver::OnTick, this);
}

OrderPageDriver::~OrderPageDriver()
{
    timer.Stop();
}

void OrderPageDriver::Drive(MainDialog* wizard)
{
    // A weak reference: it turns null when the wizard is destroyed, and the next tick then stops
    // the timer. Drive may be called before ShowModal, as ticks do nothing until the wizard is
    // modal.
    host = wizard;
    timer.Start(20);
}

void OrderPageDriver::DriveNextWizard()
{
    hook->takeNext = true;
}

void OrderPageDriver::OnHostEnded(int code)
{
    timer.Stop();
    // Code 1 alone is not enough: the driver must have started the export itself and met no
    // failure. After Fail the reason is already set and is not replaced here. lastPage is -1
    // before the first page, so the message then names the cart.
    succeeded = exporting && failure.empty() && code == 1;
    if (!succeeded && failure.empty())
        failure = wxString::Format(L"the wizard ended with %d on the %s page", code,
                                   kPageNames[std::max(lastPage, 0)]);
}

void OrderPageDriver::OnTick(wxTimerEvent&)
{
    // A page may let events run while it works (the export does) or ask in
    // a dialog of its own: a tick then waits.
    if (acting || hook->above > 0)
        return;
    MainDialog* wizard = host.get();
    if (!wizard) {
        timer.Stop();
        return;
    }
    if (!wizard->IsModal())
        return;
    MainDialogPlugin* page = wizard->GetCurrentPage();
    const int index = wizard->GetCurrentIndex();
    if (!page || index >= kPageCount)
        return;
    if (exporting) {
        if (auto* exportPage = dynamic_cast<ExportDialog*>(page);
            exportPage && exportPage->GetState() != OrderExport::kIdle)
            return;
        // Idle again and still running: the run failed (a success ends it).
        Fail(L"the export run failed");
        return;
    }
    // Asked again on each tick until it agrees. An index not above lastPage skips the gate and
    // goes to Act, which reports it.
    if (pageGate && index > lastPage && !pageGate(page, index))
        return;
    // Act sends events whose handlers may let the timer fire again. Without this flag the inner
    // tick would call Act for the same page, find index equal to lastPage and fail the run.
    acting = true;
    Act(page, index);
    acting = false;
}

void OrderPageDriver::Act(MainDialogPlugin* page, int index)
{
    // After the payment page (2) was handled, meeting the customer page (1) again gives 1 <= 2 and
    // ends the run, so the driver cannot circle between pages.
    if (index <= lastPage) {
        Fail(wxString::Format(L"the wizard went back to the %s page", kPageNames[index]));
        return;
    }
    lastPage = index;
    bool ready = true;
    switch (index) {
    case kCustomerPage:
        ready = FillCustomer(page);
        break;
    case kPaymentPage:
        ready = ChoosePayment(page);
        break;
    case kSummaryPage:
        ready = AnswerConsent(page);
        break;
    case kExportPage:
        // OnHostEnded needs exporting to accept a success. The export page skips PressForward,
        // because its forward button is the one that starts the run.
        if (StartExport(page))
            exporting = true;
        return;
    default:
        break;
    }
    if (ready)
        PressForward(page, index);
}

bool OrderPageDriver::FillCustomer(MainDialogPlugin* page)
{
    using Page = CustomerDataDialog;
    const CustomerAddress& address = choices.address;
    auto* gender = Find<CustomRadioGroup>(page, Page::kBillingGender);
    auto* delivery = Find<CustomRadioGroup>(page, Page::kDeliveryChoice);
    auto* countries = Find<wxComboBox>(page, Page::kBillingCountry);
    // The chain stops at the first missing control, so the fields before it may already be filled
    // when the run fails.
    const bool filled = gender && delivery && countries &&
                        SetText(page, Page::kBillingFirstname, address.firstname) &&
                        SetText(page, Page::kBillingLastname, address.lastname) &&
                        SetText(page, Page::kBillingStreet, address.street) &&
                        SetText(page, Page::kBillingHouseNo, address.houseNo) &&
                        SetText(page, Page::kBillingZip, address.zip) &&
                        SetText(page, Page::kBillingCity, address.city) &&
                        SetText(page, Page::kTelephone, choices.telephone) &&
                        SetText(page, Page::kEmail, choices.email);
    if (!filled) {
        Fail(L"the customer data page lacks a field");
        return false;
    }
    // The button is picked by adding the gender's value to the first button's id, so ids and
    // gender values must run in the same order.
    gender->SetSelection(Page::kBillingMale + int(address.gender));
    delivery->SetSelection(Page::kToBilling);
    for (unsigned i = 0; i < countries->GetCount(); ++i) {
        // The entry's data is compared, not its visible text, and either name of the country will
        // do. The first match wins, and entries without data are skipped.
        auto* country = static_cast<const Country*>(countries->GetClientData(i));
        if (country && (country->GetName() == address.country ||
                        country->GetDisplayName() == address.country)) {
            countries->SetSelection(int(i));
            return true;
        }
    }
    Fail(L"the country " + address.country + L" is not offered");
    return false;
}

bool OrderPageDriver::ChoosePayment(MainDialogPlugin* page)
{
    using Page = PaymentDialog;
    wxRadioButton* row = nullptr;
    // Rows are found by the text of their label window, whose id is the row's plus 1000. The
    // search ends at the first matching row that is a radio button.
    for (int id = Page::kCashOnDeliveryRow; id <= Page::kInAdvanceRow && !row; ++id) {
        wxWindow* label = page->FindWindow(id + kLabelIdOffset);
        if (label && label->GetLabel() == choices.payment)
            row = Find<wxRadioButton>(page, id);
    }
    // Click accepts null, so a payment that was not found and one that is disabled are reported
    // alike.
    if (!Click(row)) {
        Fail(L"the payment " + choices.payment + L" is not offered");
        return false;
    }
    // Only this payment needs account details; the others are complete once their row is chosen.
    if (choices.payment != L"Bankeinzug")
        return true;
    auto* consent = Find<wxCheckBox>(page, Page::kConsent);
    if (!consent || !SetText(page, Page::kAccountOwner, choices.accountOwner) ||
        !SetText(page, Page::kBankName, choices.bankName) ||
        !SetText(page, Page::kIban, choices.iban) || !SetText(page, Page::kBic, choices.bic)) {
        Fail(L"the payment page lacks an account field");
        return false;
    }
    consent->SetValue(true);
    return true;
}

bool OrderPageDriver::AnswerConsent(MainDialogPlugin* page)
{
    auto* consent = Find<CustomRadioGroup>(page, CouponDialog::kConsentGroup);
    if (!consent) {
        Fail(L"the summary page has no consent question");
        return false;
    }
    consent->SetSelection(CouponDialog::kConsentNo);
    return true;
}

bool OrderPageDriver::StartExport(MainDialogPlugin* page)
{
    const int wayId = choices.way == OrderChoices::kUpload ? ExportDialog::kUploadWay
                      : choices.way == OrderChoices::kDisc ? ExportDialog::kDiscWay
                                                           : ExportDialog::kDriveWay;
    if (!Click(Find<wxRadioButton>(page, wayId))) {
        Fail(L"the export way is not offered");
        return false;
    }
    if (choices.way == OrderChoices::kDrive) {
        auto* drives = Find<wxComboBox>(page, ExportDialog::kDriveChoice);
        // wxNOT_FOUND covers a missing list, an empty list and an unknown label. The true asks for
        // a match that respects upper and lower case.
        const int drive = !drives ? wxNOT_FOUND
                          : choices.driveLabel.empty()
                              ? (drives->GetCount() > 0 ? 0 : wxNOT_FOUND)
                              : drives->FindString(choices.driveLabel, true);
        if (drive == wxNOT_FOUND) {
            Fail(L"the drive is not offered");
            return false;
        }
        drives->SetSelection(drive);
    }
    wxWindow* start = page->FindWindow(wxID_FORWARD);
    if (!start || !start->IsEnabled()) {
        Fail(L"\"Exportieren\" is disabled");
        return false;
    }
    wxCommandEvent event(wxEVT_BUTTON, wxID_FORWARD);
    event.SetEventObject(start);
    // The handler runs inside this call, so the state read next already shows whether a run began.
    start->GetEventHandler()->ProcessEvent(event);
    // A success ends the host at once only after the run's queued steps.
    if (auto* exportPage = dynamic_cast<ExportDialog*>(page);
        !exportPage || exportPage->GetState() == OrderExport::kIdle) {
        Fail(L"\"Exportieren\" started no run");
        return false;
    }
    return true;
}

bool OrderPageDriver::PressForward(MainDialogPlugin* page, int index)
{
    wxWindow* forward = page->FindWindow(wxID_FORWARD);
    if (!forward || !forward->IsEnabled()) {
        Fail(wxString::Format(L"the %s page's forward button is disabled", kPageNames[index]));
        return false;
    }
    wxCommandEvent event(wxEVT_BUTTON, wxID_FORWARD);
    event.SetEventObject(forward);
    forward->GetEventHandler()->ProcessEvent(event);
    // Read again from the weak reference, since the handler may have ended or destroyed the
    // wizard. That counts as having gone on here, and OnHostEnded judges the end code. Only a
    // wizard still modal on the same index has refused.
    MainDialog* wizard = host.get();
    if (wizard && wizard->IsModal() && wizard->GetCurrentIndex() == index) {
        Fail(wxString::Format(L"the %s page did not go on", kPageNames[index]));
        return false;
    }
    return true;
}

void OrderPageDriver::Fail(const wxString& why)
{
    // Stopped first, so that no further tick acts on the wizard while it is closing. The first
    // reason stays, as later ones may only follow from it.
    timer.Stop();
    if (failure.empty())
        failure = why;
    if (MainDialog* wizard = host.get(); wizard && wizard->IsModal())
        wizard->EndModal(0);
}
