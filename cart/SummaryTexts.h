// How the order summary names and shows a cart's money where the figure
// alone would mislead: the row of the payment fee and the discounts. The
// summary's lists and the cart report use these, so they read alike.
#pragma once

#include <wx/string.h>

#include <cstdint>

// The label of the payment-fee row for a payment type: the client
// configuration's text "paymentfee-<method>" (for instance
// "paymentfee-Rechnung") when it gives one, otherwise the method's own name
// ("Rechnung", "Nachnahme"), so the row never names a method the customer
// did not choose. A value that is no payment type keeps the row's plain
// name, "Nachnahme".
wxString PaymentFeeLabel(int32_t paymentType);

// A discount as the customer reads it: the amount taken off, shown negative
// ("EUR -5,00" for 500 cents).
wxString FormatDiscount(int32_t amount, const wxString& currency);
