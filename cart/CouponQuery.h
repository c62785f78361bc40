// How a cart asks for the rules of a voucher or action code: a function with
// the coupon query's arguments (page-layout name, cover name, total page
// count as decimal text, code). The answer is a rule list that stays owned
// by whoever answered (the query's cache), or null for no rules: an unknown
// code, a foreign or unreadable answer, a failed or cancelled download.
//
// The order run's creator gives the cart the lab's coupon service
// (`QueryCoupons`, with its cache for the run); tests and tools give tables
// of their own. An empty function knows no code. GUI thread only.
#pragma once

#include "shop/Coupon.h"

#include <wx/string.h>

#include <functional>

using CouponQuery = std::function<const CouponList*(
    const wxString& layout, const wxString& cover, const wxString& pages, const wxString& code)>;
