// One discount rule that a voucher or action code grants, as the coupon
// server answers it (see CouponParser.h): a fixed amount, a percentage, or
// free shipping for the product's group. The cart decides which rule applies
// to which product.
//
// CouponTypeName gives the empty text for a value outside the table;
// ParseCouponType compares exactly and, on any other text, returns false and
// leaves `*value` untouched.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

enum CouponType : int32_t {
    kCouponFixed = 0,    // "fixed": `amount` cents off
    kCouponPercent = 1,  // "percent": `amount` hundredths of a percent off
    kCouponShipping = 2, // "shipping": the group ships free
};
inline constexpr int32_t kCouponTypeCount = 3;

wxString CouponTypeName(int32_t value);
bool ParseCouponType(const wxString& text, CouponType* value);

struct Coupon {
    Coupon(CouponType type, int32_t mandant, int32_t amount, const wxString& provides,
           const wxString& required)
        : type(type), mandant(mandant), amount(amount), provides(provides), required(required)
    {
    }

    // The discount on an amount in cents: the amount for "fixed", the share
    // rounded half away from zero for "percent", 0 for "shipping" (the cart
    // frees the shipping cost instead).
    int32_t GetDiscount(int32_t price) const;

    CouponType type;
    int32_t mandant; // the client id the answer names; -1 when it names none
    int32_t amount;  // cents or hundredths of a percent; for "shipping" only non-zero
    wxString provides;
    wxString required; // the answer's "requires"
};

// The rules of one answer, in document order.
using CouponList = std::vector<Coupon>;
