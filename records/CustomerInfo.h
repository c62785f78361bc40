// The interface of the small customer records (addresses, communication,
// bank account, credit card, campaign code) and of CustomerData, which holds
// them all. The order pages fill the records, IsValid answers the pages'
// checks, and WriteXML writes a record's element of the "CustomerData"
// document. Records are plain values, copied with their owner, and are used
// on the GUI thread only.
#pragma once

#include "foundation/XMLExportable.h"

class CustomerInfo : public XMLExportable {
public:
    // WriteXML (from XMLExportable) writes the record's element and returns
    // true; a failing stream shows only in the stream's own state.
    // True when the record passes the order pages' rules.
    virtual bool IsValid() const = 0;
    // Empties what the customer types in; what each record keeps is listed
    // at its class.
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
};
