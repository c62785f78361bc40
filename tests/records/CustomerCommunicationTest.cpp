#include "records/CustomerCommunication.h"
#include "records/CustomerTextHelpers.h"

#include <gtest/gtest.h>

namespace {

CustomerCommunication ValidCommunication()
{
    CustomerCommunication communication;
    communication.telephone = L"030123456";
    communication.email = L"erika@example.de";
    return communication;
}

TEST(CustomerCommunicationTest, PhoneNumbers)
{
    const struct {
        const wchar_t* telephone;
        const wchar_t* mobile;
        bool valid;
    } cases[] = {
        {L"030123456", L"", true},                   // an empty mobile number passes
        {L"123456789012345", L"123456789012345", true}, // 15 digits each
        {L"1234567890123456", L"", false},           // 16 digits
        {L"030 123456", L"", false},
        {L"+4930123456", L"", false},
        {L"", L"0171123456", false},                 // the telephone is required
        {L"030123456", L"1234567890123456", false},
        {L"030123456", L"0171 123", false},
        {L"030123456", L"+49171", false},
    };
    for (const auto& c : cases) {
        CustomerCommunication communication = ValidCommunication();
        communication.telephone = c.telephone;
        communication.mobile = c.mobile;
        EXPECT_EQ(c.valid, communication.IsValid())
            << wxString(c.telephone) << " / " << wxString(c.mobile);
    }
}

// The pattern's bracket expression must behave as in POSIX extended syntax:
// this table fails on an engine where the backslash escapes inside brackets
// or "$" matches before a final line feed.
TEST(CustomerCommunicationTest, EmailAddresses)
{
    const struct {
        const wchar_t* email;
        bool valid;
    } cases[] = {
        {L"erika.muster@example.de", true},
        {L"a@b.co.uk", true},
        {L"first+tag@sub-domain.example.info", true},
        {L"Erika@Example.COM", true},
        {L"!#$%&'*+/=?^_`{|}~.-@x.de", true},
        {L"a\\b@x.de", true}, // backslash in the local part
        {L"a/b@x.de", true},  // slash in the local part
        {L"erika@example.online", false}, // final part of 6 letters
        {L"erika@example.store", false},  // 5 letters
        {L"erika@example.d", false},
        {L"erika@example", false}, // no dot after the "@"
        {L"erika@.de", false},
        {L"erika muster@example.de", false},
        {L"erika@exa mple.de", false},
        {L" erika@example.de", false},
        {L"", false},
        {L"@example.de", false},
        {L"erika@example.de\n", false},
        {L"erika@example.de\nx@y.de", false},
        {L"erika\x00e4@example.de", false}, // a non-ASCII letter
        {L"a(b@x.de", false},
        {L"erika@example.de1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.valid, MatchesEmailAddressPattern(c.email)) << wxString(c.email);
        CustomerCommunication communication = ValidCommunication();
        communication.email = c.email;
        EXPECT_EQ(c.valid, communication.IsValid()) << wxString(c.email);
    }
    EXPECT_EQ(67u, wxString(kEmailAddressPattern).length());
}

TEST(CustomerCommunicationTest, ClearKeepsTheConsent)
{
    CustomerCommunication communication = ValidCommunication();
    communication.mobile = L"0171";
    communication.optIn = true;
    EXPECT_FALSE(communication.IsEmpty());
    communication.Clear();
    EXPECT_TRUE(communication.IsEmpty());
    EXPECT_TRUE(communication.optIn);

    CustomerCommunication mobileOnly;
    mobileOnly.mobile = L"0171";
    EXPECT_FALSE(mobileOnly.IsEmpty());
}

} // namespace
