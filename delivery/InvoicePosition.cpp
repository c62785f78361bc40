/*
 * Stores an invoice line's figures as given; only IsConsistent compares them.
 */
#include "delivery/InvoicePosition.h"

InvoicePosition::InvoicePosition(const wxString& text, int32_t unitPrice, int32_t quantity,
                                 int32_t total)
    : text_(text), unitPrice_(unitPrice), quantity_(quantity), total_(total)
{
}

bool InvoicePosition::IsConsistent() const
{
    // Casting one factor widens the whole product: 65536 * 65536 gives 4294967296, not 0.
    return int64_t(unitPrice_) * quantity_ == total_;
}
