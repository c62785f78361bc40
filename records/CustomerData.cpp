/*
 * Joins the customer's part records into one: writing, checking and emptying are passed on to the
 * parts, and this code decides which of them count. It also makes the client id, which is set once
 * and then kept.
 */
#include "records/CustomerData.h"

#include "foundation/Arithmetic.h"
#include "foundation/XMLNamespaces.h"
#include "foundation/XMLValues.h"
#include "foundation/XMLWriter.h"

#include <wx/time.h>

CustomerData::CustomerData() = default;

void CustomerData::EnsureClientId()
{
    if (clientId.empty())
        EnsureClientId(wxGetLocalTimeMillis().GetValue());
}

void CustomerData::EnsureClientId(int64_t localTimeMillis)
{
    if (!clientId.empty())
        return;
    unsigned time[6]; // time[0] is the least significant byte
    // Takes the low 48 bits of the time, one byte per step. 1700000000000 is 18bcfe56800 in hex,
    // so the id ends in "018bcfe56800".
    for (int i = 0; i < 6; ++i)
        time[i] = static_cast<unsigned>((static_cast<uint64_t>(localTimeMillis) >> (8 * i)) & 0xFF);
    unsigned random[10];
    for (unsigned& byte : random)
        byte = static_cast<unsigned>(RandomInt() / 127) & 0xFF;
    // The version (4, random) and variant (RFC 4122) bits of a UUID.
    random[6] = (random[6] & 0x0F) | 0x40;
    // Keeps six random bits and sets the top two to 10, so the fourth group begins with 8, 9, a or
    // b.
    random[8] = (random[8] & 0x3F) | 0x80;
    clientId = wxString::Format(
        L"%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
        random[0], random[1], random[2], random[3], random[4], random[5], random[6], random[7],
        random[8], random[9], time[5], time[4], time[3], time[2], time[1], time[0]);
}

bool CustomerData::WriteXML(XMLWriter& writer) const
{
    // This text and mandantText are used through wc_str() in the attribute list and must outlive
    // the StartElement call.
    const wxString ns = MakeXMLNamespace(L"/schema/vellora/customer");
    const wxString mandantText = FormatInt(mandant);
    const XMLAttribute attributes[] = {
        {L"xmlns", ns.wc_str()},
        {L"mandant", mandantText.wc_str()},
        {L"client", clientId.wc_str()},
        {L"origin", origin.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"CustomerData", attributes);
    // Both addresses are written as "Address", the shipping one even when empty; their type
    // attribute tells them apart on reading.
    billing.WriteXML(writer);
    shipping.WriteXML(writer);
    communication.WriteXML(writer);
    writer.WriteTextElement(L"Payment", nullptr, PaymentTypeName(paymentType));
    bankAccount.WriteXML(writer);
    creditCard.WriteXML(writer);
    marketing.WriteXML(writer);
    writer.EndElement(L"CustomerData");
    return true;
}

bool CustomerData::IsValid() const
{
    if (!billing.IsValid() || (!shipping.IsEmpty() && !shipping.IsValid()))
        return false;
    if (!communication.IsValid())
        return false;
    // Only the chosen payment type's data is checked, so a half-filled card does not block a
    // direct debit.
    if (paymentType == kPaymentDirectDebit && !bankAccount.IsValid())
        return false;
    if (paymentType == kPaymentCreditCard && !creditCard.IsValid())
        return false;
    return true;
}

void CustomerData::Clear()
{
    billing.Clear();
    shipping.Clear();
    communication.Clear();
    marketing.Clear();
}

bool CustomerData::IsEmpty() const
{
    // A record holding only a shipping address or bank data therefore still counts as empty.
    return billing.IsEmpty() && communication.IsEmpty() && marketing.IsEmpty();
}
