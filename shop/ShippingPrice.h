// One weight class of a shipping table in the price list: the fees for a
// shipment weighing at most `max`. Amounts are gross cents.
#pragma once

#include "shop/ShippingMethod.h"

#include <cstdint>
#include <vector>

struct ShippingPrice {
    int32_t max = 0; // the heaviest weight covered, inclusive
    ShippingMethod method = kShippingPost;
    int32_t shippingFee = 0;       // a shipment of one product
    int32_t paymentFeeInclTax = 0; // the payment method's fee
    int32_t extraFee = 0;          // paid to the courier (cash on delivery)
    int32_t shippingFee2 = 0;      // a shipment of two or more products
};

// The weight classes of one shipping key in the order the price list gives
// them.
using ShippingPriceList = std::vector<ShippingPrice>;
