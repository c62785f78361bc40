// The one way the cart asks for the rules of a voucher or action code: a
// function slot with the coupon query's arguments (page-layout name, cover
// name, total page count as decimal text, code). The answer is a rule list
// that stays owned by whoever answered (the query's cache), or null for no
// rules: an unknown code, a foreign or unreadable answer, a failed or
// cancelled download.
//
// By default the slot asks the lab's coupon service (`QueryCoupons`, with
// its cache for the run); tests and tools install tables of their own.
// GUI thread only.
#pragma once

#include "shop/Coupon.h"

#include <wx/string.h>

#include <functional>

using CouponQuery = std::function<const CouponList*(
    const wxString& layout, const wxString& cover, const wxString& pages, const wxString& code)>;

// Replaces the slot's function; an empty function restores the default.
void SetCouponQuery(CouponQuery query);
// Asks the installed function.
const CouponList* QueryCouponRules(const wxString& layout, const wxString& cover,
                                   const wxString& pages, const wxString& code);
