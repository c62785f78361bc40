/*
 * Gives each test the application's preferences with a known country table and a wizard host to
 * put an order page on. A test makes its page on Host(), sets controls through SetText and then
 * calls Next, which runs the page's check and hands back the text of the message box, if one came.
 * The preferences belong to the application and not to the fixture, so both SetUp and TearDown
 * empty the country table.
 */
#include "WizardPageFixture.h"

#include "shell/Application.h"
#include "shell/MainDialogPlugin.h"
#include "shop/UserPrefs.h"
#include "records/Country.h"

#include "tests/support/MessageBoxRecorder.h"

#include <wx/textctrl.h>

namespace {

Country MakeCountry(const wxString& name, const wxString& displayName, int32_t zipLength,
                    std::initializer_list<PaymentType> types)
{
    Country country(name, zipLength);
    country.SetDisplayName(displayName);
    for (PaymentType type : types)
        country.AddPaymentMethod(type);
    return country;
}

} // namespace

void WizardPageFixture::SetUp()
{
    UserPrefs* prefs = GetApplication()->GetUserPrefs();
    prefs->ClearCountries();
    prefs->MergeCountry(MakeCountry(L"DE", L"Deutschland", 5,
                                    {kPaymentCashOnDelivery, kPaymentDirectDebit,
                                     kPaymentInvoice, kPaymentCreditCard, kPaymentInAdvance,
                                     kPaymentGiropay}));
    prefs->MergeCountry(MakeCountry(L"AT", L"Österreich", 4,
                                    {kPaymentInvoice, kPaymentCreditCard, kPaymentInAdvance}));
    prefs->MergeCountry(MakeCountry(L"XX", L"Nirgendwo", 5, {}));
}

void WizardPageFixture::TearDown()
{
    // The host goes first, so no page outlives the countries it was tested with.
    ResetHost();
    GetApplication()->GetUserPrefs()->ClearCountries();
}

MainDialog* WizardPageFixture::Host()
{
    // Made on the first call and then shared until ResetHost, so a test that needs no window
    // creates none.
    if (!host_)
        host_ = new MainDialog(false, GetApplication()->GetSkin(), nullptr, L"Bestellung");
    return host_;
}

void WizardPageFixture::FillDemoCustomer(CustomerData& record)
{
    CustomerAddress& billing = record.billing;
    billing.gender = kGenderFemale;
    billing.firstname = L"Erika";
    billing.lastname = L"Beispiel";
    billing.street = L"Lindenweg";
    billing.houseNo = L"7";
    billing.zip = L"10115";
    billing.city = L"Berlin";
    billing.country = L"DE";
    record.communication.telephone = L"030123456";
    record.communication.email = L"erika@beispiel.de";
}

void WizardPageFixture::ResetHost()
{
    delete host_; // never shown, so no pending events of its own
    host_ = nullptr;
}

wxWindow* WizardPageFixture::Window(int id) const
{
    // A missing host is reported like a missing window; the null still reaches the caller, as
    // EXPECT_NE does not return.
    wxWindow* window = host_ ? host_->FindWindow(id) : nullptr;
    EXPECT_NE(window, nullptr) << "no window " << id;
    return window;
}

void WizardPageFixture::SetText(int id, const wxString& text)
{
    auto* control = dynamic_cast<wxTextCtrl*>(Window(id));
    ASSERT_NE(control, nullptr) << "no text control " << id;
    // ChangeValue, unlike SetValue, sends no text event, so the page's change handlers do not run
    // here.
    control->ChangeValue(text);
}

wxString WizardPageFixture::GetText(int id) const
{
    auto* control = dynamic_cast<wxTextCtrl*>(Window(id));
    return control ? control->GetValue() : wxString(L"<none>");
}

wxString WizardPageFixture::Next(MainDialogPlugin* page, int answer)
{
    MessageBoxRecorder boxes;
    boxes.Answer(answer);
    const bool passed = page->OnNext();
    if (boxes.Count() == 0u) {
        EXPECT_TRUE(passed);
        return wxString();
    }
    EXPECT_EQ(boxes.Count(), 1u);
    const MessageBoxRecorder::Box& box = boxes.Last();
    EXPECT_EQ(box.parent, page);
    EXPECT_EQ(box.caption, wxTheApp->GetAppDisplayName());
    EXPECT_TRUE(box.style & wxICON_EXCLAMATION);
    // A question lets the page go on only when answered with wxYES; a plain message holds it back
    // whatever `answer` is.
    if (box.style & wxYES_NO)
        EXPECT_EQ(passed, answer == wxYES);
    else
        EXPECT_FALSE(passed);
    lastBoxStyle = box.style;
    return box.text;
}
