/*
 * Fills the billing and delivery frames from the customer record when the page is built, and on
 * OnNext copies the controls back into that record and checks them. AddressGrid lays out the
 * label-and-field rows of both frames. Window ids tie the parts together: the frames create
 * controls under them, Text reads by them, and a refusal uses them to find the field to mark.
 * RefusedBillingField and RefusedShippingField look at the stored record and not at the controls,
 * so the values must be copied before they are called. UpdateDeliveryFields needs both frames to
 * exist, since it works on the controls they created.
 */
#include "order/CustomerDataDialog.h"

#include "shell/Application.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomPanel.h"
#include "controls/CustomRadioGroup.h"
#include "controls/CustomText.h"
#include "controls/CustomTextCtrl.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "foundation/MessageBox.h"
#include "order/FieldRefusal.h"
#include "resources/ResourceStore.h"
#include "shop/UserPrefs.h"
#include "records/Country.h"
#include "records/CustomerData.h"
#include "records/CustomerTextHelpers.h"

#include <wx/combobox.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <initializer_list>

namespace {

// The delivery grid's street row and Packstation row.
constexpr size_t kStreetRowItem = 12;
// Both numbers are sizer item indexes, with two items to a row. Six rows (Firma to the name
// addition) come before the street, so its label is item 12 and its fields are item 13; the
// Packstation row has 14 and 15. A row added or removed above them in BuildDeliveryFrame shifts
// both numbers.
constexpr size_t kPackstationRowItem = 14;

// Postcodes take up to 10 characters, so that countries with longer codes
// and codes typed with blanks fit; the country's length check keeps the rule.
constexpr unsigned long kZipMaxLength = 10;
// Telephone numbers are typed with '+', blanks, brackets and hyphens; only
// their digits are kept, and the record's check limits those to 15.
constexpr unsigned long kPhoneMaxLength = 25;

const wchar_t* const kStarredFieldsMessage =
    L"Bitte füllen Sie die mit einem Stern (*) markierten Felder mit gültigen Werten aus.";

// The record's checks (CustomerAddress::IsValid, CustomerCommunication::
// IsValid) answer only yes or no; these name the first field they refuse,
// in the page's order, so the page can mark it. Phone numbers are stored as
// digits, so their only faults are their lengths.
constexpr size_t kMaxPhoneDigits = 15;
// Applies on top of the selected country's exact length, which ReadCountry has already demanded by
// the time the field checks run.
constexpr size_t kMinZipLength = 4;

// One entry of a check list: `refused` is true when the value is bad, and `field` is the window id
// to mark. The conditions of a list are all evaluated before FirstRefused sees any of them, so
// none may rely on an earlier one having passed.
struct FieldCheck {
    bool refused;
    int field;
};

// How the starred-fields message names a field.
struct FieldName {
    int field;
    const wchar_t* name;
};
// Billing and delivery fields share their names here; StarredFieldsMessage adds which side is
// meant. The delivery name addition is called "PostNummer" because it is refused only for a
// Packstation, where it must not be empty.
const FieldName kFieldNames[] = {
    {CustomerDataDialog::kBillingFirstname, L"Vorname"},
    {CustomerDataDialog::kBillingLastname, L"Nachname"},
    {CustomerDataDialog::kBillingStreet, L"Straße"},
    {CustomerDataDialog::kBillingHouseNo, L"Hausnummer"},
    {CustomerDataDialog::kBillingZip, L"PLZ"},
    {CustomerDataDialog::kBillingCity, L"Ort"},
    {CustomerDataDialog::kTelephone, L"Telefon"},
    {CustomerDataDialog::kMobile, L"Handy"},
    {CustomerDataDialog::kEmail, L"E-Mail"},
    {CustomerDataDialog::kShippingFirstname, L"Vorname"},
    {CustomerDataDialog::kShippingLastname, L"Nachname"},
    {CustomerDataDialog::kShippingNameAddition, L"PostNummer"},
    {CustomerDataDialog::kShippingStreet, L"Straße"},
    {CustomerDataDialog::kShippingHouseNo, L"Hausnummer"},
    {CustomerDataDialog::kPackstationNo, L"Packstation"},
    {CustomerDataDialog::kShippingZip, L"PLZ"},
    {CustomerDataDialog::kShippingCity, L"Ort"},
};

// The starred-fields message naming `field` and its side of the page;
// the message alone for a field it has no name for.
wxString StarredFieldsMessage(int field)
{
    // The side is told from the id alone: ids from kShippingCompany (6220) upwards belong to the
    // delivery address. kTelephone (6217) thus yields "der Rechnungsanschrift" and kShippingZip
    // (6232) "der Lieferanschrift". New billing ids must stay below that limit.
    for (const FieldName& named : kFieldNames) {
        if (named.field == field)
            return NameRefusedField(kStarredFieldsMessage, named.name,
                                    field >= CustomerDataDialog::kShippingCompany
                                        ? L"der Lieferanschrift"
                                        : L"der Rechnungsanschrift");
    }
    // Reached with wxID_ANY when the record's IsValid says no but none of the page's own checks
    // named a field.
    return kStarredFieldsMessage;
}

// The order of the list decides which field is reported when several are bad. wxID_ANY stands for
// "none refused", so callers compare with it and not with zero.
int FirstRefused(std::initializer_list<FieldCheck> checks)
{
    for (const FieldCheck& check : checks) {
        if (check.refused)
            return check.field;
    }
    return wxID_ANY;
}

const wxRegEx& PackstationNumberPattern()
{
    // Built on the first call and shared afterwards. The anchors make the whole text count: "145"
    // matches, while "145a", "14 5" and an empty text do not.
    static const wxRegEx pattern(L"^[0-9]+$");
    return pattern;
}

// Adds rows to a two-column grid whose controls are children of `parent`. A row must contribute
// exactly two items, or every later label and field slips by one column and the row indexes used
// by UpdateDeliveryFields no longer fit. The object is only a builder: the sizer outlives it and
// belongs to the sizer it is added to.
class AddressGrid {
public:
    AddressGrid(GuiStyle* style, wxWindow* parent)
        : style_(style), parent_(parent), grid_(new wxFlexGridSizer(2, 4, 4))
    {
        // Spare width goes to the field column, so the labels keep their natural width.
        grid_->AddGrowableCol(1);
    }

