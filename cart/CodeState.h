// What became of an action or voucher code at a recalculation of the
// shopping cart (see ShoppingCart::RedeemCode and ShoppingCart::Recalculate).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <map>

enum CodeState : int32_t {
    kCodeNotFound = 1,      // no rule for any product of the cart
    kCodeNotApplied = 2,    // rules found, but other codes gave more or no product was left
    kCodeLimitReached = 3,  // as 2, and every product carries a code
    kCodeApplied = 4,       // in force
    kCodeReplacedOther = 5, // RedeemCode only: applied, and a code in force before left
};

// Code text -> state, ordered by text.
using CodeStates = std::map<wxString, CodeState>;
