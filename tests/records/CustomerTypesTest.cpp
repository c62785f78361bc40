/*
 * Pins the texts that stand for payment types, card types, genders and address types. One test
 * passes each list of names with its naming and parsing functions to ExpectRoundTrip; the other
 * feeds near misses to the parsers and checks both the return value and the output variable.
 */
#include "records/CustomerTypes.h"
#include "tests/support/KeywordChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomerTypesTest, NamesAndParsingAgree)
{
    ExpectRoundTrip<PaymentType>(
        {L"Nachnahme", L"Bankeinzug", L"Rechnung", L"Kreditkarte", L"Vorauskasse", L"Giropay"},
        PaymentTypeName, ParsePaymentType);
    ExpectRoundTrip<CardType>({L"VISA", L"Amex", L"Eurocard", L"Diners"}, CardTypeName,
                              ParseCardType);
    ExpectRoundTrip<Gender>({L"Herr", L"Frau", L"Familie"}, GenderName, ParseGender);
    ExpectRoundTrip<AddressType>({L"billing", L"shipping"}, AddressTypeName, ParseAddressType);
    // A value without a name gives the empty text: the lists above hold six payment names and four
    // card names.
    EXPECT_EQ(L"", PaymentTypeName(6));
    EXPECT_EQ(L"", CardTypeName(4));
}

// A failed parse leaves the caller's preset value: that is the default.
TEST(CustomerTypesTest, ParsingIsExactAndLeavesTheOutputAlone)
{
    const wchar_t* const paymentTexts[] = {L"nachnahme", L"NACHNAHME", L"Nachnahme ", L" Giropay",
                                           L"", L"0", L"GiroPay"};
    for (const wchar_t* text : paymentTexts) {
        // Preset afresh for each text, so that a write by a failing parse shows in the comparison
        // below.
        PaymentType value = kPaymentInAdvance;
        EXPECT_FALSE(ParsePaymentType(text, &value)) << wxString(text);
        EXPECT_EQ(kPaymentInAdvance, value);
        // On a failed parse the output pointer may be null.
        EXPECT_FALSE(ParsePaymentType(text, nullptr));
    }
    CardType card = kCardDiners;
    EXPECT_FALSE(ParseCardType(L"Visa", &card));
    EXPECT_FALSE(ParseCardType(L"Mastercard", nullptr));
    EXPECT_EQ(kCardDiners, card);
    Gender gender = kGenderFemale;
    EXPECT_FALSE(ParseGender(L"herr", &gender));
    EXPECT_FALSE(ParseGender(L"Herr ", nullptr));
    EXPECT_EQ(kGenderFemale, gender);
    AddressType type = kAddressShipping;
    EXPECT_FALSE(ParseAddressType(L"Billing", &type));
    EXPECT_EQ(kAddressShipping, type);
}

} // namespace