    wxFlexGridSizer* Grid() const { return grid_; }

    // Fills only the left cell of a row; the caller has to add the right one next.
    CustomText* Label(const wxString& text, int id = wxID_ANY)
    {
        auto* label = new CustomText(parent_, id, text);
        grid_->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        return label;
    }

    // Creates the control without putting it into the grid, so that TextPair can place two of them
    // in one cell and BuildDeliveryFrame can add one by hand.
    wxTextCtrl* MakeText(int id, const wxString& value, unsigned long maxLength)
    {
        auto* text = new CustomTextCtrl(style_, parent_, id, value);
        text->SetMaxLength(maxLength);
        return text;
    }

    void Text(const wxString& label, int id, const wxString& value, unsigned long maxLength)
    {
        Label(label);
        grid_->Add(MakeText(id, value, maxLength), 0, wxEXPAND);
    }

    // Two texts side by side; `stretchFirst` says which of them stretches.
    void TextPair(const wxString& label, int firstId, const wxString& first,
                  unsigned long firstMax, int secondId, const wxString& second,
                  unsigned long secondMax, bool stretchFirst)
    {
        Label(label);
        // The inner sizer counts as a single grid item, which keeps the row at two. A proportion
        // of 1 takes the spare width: the street stretches beside its house number, and the city
        // beside its postcode.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(MakeText(firstId, first, firstMax), stretchFirst ? 1 : 0, wxEXPAND);
        row->AddSpacer(4);
        row->Add(MakeText(secondId, second, secondMax), stretchFirst ? 0 : 1, wxEXPAND);
        grid_->Add(row, 0, wxEXPAND);
    }

    // The three buttons take consecutive ids from `firstButtonId`, in the order of the stored
    // values 0 to 2. With kBillingMale (6205) a stored 1 selects 6206, "Frau", and OnNext
    // subtracts the same base to get the 1 back. The ids in ControlId must therefore stay
    // consecutive.
    CustomRadioGroup* GenderChoice(int groupId, int firstButtonId, int32_t gender)
    {
        Label(L"Anrede *");
        auto* group = new CustomRadioGroup(style_, parent_, groupId, wxHORIZONTAL);
        group->AddButton(firstButtonId, L"Herr");
        group->AddButton(firstButtonId + 1, L"Frau");
        group->AddButton(firstButtonId + 2, L"Familie");
        // A stored value outside 0 to 2 has no button, so no selection is made for it.
        if (gender >= 0 && gender <= 2)
            group->SetSelection(firstButtonId + gender);
        grid_->Add(group, 0, wxEXPAND);
        return group;
    }

