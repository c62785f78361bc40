// The order wizard's customer data page: the billing address with telephone,
// mobile and e-mail on the left; on the right where the order goes (to the
// billing address, to another address, or to a Packstation) and the delivery
// address. "Weiter >" copies the fields into the order run's working copy
// of the customer record in a fixed order and checks them; the first failed
// check tells the user and keeps the page, with the fields read so far
// already stored.
//
// A Packstation delivery is stored as an ordinary shipping address: street
// "Packstation", house number the Packstation's number, name addition the
// customer's PostNummer.
#pragma once

#include "shell/MainDialogPlugin.h"

class CustomerAddress;
class CustomerData;
class CustomRadioGroup;
class CustomText;
class wxComboBox;
class wxFlexGridSizer;
class wxTextCtrl;

class CustomerDataDialog : public MainDialogPlugin {
public:
    // Window ids of the page's controls; the wizard buttons carry the
    // toolkit's wxID_CANCEL, wxID_BACKWARD and wxID_FORWARD.
    enum ControlId {
        kDeliveryChoice = 6199,
        kToBilling = 6200,
        kToOtherAddress = 6201,
        kToPackstation = 6202,
        kBillingCompany = 6203,
        kBillingGender = 6204,
        kBillingMale = 6205,   // "Herr"
        kBillingFemale = 6206, // "Frau"
        kBillingFamily = 6207, // "Familie"
        kBillingTitle = 6208,
        kBillingFirstname = 6209,
        kBillingLastname = 6210,
        kBillingNameAddition = 6211,
        kBillingStreet = 6212,
        kBillingHouseNo = 6213,
        kBillingZip = 6214,
        kBillingCity = 6215,
        kBillingCountry = 6216,
        kTelephone = 6217,
        kMobile = 6218,
        kEmail = 6219,
        kShippingCompany = 6220,
        kShippingGender = 6221,
        kShippingMale = 6222,   // "Herr"
        kShippingFemale = 6223, // "Frau"
        kShippingFamily = 6224, // "Familie"
        kShippingTitle = 6225,
        kShippingFirstname = 6226,
        kShippingLastname = 6227,
        kShippingNameAddition = 6228,
        kShippingStreet = 6229,
        kShippingHouseNo = 6230,
        kPackstationNo = 6231,
        kShippingZip = 6232,
        kShippingCity = 6233,
        kShippingCountry = 6234,
        kNameAdditionLabel = 6235,
    };

    // Builds the page on the host's content panel and fills it from
    // `record`, which must outlive the page. The country lists come from the
    // preferences' country table.
    CustomerDataDialog(GuiStyle* style, MainDialog* host, CustomerData* record);

    bool OnNext() override;

    // Enables, shows and relabels the delivery fields for the delivery
    // choice; also runs on a change of either salutation.
    void OnDeliveryChoice(wxCommandEvent& event);

private:
    wxWindow* BuildBillingFrame(GuiStyle* style);
    wxWindow* BuildDeliveryFrame(GuiStyle* style);
    void UpdateDeliveryFields();
    // Shows the message box of a failed check, then puts the focus into the
    // field the check refused (`field`, a window id of the page; wxID_ANY
    // for none) with its text selected, so the customer sees which one to
    // mend. Answers false.
    bool Refuse(const wxString& message, int field);
    // Refuse with the message about the starred fields, naming `field`.
    bool RefuseStarred(int field);
    wxString Text(int id) const;
    // Stores the selected country's name into `address` and checks the
    // address's postcode length against it; `zipField` is the postcode's
    // field, marked when its length is wrong.
    bool ReadCountry(wxComboBox* combo, int zipField, CustomerAddress& address);
    // The first field of the billing side, in the page's order, whose stored
    // value the record's checks or the page's own (a first name) refuse;
    // wxID_ANY when there is none.
    int RefusedBillingField() const;
    // The same for the delivery side.
    int RefusedShippingField() const;

    CustomerData* customerData_;
    wxFlexGridSizer* deliveryGrid_ = nullptr;
    CustomRadioGroup* deliveryChoice_ = nullptr;
    CustomRadioGroup* billingGender_ = nullptr;
    CustomRadioGroup* shippingGender_ = nullptr;
    wxComboBox* billingCountry_ = nullptr;
    wxComboBox* shippingCountry_ = nullptr;
    CustomText* nameAdditionLabel_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
