// The customer data page: what the delivery choice enables and shows, how
// the page starts from the record, and what "Weiter >" stores and refuses.
#include "WizardPageFixture.h"

#include "shell/Application.h"
#include "controls/CustomRadioGroup.h"
#include "controls/InfoPanel.h"
#include "order/CustomerDataDialog.h"
#include "records/Country.h"
#include "tests/support/EventPump.h"

#include <wx/combobox.h>
#include <wx/window.h>
#include <wx/stattext.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// Runs the customer data page against the fixture's record and checks both directions: what the
// controls show when the page is made, and what a pass through "Weiter >" writes back or refuses.
// The page works on the record through a pointer, so a test fills the record before MakePage and
// reads it after Next. Radio choices go through Choose, which also sends the event the page reacts
// to, while texts and countries are set directly. A refused pass can still leave values in the
// record, so loops over cases reset it.
const wchar_t* const kStarred =
    L"Bitte füllen Sie die mit einem Stern (*) markierten Felder mit gültigen Werten aus.";

// The starred-fields message as it names the field it refuses.
wxString Starred(const wchar_t* field, bool delivery = false)
{
    // Starred(L"Ort", true) gives the general text, a blank line and then: Betrifft das Feld „Ort“
    // der Lieferanschrift. The wxString comes first because two plain wide literals cannot be
    // joined with +.
    return wxString(kStarred) + L"\n\nBetrifft das Feld „" + field + L"“ der " +
           (delivery ? L"Lieferanschrift." : L"Rechnungsanschrift.");
}

// Every delivery field, including those a choice leaves disabled, so that a test can check both
// sides of each choice.
const std::vector<int> kDeliveryFieldIds = {
    CustomerDataDialog::kShippingCompany,  CustomerDataDialog::kShippingGender,
    CustomerDataDialog::kShippingTitle,    CustomerDataDialog::kShippingFirstname,
    CustomerDataDialog::kShippingLastname, CustomerDataDialog::kShippingNameAddition,
    CustomerDataDialog::kShippingStreet,   CustomerDataDialog::kShippingHouseNo,
    CustomerDataDialog::kPackstationNo,    CustomerDataDialog::kShippingZip,
    CustomerDataDialog::kShippingCity,     CustomerDataDialog::kShippingCountry};

// Keeps the page made last and adds shorthands for its controls. The names from Page are the
// window ids that the helpers and the case tables use.
class CustomerDataDialogTest : public WizardPageFixture {
public:
    // The page's window ids.
    using Page = CustomerDataDialog;

    // A new host with a new page.
    CustomerDataDialog* MakePage()
    {
        ResetHost();
        // The page gets the address of the record, not a copy. Assigning a new CustomerData to the
        // record keeps that address valid, which the loops below rely on.
        page_ = new CustomerDataDialog(GetApplication()->GetSkin(), Host(), &record);
        Host()->AddPage(page_);
        return page_;
    }

    // Selects a button of a radio group and lets the page hear of it as a
    // click would.
    void Choose(int groupId, int buttonId)
    {
        // A wrong id gives null here, and the ASSERT then ends only this helper, not the calling
        // test.
        auto* group = dynamic_cast<CustomRadioGroup*>(Window(groupId));
        ASSERT_NE(group, nullptr);
        // The selection is set before the event, so that the page finds the new choice when it
        // handles it.
        group->SetSelection(buttonId);
        wxCommandEvent event(wxEVT_RADIOBUTTON, groupId);
        event.SetEventObject(group);
        // Handled before the call returns: enabling, labels and the country are already updated on
        // the next line of a test.
        page_->GetEventHandler()->ProcessEvent(event);
    }

    // Null if the window is not a combo box; the callers use the result unchecked.
    wxComboBox* Combo(int id) const { return dynamic_cast<wxComboBox*>(Window(id)); }

    // Hides the base version of the same name, so the call has to be qualified.
    wxString Next() { return WizardPageFixture::Next(page_); }

    CustomerDataDialog* page_ = nullptr;
};

