// Reads any bytes as a coupon server's answer through ParseCoupons, then
// checks what the cart relies on: null or a non-empty list whose coupons
// all carry the same client id, a known type and a non-zero amount, and
// whose discounts can be taken from any amount (the sanitizers watch the
// arithmetic). wx assertions abort.

#include "shop/CouponParser.h"

#include "fuzz/FuzzInputStream.h"
#include "fuzz/WxFuzzSetup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

const int32_t kAmounts[] = {0, 1, -1, 2990, std::numeric_limits<int32_t>::max(),
                            std::numeric_limits<int32_t>::min()};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitWxForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInputStream stream(data, size);
    const std::unique_ptr<CouponList> coupons = ParseCoupons(stream);
    if (!coupons)
        return 0;
    if (coupons->empty())
        std::abort();
    const int32_t mandant = coupons->front().mandant;
    for (const Coupon& coupon : *coupons) {
        if (coupon.mandant != mandant || coupon.amount == 0 || CouponTypeName(coupon.type).empty())
            std::abort();
        for (int32_t amount : kAmounts)
            coupon.GetDiscount(amount);
    }
    return 0;
}
