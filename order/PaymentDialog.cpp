/*
 * Runs the payment step of the order wizard: it offers the methods that fit the delivery address,
 * shows the fields the chosen one needs, and writes the answer into the shared customer record.
 * The constructor builds all rows and both detail grids once. OnEnter then shows or hides rows by
 * the record's current address and picks a button, and OnPaymentChoice brings the details in line
 * with it. OnNext reads the controls back by window id and leaves direct debit and card to their
 * own checks. Consecutive radio ids and fixed item positions in the columns tie these steps
 * together.
 */
#include "order/PaymentDialog.h"

#include "shell/Application.h"
#include "shell/ServiceQueries.h"
#include "shell/WizardPageFrame.h"
#include "controls/ControlDecorator.h"
#include "controls/CustomCheckBox.h"
#include "controls/CustomPanel.h"
#include "controls/CustomRadioButton.h"
#include "controls/CustomText.h"
#include "controls/CustomTextCtrl.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "controls/RadioButtonText.h"
#include "foundation/MessageBox.h"
#include "foundation/TextHelpers.h"
#include "order/FieldRefusal.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/PriceModel.h"
#include "shop/UserPrefs.h"
#include "records/Country.h"
#include "records/CustomerData.h"
#include "records/CustomerTextHelpers.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace {

// The rows top to bottom: radio ids 6400 to 6404 in this order.
const PaymentType kRowTypes[] = {kPaymentCashOnDelivery, kPaymentInvoice, kPaymentDirectDebit,
                                 kPaymentCreditCard, kPaymentInAdvance};
// Must match the length of kRowTypes: row k has the id kCashOnDeliveryRow + k, and OnNext turns an
// id back into an index into the table, so 6402 gives entry 2, direct debit.
constexpr int kRowCount = 5;

// The explanation and consent panels wrap their texts to the width of one
// column, whatever the client's texts hold.
constexpr int kColumnWidth = 400;

const wchar_t* const kInvalidBic = L"Bitte geben Sie eine gültige BIC an.";
const wchar_t* const kBadBankData = L"Bitte prüfen Sie, ob alle Felder ausgefüllt wurden bzw. "
                                    L"geben Sie eine gültige Bankverbindung ein.";
const wchar_t* const kBadCard = L"Bitte geben Sie gültige Kreditkartendaten an.";

wxTextCtrl* AddTextRow(GuiStyle* style, wxWindow* parent, wxFlexGridSizer* grid,
                       const wxString& label, int id, const wxString& value,
                       unsigned long maxLength)
{
    grid->Add(new CustomText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* text = new CustomTextCtrl(style, parent, id, value);
    text->SetMaxLength(maxLength);
    grid->Add(text, 0, wxEXPAND);
    return text;
}

wxFlexGridSizer* MakeDetailsGrid()
{
    auto* grid = new wxFlexGridSizer(2, 4, 4);
    grid->AddGrowableCol(1);
    return grid;
}

} // namespace

wxBEGIN_EVENT_TABLE(PaymentDialog, MainDialogPlugin)
    EVT_RADIOBUTTON(wxID_ANY, PaymentDialog::OnPaymentChoice)
wxEND_EVENT_TABLE()

PaymentDialog::PaymentDialog(GuiStyle* style, MainDialog* host, CustomerData* record)
    : MainDialogPlugin(style, host), customerData_(record)
{
    ControlDecorator* frame = style->CreateGroupDecorator(this);
    frame->SetLabel(L"Warenkorb");
    auto* panel = new CustomPanel(style, frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  L"CustomPanel");

    methodColumn_ = new wxBoxSizer(wxVERTICAL);
    methodColumn_->Add(new CustomText(panel, wxID_ANY, L"Bitte wählen Sie Ihre Zahlungsweise:"),
                       0, wxEXPAND);
    for (int k = 0; k < kRowCount; ++k)
        AddPaymentRow(methodColumn_, panel, kCashOnDeliveryRow + k, kRowTypes[k], k == 0);
    methodColumn_->AddSpacer(8);
    auto* info = new InfoPanel(style, panel);
    info->SetMaxSize(wxSize(kColumnWidth, -1));
    info->SetText(ResourceStore::GetString(L"paymentinfo"));
    methodColumn_->Add(info, 1, wxEXPAND);

    detailsColumn_ = new wxBoxSizer(wxVERTICAL);
    detailsColumn_->Add(BuildDirectDebitGrid(style, panel), 1, wxEXPAND);
    detailsColumn_->Add(BuildCardGrid(style, panel), 1, wxEXPAND);
    detailsColumn_->AddSpacer(20);
    // Item 0 is the direct debit grid, item 1 the card grid. One of them has to be hidden from the
    // start, because OnPaymentChoice swaps them only when one of these two methods is chosen.
    detailsColumn_->Hide(size_t(1));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(methodColumn_, 1, wxEXPAND);
    row->AddSpacer(20);
    row->Add(detailsColumn_, 1, wxEXPAND);
    panel->SetSizer(row);
    frame->SetContent(panel);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(frame, 1, wxEXPAND);
    WizardPageFrame::Build(style, this, body, WizardPageFrame::CancelBackForward());

    // The handler doesn't look at its event, so an empty one serves. Both grids must exist by now,
    // because it finds their fields by id to set their enabled state.
    wxCommandEvent initial;
    OnPaymentChoice(initial);
}

