// The order wizard's payment page: the payment methods the delivery country
// allows, each with its explanation from the client configuration, and the
// details of the two methods that need them: direct debit (owner, bank,
// IBAN, BIC and the consent to the debit) and credit card. "Weiter >"
// stores the chosen type and its details into the order run's working copy
// of the customer record and checks them; a German IBAN's BIC is asked of
// the lab's BIC service.
//
// A method counts as chosen only while its row is shown, so a button left
// selected in a hidden row never passes.
#pragma once

#include "shell/MainDialogPlugin.h"

class CustomerData;
class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxSizer;

class PaymentDialog : public MainDialogPlugin {
public:
    // Window ids of the page's controls; the wizard buttons carry the
    // toolkit's wxID_CANCEL, wxID_BACKWARD and wxID_FORWARD. A method row's
    // radio button has its row's id.
    enum ControlId {
        kConsent = 6399,
        kCashOnDeliveryRow = 6400,
        kInvoiceRow = 6401,
        kDirectDebitRow = 6402,
        kCreditCardRow = 6403,
        kInAdvanceRow = 6404,
        kAccountOwner = 6405,
        kIban = 6406,
        kBic = 6407,
        kBankName = 6408,
        kCardKind = 6409,
        kCardOwner = 6410,
        kCardNo = 6411,
        kCheckNo = 6412,
        kValidTo = 6413,
    };

    // Builds the page on the host's content panel from `record`, which must
    // outlive the page. The consent text names the address of the price
    // list the store holds now; the page never refreshes prices.
    PaymentDialog(GuiStyle* style, MainDialog* host, CustomerData* record);

    // Offers the delivery country's methods and selects the stored one (or
    // the topmost offered).
    void OnEnter() override;
    bool OnNext() override;

    // Shows and enables the details of the chosen method.
    void OnPaymentChoice(wxCommandEvent& event);

    void AddPaymentRow(wxSizer* column, wxWindow* parent, int radioId, int paymentType,
                       bool firstOfGroup);
    // Shows or hides the row of `radioId` and enables or disables its button.
    void ShowPaymentRow(int radioId, bool shown);

private:
    wxSizer* BuildDirectDebitGrid(GuiStyle* style, wxWindow* parent);
    wxSizer* BuildCardGrid(GuiStyle* style, wxWindow* parent);
    wxRadioButton* Radio(int radioId) const;
    // The radio id of the selected button of a shown row, or 0.
    int ChosenRow() const;
    // The radio id of the topmost shown row; wxID_ANY when none is shown.
    int FirstOfferedRow() const;
    bool CheckDirectDebit();
    bool CheckCard();
    // Shows the message of a failed check; the field `field` (a window id
    // of the page, wxID_ANY for none) then gets the focus. Answers false.
    bool Refuse(const wxString& message, int field);
    wxString Text(int id) const;

    CustomerData* customerData_;
    wxBoxSizer* methodColumn_ = nullptr;
    wxBoxSizer* detailsColumn_ = nullptr;
    wxCheckBox* consent_ = nullptr;
    wxComboBox* cardKind_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
