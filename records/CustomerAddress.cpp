/*
 * Copies, writes, checks and empties an address whose type never changes after construction.
 * Assignment runs through Assign, which leaves out type_, so a billing address can be filled from
 * a shipping one and still be written as billing.
 */
#include "records/CustomerAddress.h"

#include "foundation/XMLWriter.h"

CustomerAddress::CustomerAddress(AddressType type)
    : type_(type)
{
}

CustomerAddress& CustomerAddress::operator=(const CustomerAddress& other)
{
    Assign(other);
    return *this;
}

void CustomerAddress::Assign(const CustomerAddress& other)
{
    if (this == &other)
        return;
    // A new field has to be added to this list by hand; the defaulted copy constructor would take
    // it along, assignment would not.
    company = other.company;
    gender = other.gender;
    title = other.title;
    firstname = other.firstname;
    lastname = other.lastname;
    nameAddition = other.nameAddition;
    street = other.street;
    houseNo = other.houseNo;
    zip = other.zip;
    city = other.city;
    country = other.country;
}

bool CustomerAddress::WriteXML(XMLWriter& writer) const
{
    // The attribute below uses this text through wc_str(), so it needs a named variable that lives
    // until StartElement has returned.
    const wxString typeName = AddressTypeName(type_);
    // The pair of nulls ends the list; further attributes belong before it.
    const XMLAttribute attributes[] = {
        {L"type", typeName.wc_str()},
        {nullptr, nullptr},
    };
    writer.StartElement(L"Address", attributes);
    writer.WriteTextElement(L"Company", nullptr, company);
    writer.WriteTextElement(L"Gender", nullptr, GenderName(gender));
    writer.WriteTextElement(L"Title", nullptr, title);
    writer.WriteTextElement(L"Firstname", nullptr, firstname);
    writer.WriteTextElement(L"Lastname", nullptr, lastname);
    writer.WriteTextElement(L"NameAddition", nullptr, nameAddition);
    writer.WriteTextElement(L"Street", nullptr, street);
    writer.WriteTextElement(L"HouseNo", nullptr, houseNo);
    writer.WriteTextElement(L"Zip", nullptr, zip);
    writer.WriteTextElement(L"City", nullptr, city);
    writer.WriteTextElement(L"Country", nullptr, country);
    writer.EndElement(L"Address");
    return true;
}

bool CustomerAddress::IsValid() const
{
    // Company, title, first name and name addition may be missing. A postcode of four characters
    // such as "1010" is the shortest accepted.
    return !lastname.empty() && !street.empty() && !houseNo.empty() && !city.empty()
           && !country.empty() && zip.length() > 3;
}

void CustomerAddress::Clear()
{
    // Gender is left alone here and ignored by IsEmpty, so a cleared address counts as empty.
    company.clear();
    title.clear();
    firstname.clear();
    lastname.clear();
    nameAddition.clear();
    street.clear();
    houseNo.clear();
    zip.clear();
    city.clear();
    country.clear();
}

bool CustomerAddress::IsEmpty() const
{
    return company.empty() && title.empty() && firstname.empty() && lastname.empty()
           && nameAddition.empty() && street.empty() && houseNo.empty() && zip.empty()
           && city.empty() && country.empty();
}
