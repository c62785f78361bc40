// A billing or shipping address of the customer. Its type is fixed at
// construction: copying an address over another (operator= and Assign) takes
// the gender and the ten texts and keeps the target's own type.
//
// The texts are stored as given; callers clean them first (TrimText,
// KeepDigits for the postcode). `country` holds a Country's key name.
#pragma once

#include "records/CustomerInfo.h"
#include "records/CustomerTypes.h"

#include <wx/string.h>

class CustomerAddress : public CustomerInfo {
public:
    explicit CustomerAddress(AddressType type);
    CustomerAddress(const CustomerAddress& other) = default; // copies the type too
    CustomerAddress& operator=(const CustomerAddress& other); // as Assign

    // Takes the gender and all ten texts of `other`; the type stays.
    void Assign(const CustomerAddress& other);

    AddressType GetType() const { return type_; }

    // "Address" with the attribute "type" and the children Company, Gender,
    // Title, Firstname, Lastname, NameAddition, Street, HouseNo, Zip, City,
    // Country, each a text element (empty when the value is empty).
    bool WriteXML(XMLWriter& writer) const override;
    // Last name, street, house number, city and country are not empty and
    // the postcode has more than 3 characters; the country's own postcode
    // length is the address page's check.
    bool IsValid() const override;
    // Empties the ten texts; type and gender stay.
    void Clear() override;
    // True when the ten texts are all empty, whatever the gender.
    bool IsEmpty() const override;

    wxString company;
    Gender gender = kGenderMale;
    wxString title;
    wxString firstname;
    wxString lastname;
    wxString nameAddition;
    wxString street;
    wxString houseNo;
    wxString zip;
    wxString city;
    wxString country;

private:
    AddressType type_;
};
