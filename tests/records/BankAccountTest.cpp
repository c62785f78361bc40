/*
 * Pins down the rules of a bank account record through tables of inputs: when it counts as valid,
 * what is cut from its numbers, and when it counts as empty. Each case fills a fresh record, so no
 * value carries over from one row to the next.
 */
#include "records/BankAccount.h"

#include <gtest/gtest.h>

namespace {

// Owner and bank name are required in every case. Beyond them either a non-empty IBAN is enough,
// or an account number of 5 to 10 digits together with a bank number of 8 digits. The rows sit on
// the edges: 4 and 11 digits fail, as do bank numbers of 7 and 9. "3704 044" has eight characters
// but fails for its blank.
TEST(BankAccountTest, ValidationRule)
{
    const struct {
        const wchar_t* owner;
        const wchar_t* bankName;
        const wchar_t* iban;
        const wchar_t* accountNo;
        const wchar_t* bankNo;
        bool valid;
    } cases[] = {
        // any IBAN will do here; its check digits are the payment page's check
        {L"Erika", L"Sparkasse", L"DE89370400440532013000", L"", L"", true},
        {L"Erika", L"Sparkasse", L"x", L"", L"", true},
        {L"Erika", L"Sparkasse", L"", L"12345", L"37040044", true},
        {L"Erika", L"Sparkasse", L"", L"1234567890", L"37040044", true},
        {L"Erika", L"Sparkasse", L"", L"1234", L"37040044", false},
        {L"Erika", L"Sparkasse", L"", L"12345678901", L"37040044", false},
        {L"Erika", L"Sparkasse", L"", L"12a45", L"37040044", false},
        {L"Erika", L"Sparkasse", L"", L"12345", L"3704004", false},
        {L"Erika", L"Sparkasse", L"", L"12345", L"370400440", false},
        {L"Erika", L"Sparkasse", L"", L"12345", L"3704 044", false},
        {L"", L"Sparkasse", L"DE89370400440532013000", L"", L"", false},
        {L"Erika", L"", L"DE89370400440532013000", L"", L"", false},
    };
    for (const auto& c : cases) {
        BankAccount account;
        account.accountOwner = c.owner;
        account.bankName = c.bankName;
        account.iban = c.iban;
        account.accountNo = c.accountNo;
        account.bankNo = c.bankNo;
        // The rows carry no names, so a failure prints all five inputs to tell which one broke.
        EXPECT_EQ(c.valid, account.IsValid())
            << wxString(c.owner) << "/" << wxString(c.bankName) << "/" << wxString(c.iban) << "/"
            << wxString(c.accountNo) << "/" << wxString(c.bankNo);
    }
}

// Only the account number and the IBAN are shortened. Values of four characters or fewer become
// empty, so "12" must not fail or wrap around.
TEST(BankAccountTest, TruncateNumbersDropsTheLastFour)
{
    const struct {
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {
        {L"1234567890", L"123456"},
        {L"12345", L"1"},
        {L"1234", L""},
        {L"12", L""},
        {L"", L""},
        {L"DE89370400440532013000", L"DE8937040044053201"},
    };
    for (const auto& c : cases) {
        BankAccount account;
        account.accountNo = c.before;
        account.iban = c.before;
        account.accountOwner = L"Erika";
        account.bankNo = L"37040044";
        account.bankName = L"Sparkasse";
        account.bic = L"COBADEFFXXX";
        account.TruncateNumbers();
        EXPECT_EQ(c.after, account.accountNo) << wxString(c.before);
        EXPECT_EQ(c.after, account.iban) << wxString(c.before);
        EXPECT_EQ(L"Erika", account.accountOwner);
        EXPECT_EQ(L"37040044", account.bankNo);
        EXPECT_EQ(L"Sparkasse", account.bankName);
        EXPECT_EQ(L"COBADEFFXXX", account.bic);
    }
    BankAccount account;
    account.iban = L"DE89370400440532013000"; // 22 characters keep their first 18
    account.TruncateNumbers();
    EXPECT_EQ(L"DE8937040044053201", account.iban);
    EXPECT_EQ(18u, account.iban.length());
}

TEST(BankAccountTest, EmptyAndClear)
{
    BankAccount account;
    EXPECT_TRUE(account.IsEmpty());
    // The BIC plays no part in the validity cases, yet it alone is enough to make the record
    // non-empty.
    account.bic = L"COBADEFFXXX";
    EXPECT_FALSE(account.IsEmpty());
    account.accountNo = L"12345";
    account.Clear();
    EXPECT_TRUE(account.IsEmpty());
}

} // namespace
