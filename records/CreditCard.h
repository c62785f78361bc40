// The card for card payment. The card number and the check number are never
// written into the customer-data XML (book files and preferences); only the
// order document carries them.
#pragma once

#include "records/CustomerInfo.h"
#include "records/CustomerTypes.h"

#include <wx/datetime.h>
#include <wx/string.h>

class CreditCard : public CustomerInfo {
public:
    // "CreditCard" with CardType, CardOwner and ValidTo ("%Y-%m-%d" in local
    // time, empty while the date is unset).
    bool WriteXML(XMLWriter& writer) const override;
    // Owner not empty; a number of more than 11 characters passing the Luhn
    // check; a check number of exactly 3 characters; and a valid-to date
    // after the current moment (a date of today at midnight has passed).
    bool IsValid() const override;

    // The first part, in the order a form asks for them, that IsValid
    // refuses; kNoRefusedPart for a valid card. A form names and marks it.
    enum Part { kNoRefusedPart, kOwnerPart, kNumberPart, kCheckNumberPart, kValidToPart };
    Part FindRefusedPart() const;
    // Empties owner, number and check number and sets the valid-to date to
    // the current moment, so a cleared card is invalid; the type stays.
    void Clear() override;
    // True when owner, number and check number are empty.
    bool IsEmpty() const override;

    CardType cardType = kCardVisa;
    wxString cardNo; // digits only once cleaned
    wxString cvv2;
    wxString cardOwner;
    wxDateTime validTo; // unset (invalid) at first
};
