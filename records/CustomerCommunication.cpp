/*
 * Writes and checks the contact data; telephone and e-mail are required, the mobile number is
 * optional.
 */
#include "records/CustomerCommunication.h"

#include "foundation/XMLWriter.h"
#include "records/CustomerTextHelpers.h"

namespace {

constexpr size_t kMaxPhoneLength = 15;

} // namespace

bool CustomerCommunication::WriteXML(XMLWriter& writer) const
{
    writer.StartElement(L"Communication");
    writer.WriteTextElement(L"Telephone", nullptr, telephone);
    writer.WriteTextElement(L"Mobile", nullptr, mobile);
    writer.WriteTextElement(L"EMail", nullptr, email);
    writer.EndElement(L"Communication");
    return true;
}

bool CustomerCommunication::IsValid() const
{
    // Empty text gets no exemption here, unlike the mobile number below, so a missing telephone
    // number is refused.
    if (telephone.length() > kMaxPhoneLength || !IsAllDigits(telephone))
        return false;
    // Fifteen digits pass, sixteen do not; the digit test is skipped for an empty number.
    if (mobile.length() > kMaxPhoneLength || (!mobile.empty() && !IsAllDigits(mobile)))
        return false;
    return MatchesEmailAddressPattern(email);
}

void CustomerCommunication::Clear()
{
    telephone.clear();
    mobile.clear();
    email.clear();
}

bool CustomerCommunication::IsEmpty() const
{
    return telephone.empty() && mobile.empty() && email.empty();
}
