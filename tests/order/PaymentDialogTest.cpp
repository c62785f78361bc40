// The payment page: which methods the delivery country offers, which
// details each method shows, and what "Weiter >" stores, asks and refuses,
// the BIC check against the loopback lab server included.
#include "WizardPageFixture.h"

#include "shell/Application.h"
#include "shell/ServiceQueries.h"
#include "controls/InfoPanel.h"
#include "order/PaymentDialog.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"
#include "tests/support/LabClient.h"
#include "tests/support/ApplicationTestMain.h"
#include "tests/support/LoopbackServer.h"
#include "records/CustomerTextHelpers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using fixtures::LoopbackServer;

// ShownRows() and SelectedRow() walk this list, so a payment row that is not in it is invisible to
// the tests. SelectedRow() reports the first match in this order.
const int kRows[] = {PaymentDialog::kCashOnDeliveryRow, PaymentDialog::kInvoiceRow,
                     PaymentDialog::kDirectDebitRow, PaymentDialog::kCreditCardRow,
                     PaymentDialog::kInAdvanceRow};
// A German IBAN has 22 characters: country, two check digits, the bank code 37040044 and the
// account number 0532013000. ChosenMethodClearsTheOtherMethodsData uses the same bank code, and
// the account number without its leading zero.
const wchar_t* const kGermanIban = L"DE89370400440532013000";
// Also 22 characters, so the length alone does not tell it from the German one. The tests use it
// where the page insists on a BIC.
const wchar_t* const kBritishIban = L"GB82WEST12345698765432";
const wchar_t* const kBadBankData = L"Bitte prüfen Sie, ob alle Felder ausgefüllt wurden bzw. "
                                    L"geben Sie eine gültige Bankverbindung ein.";
const wchar_t* const kInvalidBic = L"Bitte geben Sie eine gültige BIC an.";
const wchar_t* const kBicQuestion =
    L"Wir konnten Ihre Bankverbindung nicht prüfen.\r\nMöchten Sie dennoch fortfahren?";
const wchar_t* const kBadCard = L"Bitte geben Sie gültige Kreditkartendaten an.";

// A message that speaks of several fields, as it names the one refused.
wxString Naming(const wchar_t* message, const wchar_t* field)
{
    // Naming(kBadCard, L"Prüfnummer") gives the message, an empty line and then: Betrifft das Feld
    // „Prüfnummer“. The tests compare the whole text, so spaces and quotation marks count.
    return wxString(message) + L"\n\nBetrifft das Feld „" + field + L"“.";
}

// Tests prepare the record first and then call MakePage(), which builds the page on it. page_ is
// null until then, so Choose(), the Fill helpers and Next() need a page. The page gets the
// record's address, which lets a test read there what Next() stored.
class PaymentDialogTest : public WizardPageFixture {
public:
    // The page's window ids.
    using Page = PaymentDialog;

    void SetUp() override
    {
        // The demo customer goes into the record after the base set-up, so a test starts with a
        // filled record and changes just the fields it is about.
        WizardPageFixture::SetUp();
        FillDemoCustomer(record);
    }

    // A new host with a new page, entered.
    PaymentDialog* MakePage()
    {
        // Table tests call MakePage() once per case. Without the fresh host a case would start
        // with the buttons and texts the one before it left behind.
        ResetHost();
        page_ = new PaymentDialog(GetApplication()->GetSkin(), Host(), &record);
        Host()->AddPage(page_);
        return page_;
    }

    // Gives null when the window is no radio button. The callers use the result unchecked, so the
    // id must be one from kRows.
    wxRadioButton* Radio(int id) const { return dynamic_cast<wxRadioButton*>(Window(id)); }

    // Clicks the row's button as the user would.
    void Choose(int id)
    {
        // SetValue() sends no event in wxWidgets, so the page would not notice the new choice.
        // That is why the event a real click causes is built by hand below.
        Radio(id)->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(Radio(id));
        // ProcessEvent() runs the handlers before it returns, so the detail fields already match
        // the chosen row when Choose() is done.
        page_->GetEventHandler()->ProcessEvent(event);
    }

    std::set<int> ShownRows() const
    {
        // A row counts when its button is both shown and enabled. IsShown() asks for the button's
        // own flag and not its parents', so the host need not be on screen.
        std::set<int> shown;
        for (int id : kRows)
            if (Radio(id)->IsShown() && Radio(id)->IsEnabled())
                shown.insert(id);
        return shown;
    }

