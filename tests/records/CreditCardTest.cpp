#include "records/CreditCard.h"

#include <gtest/gtest.h>

namespace {

CreditCard ValidCard()
{
    CreditCard card;
    card.cardOwner = L"ERIKA MUSTER";
    card.cardNo = L"4111111111111111";
    card.cvv2 = L"123";
    card.validTo = wxDateTime::Now() + wxDateSpan::Years(2);
    return card;
}

TEST(CreditCardTest, NumberAndCheckNumber)
{
    const struct {
        const wchar_t* cardNo;
        const wchar_t* cvv2;
        bool valid;
    } cases[] = {
        {L"4111111111111111", L"123", true},
        {L"4111111111111112", L"123", false}, // last digit changed by one
        {L"4111111111111110", L"123", false},
        {L"5500000000000004", L"123", true},
        {L"378282246310005", L"1234", false}, // four characters
        {L"378282246310005", L"12", false},
        {L"378282246310005", L"", false},
        {L"123456789031", L"123", true},       // 12 digits with a fitting total
        {L"79927398713", L"123", false},       // 11 digits, though the total fits
        {L"12345678903", L"123", false},       // 11 digits, though the total fits
        {L"4111 1111 1111 1111", L"123", false}, // stored numbers hold digits only
        {L"", L"123", false},
    };
    for (const auto& c : cases) {
        CreditCard card = ValidCard();
        card.cardNo = c.cardNo;
        card.cvv2 = c.cvv2;
        EXPECT_EQ(c.valid, card.IsValid()) << wxString(c.cardNo) << " / " << wxString(c.cvv2);
    }
}

TEST(CreditCardTest, OwnerAndDate)
{
    CreditCard card = ValidCard();
    EXPECT_TRUE(card.IsValid());
    card.cardOwner.clear();
    EXPECT_FALSE(card.IsValid());

    card = ValidCard();
    card.validTo = wxDateTime::Today(); // today at midnight has passed
    EXPECT_FALSE(card.IsValid());
    card.validTo = wxDateTime::Today() - wxDateSpan::Days(1);
    EXPECT_FALSE(card.IsValid());
    card.validTo = wxDateTime::Today() + wxDateSpan::Days(1);
    EXPECT_TRUE(card.IsValid());
    card.validTo = wxDateTime(); // unset
    EXPECT_FALSE(card.IsValid());
}

TEST(CreditCardTest, ClearedCardIsEmptyAndInvalid)
{
    CreditCard card = ValidCard();
    card.cardType = kCardAmex;
    EXPECT_FALSE(card.IsEmpty());
    card.Clear();
    EXPECT_TRUE(card.IsEmpty());
    EXPECT_EQ(kCardAmex, card.cardType);
    ASSERT_TRUE(card.validTo.IsValid());
    // Even with a number, check number and owner filled in again, the date
    // set by Clear is no longer in the future.
    card.cardOwner = L"ERIKA MUSTER";
    card.cardNo = L"4111111111111111";
    card.cvv2 = L"123";
    EXPECT_FALSE(card.IsValid());

    CreditCard numberOnly;
    numberOnly.cvv2 = L"1";
    EXPECT_FALSE(numberOnly.IsEmpty());
}

} // namespace
