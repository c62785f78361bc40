/*
 * Translates the customer enums to their text names and back. One table per enum serves both
 * directions: NameOf indexes it by value, and Parse searches it for the text and returns the
 * position as the enum value.
 */
#include "shop/records/CustomerTypes.h"

#include <iterator>

namespace {

// The order is the mapping: a name's index is its enum value, so moving an entry changes what
// numbers and texts mean.
const wchar_t* const kPaymentTypeNames[] = {
    L"Nachnahme", L"Bankeinzug", L"Rechnung", L"Kreditkarte", L"Vorauskasse", L"Giropay",
};
const wchar_t* const kCardTypeNames[] = {L"VISA", L"Amex", L"Eurocard", L"Diners"};
const wchar_t* const kGenderNames[] = {L"Herr", L"Frau", L"Familie"};
const wchar_t* const kAddressTypeNames[] = {L"billing", L"shipping"};

// Stops the build when an enum and its table differ in length; a changed order goes unnoticed.
static_assert(std::size(kPaymentTypeNames) == kPaymentTypeCount);
static_assert(std::size(kCardTypeNames) == kCardTypeCount);
static_assert(std::size(kGenderNames) == kGenderCount);
static_assert(std::size(kAddressTypeNames) == kAddressTypeCount);

template <size_t N>
wxString NameOf(const wchar_t* const (&names)[N], int32_t value)
{
    // The sign is tested before the cast to size_t. CardTypeName(1) gives "Amex"; -1 and 4 give an
    // empty string.
    if (value < 0 || static_cast<size_t>(value) >= N)
        return wxString();
    return names[value];
}

template <typename Enum, size_t N>
bool Parse(const wchar_t* const (&names)[N], const wxString& text, Enum* value)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            // A null value only asks whether the text is known. Without a match *value stays
            // untouched.
            if (value != nullptr)
                *value = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

} // namespace

wxString PaymentTypeName(int32_t value)
{
    return NameOf(kPaymentTypeNames, value);
}

wxString CardTypeName(int32_t value)
{
    return NameOf(kCardTypeNames, value);
}

wxString GenderName(int32_t value)
{
    return NameOf(kGenderNames, value);
}

wxString AddressTypeName(int32_t value)
{
    return NameOf(kAddressTypeNames, value);
}

bool ParsePaymentType(const wxString& text, PaymentType* value)
{
    return Parse(kPaymentTypeNames, text, value);
}

bool ParseCardType(const wxString& text, CardType* value)
{
    return Parse(kCardTypeNames, text, value);
}

bool ParseGender(const wxString& text, Gender* value)
{
    return Parse(kGenderNames, text, value);
}

bool ParseAddressType(const wxString& text, AddressType* value)
{
    return Parse(kAddressTypeNames, text, value);
}