    int SelectedRow() const
    {
        // Visibility is ignored here on purpose: a button may be set while its row is hidden, the
        // case AButtonOfAHiddenRowIsNoChoice deals with. The result 0 means that no button is set.
        for (int id : kRows)
            if (Radio(id)->GetValue())
                return id;
        return 0;
    }

    void FillDirectDebit(const wxString& iban, const wxString& bic)
    {
        // Choosing the row comes first, as it shows and enables the fields filled below.
        Choose(Page::kDirectDebitRow);
        dynamic_cast<wxCheckBox*>(Window(Page::kConsent))->SetValue(true);
        // The blanks around the name are meant: DirectDebitChecksBeforeAnyRequest expects the
        // record to hold it without them.
        SetText(Page::kAccountOwner, L" Erika Beispiel ");
        SetText(Page::kBankName, L"Beispielbank");
        SetText(Page::kIban, iban);
        SetText(Page::kBic, bic);
    }

    void FillCard(int kind, const wxString& number, const wxString& validTo)
    {
        // As with direct debit, the row is chosen before its fields are filled. The kind is an
        // index into the combo box, and CardChecks shows the mapping: 0 Visa, 1 Amex, 2 Eurocard,
        // 3 Diners. wxNOT_FOUND leaves the box without a selection.
        Choose(Page::kCreditCardRow);
        dynamic_cast<wxComboBox*>(Window(Page::kCardKind))->SetSelection(kind);
        SetText(Page::kCardOwner, L"Erika Beispiel");
        SetText(Page::kCardNo, number);
        SetText(Page::kCheckNo, L"123");
        SetText(Page::kValidTo, validTo);
    }

    // Supplies the current page and answers a question with No unless told otherwise. An empty
    // result stands for a step without a message. The base class must be named, because this
    // overload hides its two-argument Next().
    wxString Next(int answer = wxNO) { return WizardPageFixture::Next(page_, answer); }

    PaymentDialog* page_ = nullptr;
};

TEST_F(PaymentDialogTest, OffersTheDeliveryCountrysMethods)
{
    // The shown rows are compared as an exact set, so a row too many fails as well as a missing
    // one. The selected row shows what becomes of a stored method the country does not offer: the
    // first offered row takes its place, as with Giropay, where cash on delivery is selected.
    struct Case {
        const char* what;
        const wchar_t* billingCountry;
        const wchar_t* shippingCountry; // "" delivers to the billing address
        PaymentType stored;
        std::set<int> shown;
        int selected;
    };
    const Case cases[] = {
        {"all in Germany",
         L"DE",
         L"",
         kPaymentDirectDebit,
         {Page::kCashOnDeliveryRow, Page::kInvoiceRow, Page::kDirectDebitRow, Page::kCreditCardRow,
          Page::kInAdvanceRow},
         Page::kDirectDebitRow},
        {"cash on delivery needs the billing address",
         L"DE",
         L"DE",
         kPaymentCashOnDelivery,
         {Page::kInvoiceRow, Page::kDirectDebitRow, Page::kCreditCardRow, Page::kInAdvanceRow},
         Page::kInvoiceRow},
        {"Giropay is never offered",
         L"DE",
         L"",
         kPaymentGiropay,
         {Page::kCashOnDeliveryRow, Page::kInvoiceRow, Page::kDirectDebitRow, Page::kCreditCardRow,
          Page::kInAdvanceRow},
         Page::kCashOnDeliveryRow},
        {"the shipping country decides",
         L"DE",
         L"AT",
         kPaymentCreditCard,
         {Page::kInvoiceRow, Page::kCreditCardRow, Page::kInAdvanceRow},
         Page::kCreditCardRow},
        {"stored method not offered",
         L"AT",
         L"",
         kPaymentDirectDebit,
         {Page::kInvoiceRow, Page::kCreditCardRow, Page::kInAdvanceRow},
         Page::kInvoiceRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.billing.country = c.billingCountry;
        // The record lives through the whole loop, so the shipping address of the case before must
        // go. Otherwise the "AT" of the fourth case would still decide in the fifth, which wants
        // to deliver to the billing address.
        record.shipping.Clear();
        if (*c.shippingCountry) {
            record.shipping.lastname = L"Muster";
            record.shipping.country = c.shippingCountry;
        }
        // Set before the page is made, since the page picks its first selection from the stored
        // method.
        record.paymentType = c.stored;
        MakePage();
        EXPECT_EQ(ShownRows(), c.shown);
        EXPECT_EQ(SelectedRow(), c.selected);
    }
}

TEST_F(PaymentDialogTest, AButtonOfAHiddenRowIsNoChoice)
{
    record.paymentType = kPaymentCreditCard;
    MakePage();
    ASSERT_EQ(SelectedRow(), Page::kCreditCardRow);
    record.billing.country = L"XX"; // back on the address page: no method at all
    // The same page is entered again instead of a new one being made, so the credit card button
    // still carries its old state when its row disappears.
    page_->OnEnter();
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(Next(), L"Bitte wählen Sie eine Zahlungsweise.");
    // The refusal leaves the stored method as it was: nothing is written when there is no choice.
    EXPECT_EQ(record.paymentType, kPaymentCreditCard);
}

TEST_F(PaymentDialogTest, ChoiceShowsAndEnablesItsDetails)
{
    struct Case {
        int row;
        bool debitShown, debitEnabled, cardShown, cardEnabled;
    };
    // The cases build on each other and must stay in this order. Invoice follows direct debit and
    // therefore keeps the bank fields visible but disabled, while payment in advance follows
    // credit card and keeps the card fields in the same way.
    const Case cases[] = {
        {Page::kDirectDebitRow, true, true, false, false},
        {Page::kInvoiceRow, true, false, false, false}, // the last grid stays, disabled
        {Page::kCreditCardRow, false, false, true, true},
        {Page::kInAdvanceRow, false, false, true, false},
        {Page::kDirectDebitRow, true, true, false, false},
    };
    // One page for the whole table, made outside the loop, because what stays visible depends on
    // the row chosen before.
    MakePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Choose(c.row);
        for (int id :
             {Page::kConsent, Page::kAccountOwner, Page::kIban, Page::kBic, Page::kBankName}) {
            EXPECT_EQ(Window(id)->IsShown(), c.debitShown) << id;
            EXPECT_EQ(Window(id)->IsEnabled(), c.debitEnabled) << id;
        }
        for (int id :
             {Page::kCardKind, Page::kCardOwner, Page::kCardNo, Page::kCheckNo, Page::kValidTo}) {
            EXPECT_EQ(Window(id)->IsShown(), c.cardShown) << id;
            EXPECT_EQ(Window(id)->IsEnabled(), c.cardEnabled) << id;
        }
    }
}

