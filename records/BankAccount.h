// The account for direct debit. Either an IBAN or a German account number
// with its bank code identifies it; the IBAN's own check digits are the
// payment page's check (IsValidIBAN), not this record's.
//
// Bank data is never logged or shown outside the pages that edit it.
#pragma once

#include "records/CustomerInfo.h"

#include <wx/string.h>

class BankAccount : public CustomerInfo {
public:
    // "BankAccount" with AccountOwner, AccountNo, BankNo, BankName, IBAN, BIC.
    bool WriteXML(XMLWriter& writer) const override;
    // Owner and bank name are not empty; then any non-empty IBAN will do,
    // and without one the account number must have 5 to 10 digits and the
    // bank code exactly 8. The BIC is not checked.
    bool IsValid() const override;
    // Empties all six texts.
    void Clear() override;
    bool IsEmpty() const override;

    // Shortens the account number and then the IBAN to what the preferences
    // may keep after an order: 4 characters or fewer become empty, a longer
    // value loses its last four. The other texts stay.
    void TruncateNumbers();

    wxString accountNo;
    wxString accountOwner;
    wxString bankNo; // the eight-digit German bank code
    wxString bankName;
    wxString iban;
    wxString bic;
};
