// Reads the coupon server's answer to a voucher or action code:
//
//     <Coupon mandant="17">
//         <Discount type="percent" amount="1500" provides="..." requires="..."/>
//     </Coupon>
//
// "mandant" is the client id (-1 when missing); "type" is "fixed", "percent"
// or "shipping", anything else or nothing meaning "fixed"; a "Discount"
// whose "amount" is missing or reads 0 is skipped. Numbers read as
// ParseLong does (unreadable ones give 0). Other elements and attributes are
// ignored, element text is not read.
//
// ParseCoupons does the whole read; the reader is public for callers that
// drive a StatefulParser themselves.
#pragma once

#include "foundation/ParserDelegate.h"
#include "shop/Coupon.h"

#include <cstdint>
#include <memory>

class wxInputStream;

// The rules of the answer in document order, or null when the stream is not
// readable, the XML is malformed or cut off, the root is not "Coupon", or no
// usable "Discount" is in it. Never throws.
std::unique_ptr<CouponList> ParseCoupons(wxInputStream& stream);

class CouponParser : public ParserDelegate {
public:
    CouponParser();
    ~CouponParser() override;
    CouponParser(const CouponParser&) = delete;
    CouponParser& operator=(const CouponParser&) = delete;

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;

    // The list read so far, now the caller's; null when no "Coupon" root has
    // started, and on every later call.
    std::unique_ptr<CouponList> TakeCoupons();

private:
    // The elements the document's structure knows, as parser states.
    enum State : int32_t {
        kSkip = 0,
        kDocument = 0,
        kCoupon = 1,
        kDiscount = 2,
    };

    std::unique_ptr<CouponList> coupons_;
    int32_t mandant_ = -1;
};
