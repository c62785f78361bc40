// The whole record of one customer: the client and installation it belongs
// to, both addresses, the communication data, the bank account, the credit
// card, the campaign code and the chosen payment type. The preferences, every
// book and the order pages each hold one; the order copies from it.
//
// Stored as one "CustomerData" element (WriteXML here, CustomerDataParser
// reads it back) inside the preferences file and every book file. The card
// number, the check number, the consent flag and customerNumber are not part
// of that element and come back empty or false.
//
// Copying copies every field; each address keeps its own type.
#pragma once

#include "records/BankAccount.h"
#include "records/CampaignData.h"
#include "records/CreditCard.h"
#include "records/CustomerAddress.h"
#include "records/CustomerCommunication.h"
#include "records/CustomerInfo.h"
#include "records/CustomerTypes.h"

#include <wx/string.h>

#include <cstdint>

class CustomerData : public CustomerInfo {
public:
    // An empty record: mandant 0, no identifiers, billing and shipping
    // address empty, card type VISA with an unset date, payment "Nachnahme".
    CustomerData();
    CustomerData(const CustomerData& other) = default;
    CustomerData& operator=(const CustomerData& other) = default;
    ~CustomerData() override = default;

    void SetClientId(const wxString& id) { clientId = id; }
    void SetOrigin(const wxString& text) { origin = text; }
    void SetCustomerNumber(const wxString& number) { customerNumber = number; }

    // Gives the record a new random client id (36 characters, in the form of
    // a version-4 UUID whose last 12 hex digits are the local time in
    // milliseconds) when it has none; an existing id stays. The preferences
    // call it after every load.
    void EnsureClientId();
    // The same with the local time in milliseconds since 1970 given.
    void EnsureClientId(int64_t localTimeMillis);

    // The "CustomerData" element: attributes xmlns, mandant, client, origin
    // (always all four), then Address (billing), Address (shipping),
    // Communication, Payment, BankAccount, CreditCard, Marketing.
    bool WriteXML(XMLWriter& writer) const override;
    // Billing valid, shipping empty or valid, communication valid, and the
    // bank account (direct debit) or the card (card payment) valid when the
    // payment type needs it. Identifiers and campaign code are not checked.
    bool IsValid() const override;
    // Empties both addresses, the communication and the campaign code. Bank
    // account, card, payment type and identifiers stay.
    void Clear() override;
    // Billing, communication and campaign code are empty; shipping, bank
    // account and card do not count.
    bool IsEmpty() const override;

    int32_t mandant = 0;     // id of the client (Mandant) the record belongs to
    wxString origin;         // origin code of the installation
    wxString clientId;       // this installation's customer id, see EnsureClientId
    wxString customerNumber; // goes into the order document only
    CustomerAddress billing{kAddressBilling};
    CustomerAddress shipping{kAddressShipping}; // empty: deliver to billing
    CustomerCommunication communication;
    BankAccount bankAccount;
    CreditCard creditCard;
    CampaignData marketing;
    PaymentType paymentType = kPaymentCashOnDelivery;
};