    // The merged country table's display names, each carrying its Country.
    wxComboBox* Countries(int id)
    {
        Label(L"Land *");
        auto* combo = new wxComboBox(parent_, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                     0, nullptr, wxCB_DROPDOWN | wxCB_READONLY,
                                     wxDefaultValidator, L"comboBox");
        const UserPrefs* prefs = GetApplication()->GetUserPrefs();
        for (const wxString& name : prefs->GetCountryNames()) {
            // A name without a table entry is left out, so positions in the list need not match
            // positions in GetCountryNames. Readers must take the Country from the client data.
            // The pointer is borrowed from the preferences; the combo box does not own or free it.
            const Country* country = prefs->FindCountry(name);
            if (country)
                combo->Append(country->GetDisplayName(),
                              const_cast<Country*>(country)); // read only
        }
        grid_->Add(combo, 0, wxEXPAND);
        return combo;
    }

private:
    GuiStyle* style_;
    wxWindow* parent_;
    wxFlexGridSizer* grid_;
};

} // namespace

// The entries are keyed on the ids of the three radio groups, not on those of their buttons.
wxBEGIN_EVENT_TABLE(CustomerDataDialog, MainDialogPlugin)
    EVT_RADIOBUTTON(kDeliveryChoice, CustomerDataDialog::OnDeliveryChoice)
    EVT_RADIOBUTTON(kBillingGender, CustomerDataDialog::OnDeliveryChoice)
    EVT_RADIOBUTTON(kShippingGender, CustomerDataDialog::OnDeliveryChoice)
wxEND_EVENT_TABLE()

CustomerDataDialog::CustomerDataDialog(GuiStyle* style, MainDialog* host, CustomerData* record)
    : MainDialogPlugin(style, host), customerData_(record)
{
    auto* frames = new wxBoxSizer(wxHORIZONTAL);
    frames->Add(BuildBillingFrame(style), 1, wxEXPAND);
    frames->AddSpacer(20);
    frames->Add(BuildDeliveryFrame(style), 1, wxEXPAND);
    WizardPageFrame::Build(style, this, frames, WizardPageFrame::CancelBackForward());

    // Brings the delivery side into the state that fits the current choice before the page is
    // shown. It has to follow both Build calls, because the handler reaches the delivery controls
    // through members and ids they set up. The event is empty since the handler ignores it.
    wxCommandEvent initial;
    OnDeliveryChoice(initial);
}