wxSizer* PaymentDialog::BuildDirectDebitGrid(GuiStyle* style, wxWindow* parent)
{
    const BankAccount& account = customerData_->bankAccount;
    wxFlexGridSizer* grid = MakeDetailsGrid();
    AddTextRow(style, parent, grid, L"Kontoinhaber", kAccountOwner, account.accountOwner, 100);
    AddTextRow(style, parent, grid, L"Kreditinstitut", kBankName, account.bankName, 100);
    AddTextRow(style, parent, grid, L"IBAN", kIban, account.iban, 34);
    if (!account.iban.empty()) {
        // A returning customer's IBAN was kept without its last four.
        grid->Add(new CustomText(parent, wxID_ANY, wxString()));
        auto* hint = new CustomText(parent, wxID_ANY, L"(bitte ergänzen Sie die letzten 4 Ziffern)");
        hint->SetForegroundColour(style->GetWarningColour());
        grid->Add(hint, 0, wxALIGN_CENTER_VERTICAL);
    }
    grid->Add(new CustomText(parent, wxID_ANY, L"BIC"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new CustomText(parent, wxID_ANY, L"(nur nötig, wenn IBAN nicht mit DE beginnt)"), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(4, 4);
    auto* bic = new CustomTextCtrl(style, parent, kBic, account.bic);
    bic->SetMaxLength(11);
    grid->Add(bic, 0, wxEXPAND);
    grid->Add(8, 8);
    grid->Add(8, 8);

    grid->Add(4, 4);
    // The consent is not taken from the record: a newly built page starts unticked, and
    // CheckDirectDebit asks for the tick.
    auto* consentBox = new CustomCheckBox(parent, kConsent, L"Ja,");
    consent_ = consentBox->GetCheckBox();
    consent_->SetValue(false);
    grid->Add(consentBox, 0, wxEXPAND);

    grid->Add(4, 4);
    wxString agreement = ResourceStore::GetString(L"agree");
    // The store's current model, as it is: the cart's prices point into it.
    if (const PriceModel* model = GetApplication()->GetPriceListStore()->GetModel())
        agreement.Replace(L"${address}", model->GetAddress());
    auto* agreementPanel = new InfoPanel(style, parent);
    agreementPanel->SetMaxSize(wxSize(kColumnWidth, -1));
    agreementPanel->SetText(agreement);
    grid->Add(agreementPanel, 1, wxEXPAND);
    // The last row, with the agreement, takes the spare height. Its number is derived because the
    // hint row is optional: 16 items give row 7, 18 items with the hint give row 8.
    grid->AddGrowableRow(grid->GetItemCount() / 2 - 1);
    return grid;
}

wxSizer* PaymentDialog::BuildCardGrid(GuiStyle* style, wxWindow* parent)
{
    const CreditCard& card = customerData_->creditCard;
    wxFlexGridSizer* grid = MakeDetailsGrid();
    grid->Add(new CustomText(parent, wxID_ANY, L"Institut"), 0, wxALIGN_CENTER_VERTICAL);
    // CheckCard maps the selected position to a card type, so the order of these entries and its
    // cases must change together.
    const wxString kinds[] = {L"VISA", L"American Express", L"Eurocard", L"Diners Club"};
    cardKind_ = new wxComboBox(parent, kCardKind, wxString(), wxDefaultPosition, wxDefaultSize, 4,
                               kinds, wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator,
                               L"comboBox");
    grid->Add(cardKind_);
    AddTextRow(style, parent, grid, L"Karteninhaber", kCardOwner, card.cardOwner, 100);
    AddTextRow(style, parent, grid, L"Kartennummer", kCardNo, card.cardNo, 16);
    AddTextRow(style, parent, grid, L"Prüfnummer", kCheckNo, card.cvv2, 3);
    // An invalid date can't be formatted, so the field stays empty then; a valid one appears as
    // 2030-05-31, which is just the 10 characters allowed.
    AddTextRow(style, parent, grid, L"Gültig bis", kValidTo,
               card.validTo.IsValid() ? card.validTo.Format(L"%Y-%m-%d") : wxString(), 10);
    return grid;
}

// Appends exactly three items: spacer, button and explanation. ShowPaymentRow computes its
// positions from that number. The type's name is both the button's text and the end of the
// explanation's resource key.
void PaymentDialog::AddPaymentRow(wxSizer* column, wxWindow* parent, int radioId,
                                  int paymentType, bool firstOfGroup)
{
    const wxString name = PaymentTypeName(paymentType);
    auto* radio = new CustomRadioButton(parent, radioId, name, firstOfGroup);
    radio->GetText()->SetFont(radio->GetText()->GetFont().Bold());

    auto* explanation = new wxBoxSizer(wxHORIZONTAL);
    explanation->AddSpacer(20);
    explanation->Add(
        new CustomText(parent, wxID_ANY,
                       ResourceStore::GetString(wxString::Format(L"paymentinfo-%s", name))),
        1, wxEXPAND);

    column->AddSpacer(8);
    column->Add(radio, 0, wxEXPAND);
    column->Add(explanation, 0, wxEXPAND);
}

void PaymentDialog::ShowPaymentRow(int radioId, bool shown)
{
    // The enabled state doubles as the mark of an offered row, which ChosenRow and FirstOfferedRow
    // test.
    Radio(radioId)->Enable(shown);
    // Item 0 is the heading and each row takes three items, so direct debit, 6402, starts at 3 * 2
    // + 1 = 7 and covers items 7 to 9.
    const size_t first = size_t(3 * (radioId - kCashOnDeliveryRow) + 1);
    for (size_t item = first; item < first + 3; ++item)
        methodColumn_->Show(item, shown);
}

wxRadioButton* PaymentDialog::Radio(int radioId) const
{
    return static_cast<wxRadioButton*>(FindWindow(radioId));
}

int PaymentDialog::ChosenRow() const
{
    for (int k = 0; k < kRowCount; ++k) {
        wxRadioButton* radio = Radio(kCashOnDeliveryRow + k);
        if (radio->GetValue() && radio->IsEnabled())
            return kCashOnDeliveryRow + k;
    }
    return 0;
}

int PaymentDialog::FirstOfferedRow() const
{
    for (int k = 0; k < kRowCount; ++k) {
        if (Radio(kCashOnDeliveryRow + k)->IsEnabled())
            return kCashOnDeliveryRow + k;
    }
    return wxID_ANY;
}

// Works the rows out again on each entry, since the address in the record may have changed in
// between. A country that isn't found offers no method, and OnNext then refuses for want of a
// choice.
void PaymentDialog::OnEnter()
{
    const CustomerAddress& delivery =
        customerData_->shipping.IsEmpty() ? customerData_->billing : customerData_->shipping;
    const Country* country = GetApplication()->GetUserPrefs()->FindCountry(delivery.country);

    int stored = 0;
    int topmost = 0;
    for (int k = 0; k < kRowCount; ++k) {
        const PaymentType type = kRowTypes[k];
        bool offered = country && country->HasPaymentMethod(type);
        // Cash on delivery needs the goods to go to the billing address, so a separate shipping
        // address rules it out.
        if (type == kPaymentCashOnDelivery)
            offered = offered && customerData_->shipping.IsEmpty();
        ShowPaymentRow(kCashOnDeliveryRow + k, offered);
        if (offered && topmost == 0)
            topmost = kCashOnDeliveryRow + k;
        if (offered && type == customerData_->paymentType)
            stored = kCashOnDeliveryRow + k;
    }
    // The stored type wins while it is still offered. If cash on delivery was stored and a
    // shipping address has been entered since, row 6400 is hidden and the topmost offered row, say
    // invoice at 6401, is selected.
    const int select = stored != 0 ? stored : topmost;
    if (select != 0)
        Radio(select)->SetValue(true);
    methodColumn_->Layout();
    // SetValue sends no event, so the details are brought up to date by a direct call.
    wxCommandEvent event;
    OnPaymentChoice(event);
}

void PaymentDialog::OnPaymentChoice(wxCommandEvent& /*event*/)
{
    const int chosen = ChosenRow();
    const bool directDebit = chosen == kDirectDebitRow;
    const bool card = chosen == kCreditCardRow;
    // For a method without details neither grid is swapped in: the one shown last stays visible,
    // with its fields disabled below.
    if (directDebit) {
        detailsColumn_->Show(size_t(0), true);
        detailsColumn_->Show(size_t(1), false);
    }
    for (int id : {kConsent, kAccountOwner, kIban, kBic, kBankName})
        FindWindow(id)->Enable(directDebit);
    if (card) {
        detailsColumn_->Show(size_t(0), false);
        detailsColumn_->Show(size_t(1), true);
    }
    for (int id : {kCardKind, kCardOwner, kCardNo, kCheckNo, kValidTo})
        FindWindow(id)->Enable(card);
    detailsColumn_->Layout();
}

wxString PaymentDialog::Text(int id) const
{
    return static_cast<wxTextCtrl*>(FindWindow(id))->GetValue();
}

bool PaymentDialog::Refuse(const wxString& message, int field)
{
    return RefuseField(this, message, field != wxID_ANY ? FindWindow(field) : nullptr);
}

bool PaymentDialog::OnNext()
{
    const int chosen = ChosenRow();
    if (chosen == 0)
        return Refuse(L"Bitte wählen Sie eine Zahlungsweise.", FirstOfferedRow());
    // Stored ahead of the checks, so after a refusal the record already holds the new type and
    // whatever the check had stored by then. The next OnNext overwrites the type.
    customerData_->paymentType = kRowTypes[chosen - kCashOnDeliveryRow];
    if (chosen == kDirectDebitRow) {
        if (!CheckDirectDebit())
            return false;
    } else {
        // Details of a method not chosen don't stay in the record. The controls keep their text,
        // so a later switch back to direct debit reads them again.
        customerData_->bankAccount.Clear();
    }
    if (chosen == kCreditCardRow)
        return CheckCard();
    customerData_->creditCard.Clear();
    return true;
}

// Consent and IBAN are checked before anything is stored, then the required names on the stored
// account, and the BIC last, since that may need the service.
bool PaymentDialog::CheckDirectDebit()
{
    if (!consent_->GetValue())
        return Refuse(L"Bitte geben Sie uns Ihr Einverständnis zur Abbuchung des Betrages.",
                      kConsent);
    // Upper case comes first, so that an entry starting with "de" also counts as German in the
    // test for DE below.
    const wxString iban = ToUpper(Text(kIban));
    if (!IsValidIBAN(iban))
        return Refuse(L"Bitte überprüfen Sie die IBAN.", kIban);

    BankAccount& account = customerData_->bankAccount;
    account.accountOwner = TrimText(Text(kAccountOwner));
    account.iban = KeepAlphanumeric(iban);
    account.bic = Text(kBic).Strip(wxString::both);
    account.bankName = TrimText(Text(kBankName));
    if (!account.IsValid()) {
        // With a valid IBAN only the owner or the bank's name can be missing.
        if (account.accountOwner.empty())
            return Refuse(NameRefusedField(kBadBankData, L"Kontoinhaber"), kAccountOwner);
        return Refuse(NameRefusedField(kBadBankData, L"Kreditinstitut"), kBankName);
    }

    // For an IBAN from elsewhere the BIC is required but only checked for being there. A German
    // IBAN does without one; only a BIC entered with it is looked up.
    if (!account.iban.StartsWith(L"DE"))
        return account.bic.empty() ? Refuse(kInvalidBic, kBic) : true;
    if (account.bic.empty())
        return true;
    // 0 accepts the BIC and 1 rejects it. Any other answer leaves the decision to the user, and
    // anything but Yes returns false without a further message.
    switch (CheckBIC(account.bic)) {
    case 0:
        return true;
    case 1:
        return Refuse(kInvalidBic, kBic);
    default:
        return ShowMessageBox(L"Wir konnten Ihre Bankverbindung nicht prüfen.\r\n"
                              L"Möchten Sie dennoch fortfahren?",
                              wxString(), wxYES_NO | wxICON_EXCLAMATION, this) == wxYES;
    }
}

bool PaymentDialog::CheckCard()
{
    CreditCard& card = customerData_->creditCard;
    switch (cardKind_->GetSelection()) {
    case 1: card.cardType = kCardAmex; break;
    case 2: card.cardType = kCardEurocard; break;
    case 3: card.cardType = kCardDiners; break;
    default: card.cardType = kCardVisa; break;
    }
    card.cardNo = KeepDigits(Text(kCardNo));
    card.cardOwner = TrimText(Text(kCardOwner));
    card.cvv2 = Text(kCheckNo);

    wxDateTime validTo;
    wxString::const_iterator end;
    const wxString date = Text(kValidTo);
    // An unreadable date returns here, before the record's old date is replaced; card type,
    // number, owner and check number are already stored then.
    if (!validTo.ParseDate(date, &end))
        return Refuse(L"Bitte geben Sie ein gültiges Ablaufdatum an.", kValidTo);
    card.validTo = validTo;
    switch (card.FindRefusedPart()) {
    case CreditCard::kNoRefusedPart:
        return true;
    case CreditCard::kOwnerPart:
        return Refuse(NameRefusedField(kBadCard, L"Karteninhaber"), kCardOwner);
    case CreditCard::kNumberPart:
        return Refuse(NameRefusedField(kBadCard, L"Kartennummer"), kCardNo);
    case CreditCard::kCheckNumberPart:
        return Refuse(NameRefusedField(kBadCard, L"Prüfnummer"), kCheckNo);
    case CreditCard::kValidToPart:
        break;
    }
    return Refuse(NameRefusedField(kBadCard, L"Gültig bis"), kValidTo);
}
