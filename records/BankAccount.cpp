/*
 * Writes, checks, empties and shortens the account, working directly on the record's six texts.
 * WriteXML does not ask IsValid, so a half-filled account is written as it stands.
 */
#include "records/BankAccount.h"

#include "foundation/XMLWriter.h"
#include "records/CustomerTextHelpers.h"

namespace {

constexpr size_t kMinAccountNoLength = 5;
constexpr size_t kMaxAccountNoLength = 10;
constexpr size_t kBankNoLength = 8;
// What an order leaves out of a stored account number or IBAN.
constexpr size_t kHiddenTailLength = 4;

void DropHiddenTail(wxString& number)
{
    // The length test keeps the unsigned subtraction below from wrapping round on short input.
    // "12345678" becomes "1234", while "1234" becomes empty.
    if (number.length() <= kHiddenTailLength)
        number.clear();
    else
        number.erase(number.length() - kHiddenTailLength);
}

} // namespace

bool BankAccount::WriteXML(XMLWriter& writer) const
{
    writer.StartElement(L"BankAccount");
    writer.WriteTextElement(L"AccountOwner", nullptr, accountOwner);
    writer.WriteTextElement(L"AccountNo", nullptr, accountNo);
    writer.WriteTextElement(L"BankNo", nullptr, bankNo);
    writer.WriteTextElement(L"BankName", nullptr, bankName);
    writer.WriteTextElement(L"IBAN", nullptr, iban);
    writer.WriteTextElement(L"BIC", nullptr, bic);
    writer.EndElement(L"BankAccount");
    return true;
}

bool BankAccount::IsValid() const
{
    if (accountOwner.empty() || bankName.empty())
        return false;
    if (!iban.empty())
        return true;
    // Reached only without an IBAN; "12345" with a bank code of eight digits passes, "1234" does
    // not.
    return accountNo.length() >= kMinAccountNoLength && accountNo.length() <= kMaxAccountNoLength
           && IsAllDigits(accountNo) && bankNo.length() == kBankNoLength && IsAllDigits(bankNo);
}

void BankAccount::Clear()
{
    accountNo.clear();
    accountOwner.clear();
    bankNo.clear();
    bankName.clear();
    iban.clear();
    bic.clear();
}

bool BankAccount::IsEmpty() const
{
    return accountNo.empty() && accountOwner.empty() && bankNo.empty() && bankName.empty()
           && iban.empty() && bic.empty();
}

void BankAccount::TruncateNumbers()
{
    // Each call cuts again: ten characters become six, then two, then none. Call it once per
    // order, on the copy to be kept.
    DropHiddenTail(accountNo);
    DropHiddenTail(iban);
}