wxWindow* CustomerDataDialog::BuildBillingFrame(GuiStyle* style)
{
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetLabel(L"Rechnungsanschrift");
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    // The values are copied into the controls once, here. Nothing in this class refills them
    // later, so a change made to the record elsewhere does not show on a page already built.
    const CustomerAddress& billing = customerData_->billing;
    const CustomerCommunication& communication = customerData_->communication;

    AddressGrid grid(style, panel);
    grid.Text(L"Firma", kBillingCompany, billing.company, 60);
    billingGender_ = grid.GenderChoice(kBillingGender, kBillingMale, billing.gender);
    grid.Text(L"Titel", kBillingTitle, billing.title, 40);
    grid.Text(L"Vorname *", kBillingFirstname, billing.firstname, 40);
    grid.Text(L"Nachname *", kBillingLastname, billing.lastname, 40);
    grid.Text(L"Etage, c/o etc.", kBillingNameAddition, billing.nameAddition, 40);
    grid.TextPair(L"Straße/Nr. *", kBillingStreet, billing.street, 40, kBillingHouseNo,
                  billing.houseNo, 5, true);
    grid.TextPair(L"PLZ/Ort *", kBillingZip, billing.zip, kZipMaxLength, kBillingCity,
                  billing.city, 40, false);
    billingCountry_ = grid.Countries(kBillingCountry);
    grid.Text(L"Telefon *", kTelephone, communication.telephone, kPhoneMaxLength);
    grid.Text(L"Handy", kMobile, communication.mobile, kPhoneMaxLength);
    grid.Text(L"E-Mail *", kEmail, communication.email, 100);

    // The first country is the fallback when the stored one is empty or not in the list. With an
    // empty list nothing can be selected, and ReadCountry then refuses the page.
    int selection = billingCountry_->GetCount() == 0 ? wxNOT_FOUND : 0;
    for (unsigned i = 0; i < billingCountry_->GetCount(); ++i) {
        auto* country = static_cast<const Country*>(billingCountry_->GetClientData(i));
        // Compares with GetName, the form ReadCountry stores, and not with the display name the
        // list shows.
        if (country->GetName() == billing.country) {
            selection = int(i);
            break;
        }
    }
    billingCountry_->SetSelection(selection);

    auto* postOfficeBox = new InfoPanel(style, panel);
    postOfficeBox->SetForegroundColour(style->GetWarningColour());
    postOfficeBox->SetText(
        L"Bitte beachten: Eine Zustellung an eine Postfachadresse\nist nicht möglich.");
    auto* shipment = new InfoPanel(style, panel);
    shipment->SetText(ResourceStore::GetString(L"shipment"));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new CustomText(panel, wxID_ANY,
                               L"Bitte geben Sie Ihren Namen und Ihre Anschrift ein:"),
                0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(grid.Grid(), 0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(postOfficeBox, 1, wxEXPAND);
    column->AddSpacer(4);
    column->Add(shipment, 0, wxEXPAND);
    panel->SetSizer(column);
    frame->SetContent(panel);
    return frame;
}

wxWindow* CustomerDataDialog::BuildDeliveryFrame(GuiStyle* style)
{
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetLabel(L"Lieferanschrift");
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");
    const CustomerAddress& shipping = customerData_->shipping;

    // The choice stands outside the address grid, so it does not count in the grid's row indexes.
    deliveryChoice_ = new CustomRadioGroup(style, panel, kDeliveryChoice, wxVERTICAL);
    deliveryChoice_->AddButton(kToBilling, L"an die Rechnungsanschrift");
    deliveryChoice_->AddButton(kToOtherAddress, L"an eine abweichende Anschrift");
    deliveryChoice_->AddButton(kToPackstation, L"an eine Packstation");

    AddressGrid grid(style, panel);
    grid.Text(L"Firma", kShippingCompany, shipping.company, 60);
    shippingGender_ = grid.GenderChoice(kShippingGender, kShippingMale, shipping.gender);
    grid.Text(L"Titel", kShippingTitle, shipping.title, 40);
    grid.Text(L"Vorname *", kShippingFirstname, shipping.firstname, 40);
    grid.Text(L"Nachname *", kShippingLastname, shipping.lastname, 40);
    // This row is put together by hand because its label must be kept: UpdateDeliveryFields
    // changes the text with the delivery choice. It still adds two items, like the other rows.
    nameAdditionLabel_ = grid.Label(L"Etage, c/o etc.", kNameAdditionLabel);
    grid.Grid()->Add(grid.MakeText(kShippingNameAddition, shipping.nameAddition, 40), 0,
                     wxEXPAND);
    grid.TextPair(L"Straße/Nr. *", kShippingStreet, shipping.street, 40, kShippingHouseNo,
                  shipping.houseNo, 5, true);
    // The record has one house number for both kinds of delivery, so this field and the one beside
    // the street start with the same text. Only one of the two rows is visible at a time, and
    // OnNext reads the one that fits the choice.
    grid.Text(L"Packstation *", kPackstationNo, shipping.houseNo, 40);
    grid.TextPair(L"PLZ/Ort *", kShippingZip, shipping.zip, kZipMaxLength, kShippingCity,
                  shipping.city, 40, false);
    shippingCountry_ = grid.Countries(kShippingCountry);
    deliveryGrid_ = grid.Grid();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new CustomText(panel, wxID_ANY,
                               L"An welche Anschrift soll Ihre Bestellung geliefert werden?"),
                0, wxEXPAND);
    column->AddSpacer(8);
    column->Add(deliveryChoice_, 0, wxEXPAND);
    column->AddSpacer(12);
    column->Add(deliveryGrid_, 1, wxEXPAND);
    panel->SetSizer(column);
    frame->SetContent(panel);
    return frame;
}

void CustomerDataDialog::OnDeliveryChoice(wxCommandEvent& /*event*/)
{
    UpdateDeliveryFields();
}

