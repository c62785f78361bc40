// One shipment of the shopping cart: the products of one product group,
// shipped together, with the shipping cost the price model gives for their
// weight. Rebuilt by every recalculation; owned by the cart's state.
#pragma once

#include "shop/ShippingCost.h"
#include "cart/ProductEntry.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>

struct CartShipment {
    explicit CartShipment(const wxString& group) : group(group) {}

    wxString group;
    int32_t weight = 0;         // sum of its products' weights
    int32_t goodsAmount = 0;    // sum of its products' amounts
    wxString freeShippingCode;  // the code that frees its shipping; empty when none
    // What fixed product discounts gave beyond the products' prices; it is
    // set off against this shipment's shipping fee.
    int32_t shippingCredit = 0;
    std::unique_ptr<ShippingCost> shippingCost; // never null after a recalculation
    ProductEntryList entries;                    // its products, in cart order
};
