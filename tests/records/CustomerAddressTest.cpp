/*
 * Pins down when a customer address counts as complete, when it counts as empty, and what a copy
 * carries over. The validation cases start from one complete billing address and change it, so a
 * failure points at the changed field. The last two tests also follow the address type: clearing
 * and assigning leave it alone, while copy construction takes it from the source.
 */
#include "records/CustomerAddress.h"

#include <gtest/gtest.h>

namespace {

// Sets the six texts that the table below takes away or shortens one at a time. A field newly
// required by the rule has to be filled here too, or the "complete" case fails.
CustomerAddress ValidAddress()
{
    CustomerAddress address(kAddressBilling);
    address.lastname = L"Muster";
    address.street = L"Hauptstr.";
    address.houseNo = L"5";
    address.zip = L"12345";
    address.city = L"Berlin";
    address.country = L"DE";
    return address;
}

TEST(CustomerAddressTest, ValidationRule)
{
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so a case can act
        // only on the address handed to it.
        void (*change)(CustomerAddress&);
        bool valid;
    };
    const Case cases[] = {
        {"complete", [](CustomerAddress&) {}, true},
        {"postcode of 4 characters", [](CustomerAddress& a) { a.zip = L"1010"; }, true},
        // the country's own postcode length is the address page's check
        {"postcode of 3 characters", [](CustomerAddress& a) { a.zip = L"101"; }, false},
        {"no last name", [](CustomerAddress& a) { a.lastname.clear(); }, false},
        {"no street", [](CustomerAddress& a) { a.street.clear(); }, false},
        {"no house number", [](CustomerAddress& a) { a.houseNo.clear(); }, false},
        {"no city", [](CustomerAddress& a) { a.city.clear(); }, false},
        {"no country", [](CustomerAddress& a) { a.country.clear(); }, false},
        {"company, title, first name and addition are optional",
         [](CustomerAddress& a) {
             a.company.clear();
             a.title.clear();
             a.firstname.clear();
             a.nameAddition.clear();
             a.gender = kGenderFamily;
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh address for each case keeps one change from reaching the next.
        CustomerAddress address = ValidAddress();
        c.change(address);
        EXPECT_EQ(c.valid, address.IsValid()) << c.what;
    }
}

TEST(CustomerAddressTest, EmptinessIgnoresGenderAndType)
{
    for (Gender gender : {kGenderMale, kGenderFemale, kGenderFamily}) {
        CustomerAddress address(kAddressShipping);
        address.gender = gender;
        EXPECT_TRUE(address.IsEmpty());
    }
    CustomerAddress companyOnly(kAddressBilling);
    companyOnly.company = L"Foto AG";
    EXPECT_FALSE(companyOnly.IsEmpty());

    CustomerAddress address = ValidAddress();
    address.company = L"Foto AG";
    address.title = L"Prof.";
    address.firstname = L"Erika";
    address.nameAddition = L"II";
    address.gender = kGenderFemale;
    // Gender was set to a value other than that of a fresh address, so a Clear that reset it would
    // show below.
    address.Clear();
    EXPECT_TRUE(address.IsEmpty());
    EXPECT_EQ(kGenderFemale, address.gender);
    EXPECT_EQ(kAddressBilling, address.GetType());
}

TEST(CustomerAddressTest, CopyingKeepsTheTargetsType)
{
    CustomerAddress billing = ValidAddress();
    billing.gender = kGenderFemale;
    billing.company = L"Foto AG";

    CustomerAddress shipping(kAddressShipping);
    shipping.Assign(billing);
    EXPECT_EQ(kAddressShipping, shipping.GetType());
    EXPECT_EQ(kGenderFemale, shipping.gender);
    EXPECT_EQ(L"Foto AG", shipping.company);
    EXPECT_EQ(L"Berlin", shipping.city);

    CustomerAddress other(kAddressShipping);
    // The assignment operator follows the same rule as Assign: the texts are taken over, the
    // target stays a shipping address.
    other = billing;
    EXPECT_EQ(kAddressShipping, other.GetType());
    EXPECT_EQ(L"12345", other.zip);

    const CustomerAddress copy(billing); // a new address takes the type too
    EXPECT_EQ(kAddressBilling, copy.GetType());
    EXPECT_EQ(L"Muster", copy.lastname);
}

} // namespace