TEST_F(PaymentDialogTest, StartState)
{
    const wxString hint = L"(bitte ergänzen Sie die letzten 4 Ziffern)";
    // The second IBAN is kGermanIban without its last four digits, 18 characters instead of 22.
    // That is the state in which the page asks for the rest, while an empty field gets no hint.
    for (const wchar_t* iban : {L"", L"DE8937040044053201"}) {
        SCOPED_TRACE(wxString(iban));
        record.bankAccount.iban = iban;
        record.creditCard.cardType = kCardEurocard;
        record.creditCard.validTo = wxDateTime(31, wxDateTime::Dec, 2030);
        MakePage();
        // The right side is true for the shortened IBAN and false for the empty one, so one line
        // checks both that the hint appears and that it stays away.
        EXPECT_EQ(Host()->FindWindowByLabel(hint, Host()) != nullptr, *iban != 0);
        EXPECT_EQ(GetText(Page::kIban), iban);
        // The record does name a card type, Eurocard, yet the list starts without a selection. The
        // consent box starts unticked too, so the user must give both anew.
        EXPECT_EQ(dynamic_cast<wxComboBox*>(Window(Page::kCardKind))->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(dynamic_cast<wxCheckBox*>(Window(Page::kConsent))->GetValue());
        EXPECT_EQ(GetText(Page::kValidTo), L"2030-12-31");
    }
}

// Finds the page's consent panel: the info panel that is neither the
// method explanation nor empty.
const InfoPanel* FindConsentPanel(wxWindow* window, const wxString& paymentInfo)
{
    // The search goes depth first and takes the first panel whose text differs from paymentInfo. A
    // panel that shows paymentInfo is not taken, but its children are still searched.
    for (wxWindow* child : window->GetChildren()) {
        auto* panel = dynamic_cast<const InfoPanel*>(child);
        if (panel && panel->GetText() != paymentInfo)
            return panel;
        if (const InfoPanel* found = FindConsentPanel(child, paymentInfo))
            return found;
    }
    return nullptr;
}

TEST_F(PaymentDialogTest, ConsentNamesTheAddressOfTheHeldPriceListWithoutRefreshingIt)
{
    const wxString path =
        GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile);
    // Expired long ago: asking the application for prices would download.
    ASSERT_TRUE(WriteFileBytes(std::string(path.utf8_str()),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                               "<PriceList currency=\"EUR\" expires=\"1000\">"
                               "<Address>Musterlabor GmbH, Am Markt 1</Address></PriceList>"));
    PriceListStore* store = GetApplication()->GetPriceListStore();
    ASSERT_TRUE(store->Load());
    // The pointer is kept to compare it after the page was made: the same address shows that the
    // store did not replace its model.
    const PriceModel* model = store->GetModel();
    ASSERT_NE(model, nullptr);

    // Recording starts before the page is made, so a message shown while it is built or entered is
    // counted too.
    MessageBoxRecorder boxes;
    MakePage();
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(store->GetModel(), model);

    wxString expected = ResourceStore::GetString(L"agree");
    // Replace() changes nothing when the placeholder is absent, and the comparison below would
    // then pass without an address in the text. This check rules that out.
    ASSERT_TRUE(expected.Contains(L"${address}"));
    expected.Replace(L"${address}", L"Musterlabor GmbH, Am Markt 1");
    const InfoPanel* consent =
        FindConsentPanel(page_, ResourceStore::GetString(L"paymentinfo"));
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->GetText(), expected);

    // The application and its store outlive this test, so the file is removed and the store loads
    // again, to keep the expired list from the tests that follow.
    wxRemoveFile(path);
    store->Load();
}

