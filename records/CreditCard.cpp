/*
 * Writes the storable part of the card and judges the whole of it. FindRefusedPart tests part
 * after part and stops at the first failure; IsValid only asks whether it found none, so the two
 * cannot disagree. The verdict depends on the clock: an unchanged card can pass now and be refused
 * later.
 */
#include "records/CreditCard.h"

#include "foundation/XMLWriter.h"
#include "records/CustomerTextHelpers.h"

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
    return FindRefusedPart() == kNoRefusedPart;
}

CreditCard::Part CreditCard::FindRefusedPart() const
{
    if (cardOwner.empty())
        return kOwnerPart;
    if (cardNo.length() < kMinCardNoLength || !PassesLuhnCheck(cardNo))
        return kNumberPart;
    if (cvv2.length() != kCheckNumberLength)
        return kCheckNumberPart;
    // The unset date is caught first because wxDateTime must not be compared while invalid.
    if (!validTo.IsValid() || !validTo.IsLaterThan(wxDateTime::UNow()))
        return kValidToPart;
    return kNoRefusedPart;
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
    return cardOwner.empty() && cardNo.empty() && cvv2.empty();
}
