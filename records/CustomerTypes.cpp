/*
 * Converts the customer enumerations to their fixed texts and back by handing one table per
 * enumeration to the shared keyword helpers.
 */
#include "records/CustomerTypes.h"

#include "foundation/KeywordTable.h"

#include <iterator>

namespace {

// The position of a text is its enumerator's value, so the order must follow the header: index 3
// is "Kreditkarte", which is kPaymentCreditCard.
const wchar_t* const kPaymentTypeNames[] = {
    L"Nachnahme", L"Bankeinzug", L"Rechnung", L"Kreditkarte", L"Vorauskasse", L"Giropay",
};
const wchar_t* const kCardTypeNames[] = {L"VISA", L"Amex", L"Eurocard", L"Diners"};
const wchar_t* const kGenderNames[] = {L"Herr", L"Frau", L"Familie"};
const wchar_t* const kAddressTypeNames[] = {L"billing", L"shipping"};

// A text added without raising its count, or the reverse, stops the build here. Two swapped texts
// would still compile, so check the order by hand.
static_assert(std::size(kPaymentTypeNames) == kPaymentTypeCount);
static_assert(std::size(kCardTypeNames) == kCardTypeCount);
static_assert(std::size(kGenderNames) == kGenderCount);
static_assert(std::size(kAddressTypeNames) == kAddressTypeCount);

} // namespace

wxString PaymentTypeName(int32_t value)
{
    return KeywordName(kPaymentTypeNames, value);
}

wxString CardTypeName(int32_t value)
{
    return KeywordName(kCardTypeNames, value);
}

wxString GenderName(int32_t value)
{
    return KeywordName(kGenderNames, value);
}

wxString AddressTypeName(int32_t value)
{
    return KeywordName(kAddressTypeNames, value);
}

bool ParsePaymentType(const wxString& text, PaymentType* value)
{
    return ParseKeyword(kPaymentTypeNames, text, value);
}

bool ParseCardType(const wxString& text, CardType* value)
{
    return ParseKeyword(kCardTypeNames, text, value);
}

bool ParseGender(const wxString& text, Gender* value)
{
    return ParseKeyword(kGenderNames, text, value);
}

bool ParseAddressType(const wxString& text, AddressType* value)
{
    return ParseKeyword(kAddressTypeNames, text, value);
}