// On the screen the toolkit's text fields are taller than it says before:
// the window grows once it is shown, so the note under the billing form
// keeps both its lines and the shipping text stays below it.
TEST_F(CustomerDataDialogTest, TheNoteUnderTheFormIsWholeOnTheScreen)
{
    MakePage();
    std::vector<InfoPanel*> panels;
    // A std::function rather than a plain lambda variable, because it calls itself by name for the
    // children.
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        if (auto* panel = dynamic_cast<InfoPanel*>(window))
            panels.push_back(panel);
        for (wxWindow* child : window->GetChildren())
            collect(child);
    };
    collect(page_);
    InfoPanel* note = nullptr;
    InfoPanel* shipment = nullptr;
    // The panels come in the order of the window tree. The note is known by its opening words, and
    // the shipping text is the first panel after it with the same parent.
    for (InfoPanel* panel : panels) {
        if (panel->GetText().StartsWith(L"Bitte beachten: Eine Zustellung an eine Postfachadresse"))
            note = panel;
        else if (note && !shipment && panel->GetParent() == note->GetParent())
            shipment = panel;
    }
    ASSERT_NE(note, nullptr);
    ASSERT_NE(shipment, nullptr);
    Host()->Show();
    // Kept only for the failure message, to compare with the height the note needs later.
    const int tall = note->GetMinSize().y;
    // The layout settles while events run, and the minimum height may itself change, so both sizes
    // are read afresh on every try.
    ASSERT_TRUE(PumpEventsUntil([&] { return note->GetSize().y >= note->GetMinSize().y; }))
        << "note " << note->GetSize().y << " of " << note->GetMinSize().y << " (" << tall
        << " before the window was shown)";
    // GetRect is relative to the parent, so the two can be compared only because they share one. A
    // note at 100 with a height of 40 ends at 139, and the shipping text may not start above that.
    EXPECT_LE(note->GetRect().GetBottom(), shipment->GetRect().GetTop());
    // The shipping text must also end inside its parent, or growing the note would just push it
    // out of view.
    EXPECT_LE(shipment->GetRect().GetBottom(), shipment->GetParent()->GetClientSize().y);
    Host()->Hide();
}

TEST_F(CustomerDataDialogTest, DeliveryChoiceEnablesShowsAndLabelsTheDeliveryFields)
{
    // The set names the fields that are enabled; all others in kDeliveryFieldIds must be disabled.
    struct Case {
        int choice;
        std::set<int> enabled;
        const wchar_t* label;
        bool streetShown;
    };
    // Delivery to another address enables all but the Packstation number. The Packstation takes
    // nine fields: street, house number and country stay disabled, and the name addition serves as
    // the post number.
    const Case cases[] = {
        {Page::kToBilling, {}, L"Etage, c/o etc.", true},
        {Page::kToOtherAddress,
         {Page::kShippingCompany, Page::kShippingGender, Page::kShippingTitle,
          Page::kShippingFirstname, Page::kShippingLastname, Page::kShippingNameAddition,
          Page::kShippingStreet, Page::kShippingHouseNo, Page::kShippingZip, Page::kShippingCity,
          Page::kShippingCountry},
         L"Etage, c/o etc.",
         true},
        {Page::kToPackstation,
         {Page::kShippingCompany, Page::kShippingGender, Page::kShippingTitle,
          Page::kShippingFirstname, Page::kShippingLastname, Page::kShippingNameAddition,
          Page::kPackstationNo, Page::kShippingZip, Page::kShippingCity},
         L"PostNummer *",
         false},
    };
    FillDemoCustomer(record);
    MakePage();
    // One page goes through all the choices, so each case also checks that the one before leaves
    // nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Choose(Page::kDeliveryChoice, c.choice);
        for (int id : kDeliveryFieldIds)
            EXPECT_EQ(Window(id)->IsEnabled(), c.enabled.count(id) == 1) << id;
        EXPECT_EQ(Window(Page::kNameAdditionLabel)->GetLabel(), c.label);
        EXPECT_EQ(Window(Page::kShippingStreet)->IsShown(), c.streetShown);
        EXPECT_EQ(Window(Page::kShippingHouseNo)->IsShown(), c.streetShown);
        // The Packstation number is shown exactly when street and house number are hidden.
        EXPECT_EQ(Window(Page::kPackstationNo)->IsShown(), !c.streetShown);
    }
}

