// Everything a shopping cart holds: the inputs (products, codes, payment
// type, delivery country) and what the last recalculation made of them.
// Amounts are gross cents, rates hundredths of a percent. The cart page, the
// summary lists and the order read it; only the cart changes it.
#pragma once

#include "cart/CartShipment.h"
#include "cart/ProductEntry.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

struct CartState {
    int32_t paymentType = 0;
    wxString deliveryCountry;

    // At least one product, none without a price, every sum within 32 bits.
    bool orderable = false;
    // No shipment without a shipping price.
    bool shippable = false;

    std::vector<std::unique_ptr<ProductEntry>> entries; // cart order, at most 10
    std::set<wxString> codes; // the codes in force, ordered by text
    std::map<wxString, std::unique_ptr<CartShipment>> shipments; // by product group

    wxString actionCode;        // the code whose percent rule discounts the order
    int32_t actionDiscount = 0; // its discount
    bool freeShipping = false;  // its rules include a shipping rule: nothing pays shipping

    int32_t goodsTotal = 0;      // sum of the products' amounts
    int32_t discountedGoods = 0; // goodsTotal - actionDiscount
    int32_t shippingMethod = 0;  // the largest method among the shipments
    int32_t shippingTotal = 0;   // shipping fees charged
    int32_t paymentFee = 0;      // from the shipment with the largest total
    int32_t total = 0;           // what the VAT is contained in
    int32_t extraFee = 0;        // paid to the courier; carries no VAT
    int32_t grandTotal = 0;      // total + extraFee
    std::map<uint32_t, int32_t> vatByRate; // VAT contained in total, per tax rate
};
