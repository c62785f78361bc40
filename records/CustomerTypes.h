// The four enumerations of the customer data with their fixed texts, which
// the customer-data XML, the client configuration, the price list and the
// order document all use. The texts are compared exactly (case-sensitive,
// whole text).
//
// Name functions give the empty text for a value outside the table. Parse
// functions return true and store the value (when `value` is not null) for
// one of the table's texts; for anything else they return false and leave
// `*value` untouched, so a value preset by the caller is the default.
#pragma once

#include <wx/string.h>

#include <cstdint>

// How the customer pays; the payment vocabulary of the whole system.
enum PaymentType : int32_t {
    kPaymentCashOnDelivery = 0, // "Nachnahme"
    kPaymentDirectDebit = 1,    // "Bankeinzug"
    kPaymentInvoice = 2,        // "Rechnung"
    kPaymentCreditCard = 3,     // "Kreditkarte"
    kPaymentInAdvance = 4,      // "Vorauskasse"
    kPaymentGiropay = 5,        // "Giropay"
};
inline constexpr int32_t kPaymentTypeCount = 6;

enum CardType : int32_t {
    kCardVisa = 0,     // "VISA"
    kCardAmex = 1,     // "Amex"
    kCardEurocard = 2, // "Eurocard"
    kCardDiners = 3,   // "Diners"
};
inline constexpr int32_t kCardTypeCount = 4;

// The form of address.
enum Gender : int32_t {
    kGenderMale = 0,   // "Herr"
    kGenderFemale = 1, // "Frau"
    kGenderFamily = 2, // "Familie"
};
inline constexpr int32_t kGenderCount = 3;

enum AddressType : int32_t {
    kAddressBilling = 0,  // "billing"
    kAddressShipping = 1, // "shipping"
};
inline constexpr int32_t kAddressTypeCount = 2;

wxString PaymentTypeName(int32_t value);
wxString CardTypeName(int32_t value);
wxString GenderName(int32_t value);
wxString AddressTypeName(int32_t value);

bool ParsePaymentType(const wxString& text, PaymentType* value);
bool ParseCardType(const wxString& text, CardType* value);
bool ParseGender(const wxString& text, Gender* value);
bool ParseAddressType(const wxString& text, AddressType* value);
