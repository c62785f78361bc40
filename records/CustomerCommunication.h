// How to reach the customer: telephone, mobile, e-mail, and the consent to
// be told about promotions by e-mail. The consent goes only into the order
// document; the customer-data XML leaves it out, so it reads back false.
#pragma once

#include "records/CustomerInfo.h"

#include <wx/string.h>

class CustomerCommunication : public CustomerInfo {
public:
    // "Communication" with Telephone, Mobile, EMail.
    bool WriteXML(XMLWriter& writer) const override;
    // Telephone of 1 to 15 digits, mobile of 0 to 15 digits, and an e-mail
    // address matching kEmailAddressPattern (so an empty one fails).
    bool IsValid() const override;
    // Empties the three texts; optIn stays.
    void Clear() override;
    bool IsEmpty() const override;

    wxString telephone; // digits only once cleaned
    wxString mobile;    // digits only once cleaned
    wxString email;
    bool optIn = false;
};
