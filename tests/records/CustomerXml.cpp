/*
 * Moves customer data between records and XML bytes for the tests. WriteToBytes lets an object
 * write itself through an XMLWriter into memory; ReadFromBytes runs bytes through a StatefulParser
 * that feeds a CustomerDataParser, then takes the record from that reader. CustomerDocument builds
 * input for the reading side from a fragment, and FilledCustomerData supplies a populated record.
 */
#include "tests/records/CustomerXml.h"

#include "foundation/StatefulParser.h"
#include "foundation/XMLExportable.h"
#include "foundation/XMLWriter.h"
#include "records/CustomerDataParser.h"

#include <wx/mstream.h>

std::string WriteToBytes(const XMLExportable& object)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    object.WriteXML(writer);
    // CopyTo fills an existing buffer up to the given size, so the string must have its full
    // length first.
    std::string bytes(stream.GetSize(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::unique_ptr<CustomerData> ReadFromBytes(const std::string& bytes, bool* wellFormed)
{
    // Declared before the parser that is given its address, so it is destroyed after it.
    CustomerDataParser reader;
    StatefulParser parser(&reader);
    // The stream reads straight from the caller's bytes without copying them.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    const bool ok = parser.Parse(stream);
    if (wellFormed != nullptr)
        *wellFormed = ok;
    // Taken whether or not the parse succeeded, so a test can also look at what a broken document
    // leaves.
    return reader.TakeCustomerData();
}

std::string CustomerDocument(const std::string& inner, const std::string& attributes)
{
    // Both arguments go in unescaped, and attributes directly follows the element name, so a
    // non-empty value must begin with a space.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CustomerData" + attributes + ">" + inner
           + "</CustomerData>\n";
}

CustomerData FilledCustomerData()
{
    CustomerData data;
    data.mandant = 4711;
    data.origin = L"web-42";
    data.clientId = L"0f1e2d3c-4b5a-4968-8776-0123456789ab";
    data.customerNumber = L"K-1001";

    // The ampersand, like the angle brackets in nameAddition, must be escaped on writing and
    // restored on reading to survive a round trip.
    data.billing.company = wxString::FromUTF8("Fotostudio Müller & Söhne");
    data.billing.gender = kGenderFemale;
    data.billing.title = L"Dr.";
    data.billing.firstname = wxString::FromUTF8("Jürgen");
    data.billing.lastname = wxString::FromUTF8("Weiß");
    data.billing.nameAddition = L"c/o Lager <3>";
    data.billing.street = wxString::FromUTF8("Große Straße");
    data.billing.houseNo = L"12a";
    data.billing.zip = L"01067";
    data.billing.city = L"Dresden";
    data.billing.country = L"DE";

    data.shipping.gender = kGenderFamily;
    data.shipping.lastname = L"O'Brien";
    data.shipping.street = L"Ringstr.";
    data.shipping.houseNo = L"1";
    data.shipping.zip = L"1010";
    data.shipping.city = L"Wien";
    data.shipping.country = L"AT";

    data.communication.telephone = L"0351123456";
    data.communication.mobile = L"0171987654";
    data.communication.email = L"juergen.weiss@example.de";
    data.communication.optIn = true;

    data.bankAccount.accountOwner = wxString::FromUTF8("Jürgen Weiß");
    data.bankAccount.accountNo = L"123456";
    data.bankAccount.bankNo = L"37040044";
    data.bankAccount.bankName = L"Commerzbank";
    data.bankAccount.iban = L"DE89 3704 0044 0532 0130 00";
    data.bankAccount.bic = L"COBADEFFXXX";

    data.creditCard.cardType = kCardDiners;
    data.creditCard.cardNo = L"4111111111111111";
    data.creditCard.cvv2 = L"737";
    data.creditCard.cardOwner = L"J WEISS";
    data.creditCard.validTo = wxDateTime(30, wxDateTime::Jun, 2031, 15, 45, 10);

    data.marketing.campaign = L"SOMMER24";
    data.paymentType = kPaymentGiropay;
    return data;
}
