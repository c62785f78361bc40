// The price model's answer for one shipment (see
// PriceModel::GetGroupShippingCost and GetProductShippingCost). Created by
// the model and owned by the caller. All three fees are -1 when the shipment
// is not possible.
#pragma once

#include "shop/Money.h"
#include "shop/ShippingMethod.h"

#include <cstdint>

struct ShippingCost {
    ShippingCost(ShippingMethod method, uint32_t taxRate, const Money& shippingFee,
                 const Money& paymentFee, const Money& extraFee)
        : method(method), taxRate(taxRate), shippingFee(shippingFee), paymentFee(paymentFee),
          extraFee(extraFee)
    {
    }

    ShippingMethod method;
    uint32_t taxRate; // hundredths of a percent
    Money shippingFee;
    Money paymentFee;
    Money extraFee;
};
