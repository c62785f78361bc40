/*
 * Writes a credit card record as XML, checks whether the card can be used and resets it. The XML
 * carries type, owner and expiry date only; cardNo and cvv2 stay out of it.
 */
#include "shop/records/CreditCard.h"

#include "foundation/XMLWriter.h"
#include "shop/records/CustomerTextHelpers.h"

namespace {

constexpr size_t kMinCardNoLength = 12;
constexpr size_t kCheckNumberLength = 3;

} // namespace

bool CreditCard::WriteXML(XMLWriter& writer) const
{
    writer.StartElement(L"CreditCard");
    writer.WriteTextElement(L"CardType", nullptr, CardTypeName(cardType));
    writer.WriteTextElement(L"CardOwner", nullptr, cardOwner);
    writer.WriteDateElement(L"ValidTo", validTo);
    writer.EndElement(L"CreditCard");
    return true;
}

bool CreditCard::IsValid() const
{
    if (cardOwner.empty() || cardNo.length() < kMinCardNoLength || !PassesLuhnCheck(cardNo))
        return false;
    if (cvv2.length() != kCheckNumberLength)
        return false;
    return validTo.IsValid() && validTo.IsLaterThan(wxDateTime::UNow());
}

void CreditCard::Clear()
{
    cardNo.clear();
    cvv2.clear();
    cardOwner.clear();
    validTo = wxDateTime::UNow();
}

bool CreditCard::IsEmpty() const
{
    // validTo is not looked at, because Clear leaves the current time there instead of an empty
    // date.
    return cardOwner.empty() && cardNo.empty() && cvv2.empty();
}