class PaymentBicTest : public PaymentDialogTest {
public:
    void SetUp() override
    {
        PaymentDialogTest::SetUp();
        // A failed ASSERT in SetUp() makes googletest skip the test body, so no test runs against
        // a server that is not there.
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        // Answers kept from an earlier test would save a request and spoil the hit counts. For the
        // same reason TearDown() clears them again.
        ResetServiceQueryCachesForTesting();
        std::filesystem::create_directories(server.FilesRoot() + "check");
        // The list holds eleven-character codes. The test also types COBADEFF, the short form, in
        // which the branch part XXX is left out.
        WriteFileBytes(server.FilesRoot() + "check/bic.txt",
                       "COBADEFFXXX VALID\nDEUTDEFFXXX INVALID\n");
    }
    void TearDown() override
    {
        ResetServiceQueryCachesForTesting();
        PaymentDialogTest::TearDown();
    }

    const LoopbackServer& server = LoopbackServer::Get();
};

// Each refusal names its field and puts the focus into it (an empty
// "Kreditinstitut" was refused without naming or marking it, a wrong IBAN
// named but not marked).
TEST_F(PaymentBicTest, DirectDebitChecksBeforeAnyRequest)
{
    // With the check address set to the loopback server a request would be counted there, which
    // gives the zero hits at the end of this test their meaning.
    LabClient client("<String name=\"biccheck-url\">" + server.Url("check/bic") + "</String>");
    struct Case {
        const char* what;
        // Spoils or completes one detail of a form that is otherwise filled in correctly, so the
        // message can be put down to that detail.
        std::function<void(PaymentDialogTest&)> edit;
        wxString message;
        int marked; // the field with the focus afterwards
    };
    // The bad IBAN differs from kGermanIban in its last digit, 1 instead of 0, so its check digits
    // no longer fit. The order matters at the end: the last case is accepted with the German IBAN,
    // which is what the record is checked for after the loop.
    const Case cases[] = {
        {"no consent",
         [](auto& t) { dynamic_cast<wxCheckBox*>(t.Window(Page::kConsent))->SetValue(false); },
         L"Bitte geben Sie uns Ihr Einverständnis zur Abbuchung des Betrages.", Page::kConsent},
        {"bad IBAN", [](auto& t) { t.SetText(Page::kIban, L"DE89370400440532013001"); },
         L"Bitte überprüfen Sie die IBAN.", Page::kIban},
        {"no owner", [](auto& t) { t.SetText(Page::kAccountOwner, L"  "); },
         Naming(kBadBankData, L"Kontoinhaber"), Page::kAccountOwner},
        {"no bank", [](auto& t) { t.SetText(Page::kBankName, L""); },
         Naming(kBadBankData, L"Kreditinstitut"), Page::kBankName},
        {"foreign IBAN without BIC", [](auto& t) { t.SetText(Page::kIban, kBritishIban); },
         kInvalidBic, Page::kBic},
        {"foreign IBAN with BIC",
         [](auto& t) {
             t.SetText(Page::kIban, kBritishIban);
             t.SetText(Page::kBic, L"midlgb22");
         },
         L"", wxID_ANY},
        {"German IBAN without BIC", [](auto&) {}, L"", wxID_ANY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePage();
        FillDirectDebit(kGermanIban, L"");
        c.edit(*this);
        // The focus is parked on a control that no case expects. The check below can then succeed
        // only if the page itself moved it.
        Window(Page::kCashOnDeliveryRow)->SetFocus();
        EXPECT_EQ(Next(), c.message);
        // The method is stored even when the details are refused.
        EXPECT_EQ(record.paymentType, kPaymentDirectDebit);
        if (c.marked != wxID_ANY) {
            EXPECT_EQ(wxWindow::FindFocus(), Window(c.marked));
        }
    }
    EXPECT_EQ(record.bankAccount.iban, kGermanIban);

    MakePage();
    // Lower case and blanks in the IBAN are tidied before it is stored. The BIC loses its outer
    // blanks but keeps its lower case.
    FillDirectDebit(L"gb82 west 1234 5698 7654 32", L" midlgb22 ");
    EXPECT_EQ(Next(), L"");
    EXPECT_EQ(record.bankAccount.iban, kBritishIban);
    EXPECT_EQ(record.bankAccount.bic, L"midlgb22");
    EXPECT_EQ(record.bankAccount.accountOwner, L"Erika Beispiel");
    // No check asked the server: a foreign BIC is never sent.
    EXPECT_EQ(server.Hits("check"), 0);
}

TEST_F(PaymentBicTest, GermanIbanAsksTheServerAboutItsBic)
{
    LabClient client("<String name=\"biccheck-url\">" + server.Url("check/bic") + "</String>");
    MakePage();
    FillDirectDebit(kGermanIban, L"");
    EXPECT_EQ(Next(), L"");
    // Without a BIC there is nothing to ask about, so the German IBAN passes without a request.
    EXPECT_EQ(server.Hits("check"), 0);

    // The page stays the same from here on, with one field changed between the steps, as when a
    // user corrects an entry and presses "Weiter >" again.
    SetText(Page::kBic, L"COBADEFF");
    EXPECT_EQ(Next(), L"");
    EXPECT_EQ(server.Hits("check"), 1);
    EXPECT_EQ(record.bankAccount.bic, L"COBADEFF");

    SetText(Page::kBic, L"DEUTDEFFXXX");
    EXPECT_EQ(Next(), kInvalidBic);

    struct Case {
        const char* body;
        const char* status;
        int answer;
    };
    // Neither reply can be used: VALIDE merely begins with VALID, so a comparison of the beginning
    // would wrongly accept it, and status 500 is a server error. Both are tried with No and with
    // Yes, and the question must appear each time.
    const Case unusable[] = {
        {"VALIDE", "200", wxNO},
        {"VALIDE", "200", wxYES},
        {"", "500", wxNO},
        {"", "500", wxYES},
    };
    // This code is not in the list file and was not asked about before, so no earlier answer can
    // stand in for the replies set below.
    SetText(Page::kBic, L"BYLADEMMXXX");
    for (const Case& c : unusable) {
        SCOPED_TRACE(std::string(c.body) + c.status);
        server.Set("check-body", c.body);
        server.Set("check-status", c.status);
        // The count is taken before the step because the hits add up over the loop. The check
        // below asks for more hits, not for exactly one more.
        const int asked = server.Hits("check");
        EXPECT_EQ(Next(c.answer), kBicQuestion);
        EXPECT_EQ(lastBoxStyle & (wxYES_NO | wxICON_EXCLAMATION), wxYES_NO | wxICON_EXCLAMATION);
        EXPECT_GT(server.Hits("check"), asked); // every "Weiter >" asks again
    }
}

TEST_F(PaymentDialogTest, ChosenMethodClearsTheOtherMethodsData)
{
    // Fills the details of both methods, so a test can see which half the chosen method clears. It
    // must run before MakePage(), since the page is built on the record.
    const auto fill = [this] {
        record.bankAccount.accountOwner = L"Erika Beispiel";
        record.bankAccount.bankName = L"Beispielbank";
        record.bankAccount.iban = kGermanIban;
        record.bankAccount.bic = L"COBADEFF";
        record.bankAccount.accountNo = L"532013000";
        record.bankAccount.bankNo = L"37040044";
        record.creditCard.cardOwner = L"Erika Beispiel";
        record.creditCard.cardNo = L"4111111111111111";
        record.creditCard.cvv2 = L"123";
    };
    fill();
    MakePage();
    Choose(Page::kInvoiceRow);
    EXPECT_EQ(Next(), L"");
    EXPECT_EQ(record.paymentType, kPaymentInvoice);
    EXPECT_TRUE(record.bankAccount.IsEmpty());
    // The old account and bank numbers are checked by name in addition to IsEmpty(), so that they
    // cannot be left behind unnoticed.
    EXPECT_TRUE(record.bankAccount.accountNo.empty());
    EXPECT_TRUE(record.bankAccount.bankNo.empty());
    EXPECT_TRUE(record.creditCard.IsEmpty());

    fill();
    MakePage();
    FillDirectDebit(kGermanIban, L"");
    EXPECT_EQ(Next(), L"");
    // Direct debit keeps the old account and bank numbers, though FillDirectDebit() types neither.
    // Only the card's data goes.
    EXPECT_EQ(record.bankAccount.accountNo, L"532013000");
    EXPECT_EQ(record.bankAccount.bankNo, L"37040044");
    EXPECT_TRUE(record.creditCard.IsEmpty());
}

// A refused card names the field at fault and puts the focus into it.
TEST_F(PaymentDialogTest, CardChecks)
{
    struct Case {
        int kind;
        const wchar_t* number;
        const wchar_t* validTo;
        wxString message;
        CardType type;
        int marked = wxID_ANY; // the field with the focus afterwards
        std::function<void(PaymentDialogTest&)> edit = [](auto&) {};
    };
    // 4222222222222 passes the usual check sum for card numbers: six digits 2 count double, giving
    // 24, the other six give 12, and the 4 makes it 40, a multiple of ten. With a final 3 it is
    // 41. The first three cases show that the kind is not compared with the number, and that no
    // selection is stored as Visa.
    const Case cases[] = {
        {1, L"4222 2222 22222", L"2099-12-31", L"", kCardAmex},
        {wxNOT_FOUND, L"4222222222222", L"2099-12-31", L"", kCardVisa},
        {3, L"4222222222222", L"2099-12-31", L"", kCardDiners},
        {2, L"4222222222222", L"2001-01-31", Naming(kBadCard, L"Gültig bis"), kCardEurocard,
         Page::kValidTo},
        {0, L"4222222222223", L"2099-12-31", Naming(kBadCard, L"Kartennummer"), kCardVisa,
         Page::kCardNo},
        {0, L"4222 2222", L"2099-12-31", Naming(kBadCard, L"Kartennummer"), kCardVisa,
         Page::kCardNo},
        {0, L"4222222222222", L"bald", L"Bitte geben Sie ein gültiges Ablaufdatum an.",
         kCardVisa, Page::kValidTo},
        {0, L"4222222222222", L"2099-12-31", Naming(kBadCard, L"Prüfnummer"), kCardVisa,
         Page::kCheckNo, [](auto& t) { t.SetText(Page::kCheckNo, L"12"); }},
        {0, L"4222222222222", L"2099-12-31", Naming(kBadCard, L"Karteninhaber"), kCardVisa,
         Page::kCardOwner, [](auto& t) { t.SetText(Page::kCardOwner, L" "); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.number) + " " + c.validTo);
        // Set anew for each case, so the check further down proves that choosing the card clears
        // the bank data even when the card is refused.
        record.bankAccount.iban = kGermanIban;
        MakePage();
        FillCard(c.kind, c.number, c.validTo);
        // Runs after FillCard(), which would otherwise overwrite the spoiled field.
        c.edit(*this);
        Window(Page::kCreditCardRow)->SetFocus();
        EXPECT_EQ(Next(), c.message);
        EXPECT_EQ(record.paymentType, kPaymentCreditCard);
        EXPECT_EQ(record.creditCard.cardType, c.type);
        // The number is stored as digits alone and even when refused, so "4222 2222" ends up as
        // 42222222.
        EXPECT_EQ(record.creditCard.cardNo, KeepDigits(c.number));
        EXPECT_TRUE(record.bankAccount.iban.empty());
        if (c.marked != wxID_ANY) {
            EXPECT_EQ(wxWindow::FindFocus(), Window(c.marked));
        }
    }
    // This is the value from the last case, where the owner is at fault. The case before it typed
    // 12.
    EXPECT_EQ(record.creditCard.cvv2, L"123");
}

} // namespace