// Works from the delivery choice alone. Disabling or hiding a field leaves its text in place, so
// what was typed is still there when the customer switches back.
void CustomerDataDialog::UpdateDeliveryFields()
{
    const int choice = deliveryChoice_->GetSelection();
    // Any other selection, including none, leaves both flags false and locks the whole delivery
    // address, which matches the branch in OnNext that clears it.
    const bool other = choice == kToOtherAddress;
    const bool packstation = choice == kToPackstation;
    for (int id : {kShippingCompany, kShippingGender, kShippingTitle, kShippingFirstname,
                   kShippingLastname, kShippingNameAddition, kShippingZip, kShippingCity})
        FindWindow(id)->Enable(other || packstation);
    FindWindow(kPackstationNo)->Enable(packstation);
    // For a Packstation these three are not the customer's to fill: OnNext writes the street
    // itself, takes the number from the Packstation field, and reads the country as it stands in
    // the locked list.
    for (int id : {kShippingStreet, kShippingHouseNo, kShippingCountry})
        FindWindow(id)->Enable(other);

    // The same control serves both meanings, and OnNext stores it as the name addition either way.
    nameAdditionLabel_->SetLabel(packstation ? L"PostNummer *" : L"Etage, c/o etc.");
    // Label and field are separate sizer items, so each row needs two calls; hiding only one would
    // leave half a row. The street row also stays visible, though locked, for delivery to the
    // billing address.
    deliveryGrid_->Show(kStreetRowItem, !packstation);
    deliveryGrid_->Show(kStreetRowItem + 1, !packstation);
    deliveryGrid_->Show(kPackstationRowItem, packstation);
    deliveryGrid_->Show(kPackstationRowItem + 1, packstation);
    // An empty country list has no entry 0 to select.
    if (!packstation && shippingCountry_->GetCount() > 0)
        shippingCountry_->SetSelection(0);
    // Showing or hiding sizer items only marks them; the controls move when the page is laid out
    // again.
    Layout();
}

wxString CustomerDataDialog::Text(int id) const
{
    // The cast is unchecked, so `id` must belong to one of the page's text fields. The id of a
    // combo box or a radio group must not be passed.
    return static_cast<wxTextCtrl*>(FindWindow(id))->GetValue();
}

// Needs `address.zip` to be stored already, as digits. The country is written before the length is
// compared, so it stays in the record even when the postcode is refused.
bool CustomerDataDialog::ReadCountry(wxComboBox* combo, int zipField, CustomerAddress& address)
{
    const int selection = combo->GetSelection();
    if (selection == wxNOT_FOUND)
        return Refuse(L"Bitte geben Sie ein Land an.", combo->GetId());
    auto* country = static_cast<const Country*>(combo->GetClientData(unsigned(selection)));
    address.country = TrimText(country->GetName());
    // The length must match exactly, too long being refused like too short. For a country with
    // length 5, "1234" fails with "Die PLZ muss 5-stellig sein."
    if (long(address.zip.length()) != long(country->GetZipLength()))
        return Refuse(wxString::Format(L"Die PLZ muss %d-stellig sein.",
                                       int(country->GetZipLength())),
                      zipField);
    return true;
}

bool CustomerDataDialog::Refuse(const wxString& message, int field)
{
    // wxID_ANY becomes a null window, meaning no field to mark, and is not looked up as an id.
    // Returning the result lets callers refuse and leave in one statement.
    return RefuseField(this, message, field != wxID_ANY ? FindWindow(field) : nullptr);
}

bool CustomerDataDialog::RefuseStarred(int field)
{
    return Refuse(StarredFieldsMessage(field), field);
}

int CustomerDataDialog::RefusedBillingField() const
{
    // Reads what OnNext has just stored. A telephone typed as "+49 30 1234567" arrives here as 11
    // digits and passes the limit of 15. The mobile number may be empty, since only its upper
    // length is checked, while an empty telephone is refused.
    const CustomerAddress& billing = customerData_->billing;
    const CustomerCommunication& communication = customerData_->communication;
    // The star beside "Vorname" promises that a first name is demanded,
    // though the record's own check does without one.
    return FirstRefused({
        {billing.firstname.empty(), kBillingFirstname},
        {billing.lastname.empty(), kBillingLastname},
        {billing.street.empty(), kBillingStreet},
        {billing.houseNo.empty(), kBillingHouseNo},
        {billing.zip.length() < kMinZipLength, kBillingZip},
        {billing.city.empty(), kBillingCity},
        {communication.telephone.empty() || communication.telephone.length() > kMaxPhoneDigits,
         kTelephone},
        {communication.mobile.length() > kMaxPhoneDigits, kMobile},
        {!MatchesEmailAddressPattern(communication.email), kEmail},
    });
}

