/*
 * Routes coupon queries through one replaceable function, held in a function-local static that
 * starts empty and is shared by setter and query.
 */
#include "shop/cart/CouponQuery.h"

#include "app/shell/ServiceQueries.h"

#include <utility>

namespace {

CouponQuery& InstalledCouponQuery()
{
    static CouponQuery query;
    return query;
}

} // namespace

void SetCouponQuery(CouponQuery query)
{
    InstalledCouponQuery() = std::move(query);
}

const CouponList* QueryCouponRules(const wxString& layout, const wxString& cover,
                                   const wxString& pages, const wxString& code)
{
    const CouponQuery& query = InstalledCouponQuery();
    // Calling an empty std::function would throw, so an empty slot selects QueryCoupons.
    return query ? query(layout, cover, pages, code) : QueryCoupons(layout, cover, pages, code);
}