TEST_F(CustomerDataDialogTest, DeliveryCountryGoesBackToItsFirstEntryExceptForThePackstation)
{
    MakePage();
    Choose(Page::kDeliveryChoice, Page::kToOtherAddress);
    // Setting the selection from code sends no event, so the page does not react until the next
    // radio choice.
    Combo(Page::kShippingCountry)->SetSelection(1);
    // Even a choice of salutation puts the country back to the first entry while another address
    // is the delivery choice.
    Choose(Page::kShippingGender, Page::kShippingFemale); // "Frau" for the delivery address
    EXPECT_EQ(Combo(Page::kShippingCountry)->GetSelection(), 0);

    Combo(Page::kShippingCountry)->SetSelection(1);
    // The Packstation keeps the country that was selected, although its combo box is disabled.
    // PackstationDelivery uses this to get an Austrian one.
    Choose(Page::kDeliveryChoice, Page::kToPackstation);
    EXPECT_EQ(Combo(Page::kShippingCountry)->GetSelection(), 1);
    Choose(Page::kDeliveryChoice, Page::kToBilling);
    EXPECT_EQ(Combo(Page::kShippingCountry)->GetSelection(), 0);
}

TEST_F(CustomerDataDialogTest, StartsFromTheRecord)
{
    FillDemoCustomer(record);
    record.billing.company = L"Muster GmbH";
    record.billing.title = L"Dr.";
    record.billing.nameAddition = L"c/o Meier";
    record.billing.country = L"AT";
    // Not one of the known genders; the page is expected to fall back to the male button.
    record.billing.gender = Gender(7);
    record.communication.mobile = L"0170111";
    // A shipping address is on record, yet the page still starts with delivery to the billing
    // address. Its texts are shown all the same.
    record.shipping.gender = kGenderFamily;
    record.shipping.lastname = L"Muster";
    record.shipping.street = L"Ring";
    record.shipping.houseNo = L"12";
    record.shipping.country = L"AT";
    MakePage();

    // The house number of the shipping address fills two fields, the ordinary one and the
    // Packstation number, hence the 12 in both.
    const std::pair<int, const wchar_t*> texts[] = {
        {Page::kBillingCompany, L"Muster GmbH"},
        {Page::kBillingTitle, L"Dr."},
        {Page::kBillingFirstname, L"Erika"},
        {Page::kBillingLastname, L"Beispiel"},
        {Page::kBillingNameAddition, L"c/o Meier"},
        {Page::kBillingStreet, L"Lindenweg"},
        {Page::kBillingHouseNo, L"7"},
        {Page::kBillingZip, L"10115"},
        {Page::kBillingCity, L"Berlin"},
        {Page::kTelephone, L"030123456"},
        {Page::kMobile, L"0170111"},
        {Page::kEmail, L"erika@beispiel.de"},
        {Page::kShippingLastname, L"Muster"},
        {Page::kShippingStreet, L"Ring"},
        {Page::kShippingHouseNo, L"12"},
        {Page::kPackstationNo, L"12"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(GetText(id), text) << id;
    EXPECT_EQ(dynamic_cast<CustomRadioGroup*>(Window(Page::kBillingGender))->GetSelection(),
              Page::kBillingMale);
    EXPECT_EQ(dynamic_cast<CustomRadioGroup*>(Window(Page::kShippingGender))->GetSelection(),
              Page::kShippingFamily);
    EXPECT_EQ(dynamic_cast<CustomRadioGroup*>(Window(Page::kDeliveryChoice))->GetSelection(),
              Page::kToBilling);
    // Austria is entry 1 and is taken from the billing record. The shipping country stays on entry
    // 0 although AT is stored, as delivery starts at the billing address.
    EXPECT_EQ(Combo(Page::kBillingCountry)->GetSelection(), 1);
    EXPECT_EQ(Combo(Page::kShippingCountry)->GetSelection(), 0);

    for (int id : {Page::kBillingCountry, Page::kShippingCountry}) {
        wxComboBox* combo = Combo(id);
        ASSERT_EQ(combo->GetCount(), 3u);
        EXPECT_EQ(combo->GetName(), L"comboBox");
        // The order matters beyond this test: the others select Germany as 0 and Austria as 1.
        const wchar_t* names[] = {L"DE", L"AT", L"XX"};
        const wchar_t* shown[] = {L"Deutschland", L"Österreich", L"Nirgendwo"};
        for (unsigned i = 0; i < 3; ++i) {
            EXPECT_EQ(combo->GetString(i), shown[i]);
            // Each entry carries its Country as client data, so the short name can be read without
            // going by the displayed text.
            EXPECT_EQ(static_cast<Country*>(combo->GetClientData(i))->GetName(), names[i]);
        }
    }
}

TEST_F(CustomerDataDialogTest, UnknownBillingCountryStartsOnTheFirstEntry)
{
    FillDemoCustomer(record);
    // Matches no entry; the page must still start with a country selected.
    record.billing.country = L"Atlantis";
    MakePage();
    EXPECT_EQ(Combo(Page::kBillingCountry)->GetSelection(), 0);
}

// Each refusal also marks its field: the focus goes into it, so that the
// customer sees which one the message means (an e-mail address with an
// umlaut was refused with no field marked).
TEST_F(CustomerDataDialogTest, BillingAddressChecks)
{
    // The edit is a function because the controls exist only after MakePage. It gets the fixture,
    // so one table can change texts and selections alike. A marked value of wxID_ANY means that
    // the focus is not checked.
    struct Case {
        const char* what;
        std::function<void(CustomerDataDialogTest&)> edit;
        wxString message;
        int marked; // the field with the focus afterwards
    };
    // Each row changes the valid demo customer. Blanks in a postcode and signs in a telephone
    // number are dropped before the check, so "12 345" passes while " - " leaves no digit and
    // fails. Selecting Austria makes the five-digit 10115 too long.
    const Case cases[] = {
        {"postcode with a blank", [](auto& t) { t.SetText(Page::kBillingZip, L"12 345"); }, L"",
         wxID_ANY},
        {"short postcode", [](auto& t) { t.SetText(Page::kBillingZip, L"1234"); },
         L"Die PLZ muss 5-stellig sein.", Page::kBillingZip},
        {"postcode of another length",
         [](auto& t) { t.Combo(Page::kBillingCountry)->SetSelection(1); },
         L"Die PLZ muss 4-stellig sein.", Page::kBillingZip},
        {"telephone with signs", [](auto& t) { t.SetText(Page::kTelephone, L"+49 (30) 123-456"); },
         L"", wxID_ANY},
        {"empty telephone", [](auto& t) { t.SetText(Page::kTelephone, L" - "); },
         Starred(L"Telefon"), Page::kTelephone},
        {"telephone of 16 digits",
         [](auto& t) { t.SetText(Page::kTelephone, L"0123456789012345"); },
         Starred(L"Telefon"), Page::kTelephone},
        // The star beside "Vorname" promised what the page did not demand.
        {"no first name", [](auto& t) { t.SetText(Page::kBillingFirstname, L" "); },
         Starred(L"Vorname"), Page::kBillingFirstname},
        {"no surname", [](auto& t) { t.SetText(Page::kBillingLastname, L"  "); },
         Starred(L"Nachname"), Page::kBillingLastname},
        {"no street", [](auto& t) { t.SetText(Page::kBillingStreet, L""); }, Starred(L"Straße"),
         Page::kBillingStreet},
        {"no house number", [](auto& t) { t.SetText(Page::kBillingHouseNo, L""); },
         Starred(L"Hausnummer"), Page::kBillingHouseNo},
        {"no town", [](auto& t) { t.SetText(Page::kBillingCity, L""); }, Starred(L"Ort"),
         Page::kBillingCity},
        {"bad e-mail", [](auto& t) { t.SetText(Page::kEmail, L"erika@"); }, Starred(L"E-Mail"),
         Page::kEmail},
        {"e-mail with an umlaut",
         [](auto& t) { t.SetText(Page::kEmail, L"j\u00fcrgen@example.de"); }, Starred(L"E-Mail"),
         Page::kEmail},
        {"no town and a bad e-mail: the first in the page's order",
         [](auto& t) {
             // Two faults at once: only the town is named and marked, as it comes before the
             // e-mail field.
             t.SetText(Page::kBillingCity, L"");
             t.SetText(Page::kEmail, L"erika@");
         },
         Starred(L"Ort"), Page::kBillingCity},
        {"no country", [](auto& t) { t.Combo(Page::kBillingCountry)->SetSelection(wxNOT_FOUND); },
         L"Bitte geben Sie ein Land an.", Page::kBillingCountry},
        {"odd characters", [](auto& t) { t.SetText(Page::kBillingFirstname, L" \t<Ä&\"'>\x1f "); },
         L"", wxID_ANY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page writes into the record, so without a reset the values of one row would show up
        // in the next.
        record = CustomerData();
        FillDemoCustomer(record);
        MakePage();
        // Puts the focus into a field that no row expects, so a match afterwards shows that the
        // page moved it.
        Window(Page::kBillingCompany)->SetFocus();
        c.edit(*this);
        EXPECT_EQ(Next(), c.message);
        if (c.marked != wxID_ANY) {
            EXPECT_EQ(wxWindow::FindFocus(), Window(c.marked));
        }
    }
    // The last case passed: every value stored cleaned.
    EXPECT_EQ(record.billing.firstname, L"<Ä&\"'>\x1f");
}

TEST_F(CustomerDataDialogTest, StoresCleanedBillingValues)
{
    FillDemoCustomer(record);
    MakePage();
    // The values are set with blanks and signs inside and around them, to see the cleaned form in
    // the record and not only the pass.
    SetText(Page::kBillingZip, L"12 345");
    SetText(Page::kTelephone, L"+49 (30) 123-456");
    SetText(Page::kBillingCompany, L"  Muster GmbH ");
    Choose(Page::kBillingGender, Page::kBillingFamily);
    EXPECT_EQ(Next(), L"");
    EXPECT_EQ(record.billing.zip, L"12345");
    // Only the digits remain: the plus sign is dropped and not replaced by zeros.
    EXPECT_EQ(record.communication.telephone, L"4930123456");
    EXPECT_EQ(record.billing.company, L"Muster GmbH");
    EXPECT_EQ(record.billing.gender, kGenderFamily);
    // The short name of the selected country is stored, not the text shown in the combo box.
    EXPECT_EQ(record.billing.country, L"DE");
}

TEST_F(CustomerDataDialogTest, DeliveryToTheBillingAddressEmptiesAStoredShippingAddress)
{
    FillDemoCustomer(record);
    // Enough to make the stored address non-empty. The page still starts with delivery to the
    // billing address, so no choice is needed before the pass.
    record.shipping.lastname = L"Muster";
    record.shipping.street = L"Ring";
    record.shipping.city = L"Wien";
    MakePage();
    EXPECT_EQ(Next(), L"");
    EXPECT_TRUE(record.shipping.IsEmpty());
}

TEST_F(CustomerDataDialogTest, PackstationDelivery)
{
    // The post number goes into the name addition field, and the station number into its own.
    struct Case {
        const wchar_t* firstname;
        const wchar_t* postNumber;
        const wchar_t* station;
        wxString message;
        int marked; // the field with the focus afterwards
    };
    // The second row has two faults and shows the order: the missing post number is reported
    // before the station "12a". Blanks around a number are harmless, blanks alone count as empty.
    const Case cases[] = {
        {L"Erika", L"", L"123", Starred(L"PostNummer", true), Page::kShippingNameAddition},
        {L"Erika", L"  ", L"12a", Starred(L"PostNummer", true), Page::kShippingNameAddition},
        {L"", L"4711", L" 123 ", Starred(L"Vorname", true), Page::kShippingFirstname},
        {L"Erika", L"4711", L" 123 ", L"", wxID_ANY},
        {L"Erika", L"4711", L"12a", L"Die Packstation-Nummer muss aus Ziffern bestehen.",
         Page::kPackstationNo},
        {L"Erika", L"4711", L"", L"Die Packstation-Nummer muss aus Ziffern bestehen.",
         Page::kPackstationNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.firstname) + "/" + c.postNumber + "/" + c.station);
        record = CustomerData();
        FillDemoCustomer(record);
        MakePage();
        // Chosen before the texts are set, so that no later change of choice can touch them.
        Choose(Page::kDeliveryChoice, Page::kToPackstation);
        SetText(Page::kShippingFirstname, c.firstname);
        SetText(Page::kShippingLastname, L"Beispiel");
        SetText(Page::kShippingNameAddition, c.postNumber);
        SetText(Page::kPackstationNo, c.station);
        // Street and house number are hidden for a Packstation. These values are there to prove
        // that the page ignores them.
        SetText(Page::kShippingStreet, L"Nicht gelesen");
        SetText(Page::kShippingHouseNo, L"99");
        SetText(Page::kShippingZip, L"10 115");
        SetText(Page::kShippingCity, L"Berlin");
        EXPECT_EQ(Next(), c.message);
        if (c.marked != wxID_ANY) {
            EXPECT_EQ(wxWindow::FindFocus(), Window(c.marked));
        }
    }
    // The last row was refused for its empty station number, and yet street and post number are
    // already in the record. The fixed word Packstation stands in place of the street.
    EXPECT_EQ(record.shipping.street, L"Packstation");
    EXPECT_EQ(record.shipping.houseNo, L"");
    EXPECT_EQ(record.shipping.nameAddition, L"4711");

    // A passing Packstation address, as stored.
    record = CustomerData();
    FillDemoCustomer(record);
    MakePage();
    // The country can be selected only under another address, and this choice must come before the
    // selection because it may reset the country.
    Choose(Page::kDeliveryChoice, Page::kToOtherAddress);
    Combo(Page::kShippingCountry)->SetSelection(1); // Österreich, postcodes of 4
    Choose(Page::kDeliveryChoice, Page::kToPackstation);
    SetText(Page::kShippingFirstname, L"Erika");
    SetText(Page::kShippingLastname, L"Beispiel");
    SetText(Page::kShippingNameAddition, L" 4711 ");
    SetText(Page::kPackstationNo, L" 123 ");
    // Right for Germany but too long for Austria, which proves that the kept country decides the
    // length.
    SetText(Page::kShippingZip, L"10115");
    SetText(Page::kShippingCity, L"Wien");
    EXPECT_EQ(Next(), L"Die PLZ muss 4-stellig sein.");
    // The same page is tried again after the refusal, with only the postcode corrected.
    SetText(Page::kShippingZip, L"1010");
    EXPECT_EQ(Next(), L"");
    EXPECT_EQ(record.shipping.street, L"Packstation");
    // The station number is stored as the house number, without its blanks.
    EXPECT_EQ(record.shipping.houseNo, L"123");
    EXPECT_EQ(record.shipping.nameAddition, L"4711");
    EXPECT_EQ(record.shipping.zip, L"1010");
    EXPECT_EQ(record.shipping.country, L"AT");
}

TEST_F(CustomerDataDialogTest, OtherAddressChecksAndRepeatedPasses)
{
    FillDemoCustomer(record);
    MakePage();
    Choose(Page::kDeliveryChoice, Page::kToOtherAddress);
    SetText(Page::kShippingFirstname, L"Max");
    SetText(Page::kShippingLastname, L"Muster");
    SetText(Page::kShippingStreet, L"Ring");
    SetText(Page::kShippingHouseNo, L"12");
    // One digit short for Germany, the country the page starts with.
    SetText(Page::kShippingZip, L"1234");
    SetText(Page::kShippingCity, L"Hamburg");
    EXPECT_EQ(Next(), L"Die PLZ muss 5-stellig sein.");
    // Fields read before the failed check stay stored.
    EXPECT_EQ(record.shipping.lastname, L"Muster");
    // Even the refused postcode itself is stored, so a record is not valid merely because it is
    // filled.
    EXPECT_EQ(record.shipping.zip, L"1234");

    // Postcode and country are changed together, so that the missing country is the only fault
    // left.
    Combo(Page::kShippingCountry)->SetSelection(wxNOT_FOUND);
    SetText(Page::kShippingZip, L"20095");
    EXPECT_EQ(Next(), L"Bitte geben Sie ein Land an.");
    // From here each step repairs one fault and makes the next, all on one page, so a refusal must
    // not leave the page stuck.
    Combo(Page::kShippingCountry)->SetSelection(0);
    SetText(Page::kShippingCity, L"");
    EXPECT_EQ(Next(), Starred(L"Ort", true));
    EXPECT_EQ(wxWindow::FindFocus(), Window(Page::kShippingCity));
    SetText(Page::kShippingCity, L"Hamburg");
    // The town is valid again, so the empty first name is the one fault to be named.
    SetText(Page::kShippingFirstname, L"");
    EXPECT_EQ(Next(), Starred(L"Vorname", true));
    EXPECT_EQ(wxWindow::FindFocus(), Window(Page::kShippingFirstname));
    SetText(Page::kShippingFirstname, L"Max");
    EXPECT_EQ(Next(), L"");
    // A copy, since the next pass writes into the record again; the second pass must give the same
    // street, with no change building up.
    const CustomerData passed = record;
    EXPECT_EQ(Next(), L"");
    EXPECT_EQ(record.shipping.street, passed.shipping.street);
    EXPECT_EQ(record.shipping.country, L"DE");
    EXPECT_EQ(record.shipping.city, L"Hamburg");
}

} // namespace
