// An amount of money: signed cents in the currency of the price list, gross
// (tax included) unless the caller says otherwise. A plain value, copied
// freely; the price model, the cart and the summary pages pass amounts as
// Money and show them through Format.
#pragma once

#include <wx/string.h>

#include <cstdint>

struct Money {
    Money() = default;
    Money(int32_t amount, const wxString& currency) : amount(amount), currency(currency) {}

    // The currency, a blank, the whole units, a comma and two digits of
    // cents: "EUR 0,05", "EUR -1,50", "EUR 1234,56". No thousands separator;
    // the text is the same in every locale.
    wxString Format() const;

    int32_t amount = 0;
    wxString currency;
};
