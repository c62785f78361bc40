/*
 * Checks a country record's defaults, its list of payment types and how one record is merged into
 * another. The list behaves as an ordered set: types stay in the order they were first added, and
 * a repeat changes nothing.
 */
#include "records/Country.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CountryTest, NewCountry)
{
    const Country country(L"DE", 5);
    EXPECT_EQ(L"DE", country.GetName());
    // Until a display name is set, the name stands in for it.
    EXPECT_EQ(L"DE", country.GetDisplayName());
    EXPECT_EQ(5, country.GetZipLength());
    EXPECT_TRUE(country.GetPaymentTypes().empty());
    for (int32_t type = 0; type < kPaymentTypeCount; ++type)
        EXPECT_FALSE(country.HasPaymentMethod(static_cast<PaymentType>(type)));
}

TEST(CountryTest, AddPaymentMethodAddsNoDuplicate)
{
    Country country(L"DE", 5);
    country.AddPaymentMethod(kPaymentInvoice);
    country.AddPaymentMethod(kPaymentCashOnDelivery);
    country.AddPaymentMethod(kPaymentInvoice);
    EXPECT_EQ((std::vector<PaymentType>{kPaymentInvoice, kPaymentCashOnDelivery}),
              country.GetPaymentTypes());
    EXPECT_TRUE(country.HasPaymentMethod(kPaymentInvoice));
    EXPECT_FALSE(country.HasPaymentMethod(kPaymentGiropay));
}

// Assign takes over the display name and the zip length but leaves the name alone. Payment types
// are joined: direct debit is already present and is skipped, while cash on delivery goes to the
// end.
TEST(CountryTest, AssignMergesPaymentTypesAndKeepsTheName)
{
    Country fromPrices(L"AT", 4);
    fromPrices.SetDisplayName(wxString::FromUTF8("Österreich"));
    fromPrices.AddPaymentMethod(kPaymentCashOnDelivery);
    fromPrices.AddPaymentMethod(kPaymentDirectDebit);

    Country merged(L"AT-old", 5);
    merged.SetDisplayName(L"Austria");
    merged.AddPaymentMethod(kPaymentDirectDebit);
    merged.AddPaymentMethod(kPaymentCreditCard);

    merged.Assign(fromPrices);
    EXPECT_EQ(L"AT-old", merged.GetName());
    EXPECT_EQ(wxString::FromUTF8("Österreich"), merged.GetDisplayName());
    EXPECT_EQ(4, merged.GetZipLength());
    EXPECT_EQ((std::vector<PaymentType>{kPaymentDirectDebit, kPaymentCreditCard,
                                        kPaymentCashOnDelivery}),
              merged.GetPaymentTypes());

    // Unlike Assign, copy construction carries the name over as well.
    const Country copy(merged);
    EXPECT_EQ(L"AT-old", copy.GetName());
    EXPECT_EQ(merged.GetDisplayName(), copy.GetDisplayName());
    EXPECT_EQ(merged.GetPaymentTypes(), copy.GetPaymentTypes());
}

} // namespace