int CustomerDataDialog::RefusedShippingField() const
{
    const CustomerAddress& shipping = customerData_->shipping;
    // The house number is stored in one place but typed in one of two controls, so the refusal has
    // to point to the visible one. A missing PostNummer is not found here; OnNext checks it
    // beforehand.
    const bool packstation = deliveryChoice_->GetSelection() == kToPackstation;
    return FirstRefused({
        {shipping.firstname.empty(), kShippingFirstname},
        {shipping.lastname.empty(), kShippingLastname},
        {shipping.street.empty(), kShippingStreet},
        {shipping.houseNo.empty(), packstation ? int(kPackstationNo) : int(kShippingHouseNo)},
        {shipping.zip.length() < kMinZipLength, kShippingZip},
        {shipping.city.empty(), kShippingCity},
    });
}

bool CustomerDataDialog::OnNext()
{
    CustomerAddress& billing = customerData_->billing;
    billing.company = TrimText(Text(kBillingCompany));
    // The selection is a button id, so subtracting the first button's id gives the stored value:
    // 6207 - 6205 = 2, "Familie".
    billing.gender = Gender(billingGender_->GetSelection() - kBillingMale);
    billing.title = TrimText(Text(kBillingTitle));
    billing.firstname = TrimText(Text(kBillingFirstname));
    billing.lastname = TrimText(Text(kBillingLastname));
    billing.nameAddition = TrimText(Text(kBillingNameAddition));
    billing.street = TrimText(Text(kBillingStreet));
    billing.houseNo = TrimText(Text(kBillingHouseNo));
    // Only digits are kept, so blanks typed inside a postcode do not count towards the length
    // ReadCountry compares.
    billing.zip = KeepDigits(Text(kBillingZip));
    billing.city = TrimText(Text(kBillingCity));

    // Runs after the postcode is stored and before the starred fields are checked. A missing
    // country or a wrong postcode length is therefore reported ahead of an empty first name, and
    // the telephone, mobile and e-mail are not yet stored in that case.
    if (!ReadCountry(billingCountry_, kBillingZip, billing))
        return false;

    CustomerCommunication& communication = customerData_->communication;
    communication.telephone = KeepDigits(Text(kTelephone));
    communication.mobile = KeepDigits(Text(kMobile));
    communication.email = TrimText(Text(kEmail));
    // The page's checks name the field, but the record's own IsValid must agree as well. If only
    // IsValid refuses, `refused` is wxID_ANY and the message appears without a field.
    if (const int refused = RefusedBillingField();
        refused != wxID_ANY || !billing.IsValid() || !communication.IsValid())
        return RefuseStarred(refused);

    CustomerAddress& shipping = customerData_->shipping;
    const int choice = deliveryChoice_->GetSelection();
    // Delivery to the billing address is stored as a cleared shipping address, so one entered on
    // an earlier pass does not remain. No delivery checks follow.
    if (choice != kToOtherAddress && choice != kToPackstation) {
        shipping.Clear();
        return true;
    }
    shipping.company = TrimText(Text(kShippingCompany));
    shipping.gender = Gender(shippingGender_->GetSelection() - kShippingMale);
    shipping.title = TrimText(Text(kShippingTitle));
    shipping.firstname = TrimText(Text(kShippingFirstname));
    shipping.lastname = TrimText(Text(kShippingLastname));
    shipping.nameAddition = TrimText(Text(kShippingNameAddition));
    if (choice == kToPackstation) {
        // Has to be checked here, because the name addition is optional for an ordinary address
        // and RefusedShippingField does not look at it.
        if (shipping.nameAddition.empty())
            return RefuseStarred(kShippingNameAddition);
        shipping.street = L"Packstation";
        shipping.houseNo = TrimText(Text(kPackstationNo));
        // An empty number fails the pattern too, so it gets this message and not the one about
        // starred fields.
        if (!PackstationNumberPattern().Matches(shipping.houseNo))
            return Refuse(L"Die Packstation-Nummer muss aus Ziffern bestehen.", kPackstationNo);
    } else {
        shipping.street = TrimText(Text(kShippingStreet));
        shipping.houseNo = TrimText(Text(kShippingHouseNo));
    }
    shipping.zip = KeepDigits(Text(kShippingZip));
    shipping.city = TrimText(Text(kShippingCity));

    // For a Packstation the country list is locked but still read, so its selection decides the
    // postcode length there as well.
    if (!ReadCountry(shippingCountry_, kShippingZip, shipping))
        return false;
    if (const int refused = RefusedShippingField(); refused != wxID_ANY || !shipping.IsValid())
        return RefuseStarred(refused);
    return true;
}
