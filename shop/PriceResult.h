// The price model's answer for one product line (see PriceModel::GetPrice).
// Created by the model and owned by the caller; `discount` points into the
// model, so a result must be dropped before its model.
#pragma once

#include "shop/Discount.h"
#include "shop/Money.h"

#include <wx/string.h>

#include <cstdint>

struct PriceResult {
    PriceResult(const Money& price, uint32_t taxRate, int32_t weight, const wxString& group,
                const Discount* discount, const Money& discountAmount)
        : price(price), taxRate(taxRate), weight(weight), group(group), discount(discount),
          discountAmount(discountAmount)
    {
    }

    Money price;       // the line before the quantity discount; -1: not available
    uint32_t taxRate;  // hundredths of a percent
    int32_t weight;    // 0 when the line is not available
    wxString group;    // the product group, which ships together
    const Discount* discount; // the chosen quantity discount, or null; not owned
    Money discountAmount;     // its amount on `price`; 0 without one
};
