// One full recalculation of a shopping cart: prices every product, applies
// the codes (fixed rules per product, one percent rule for the whole order,
// shipping rules per shipment), prices the shipments and computes fees,
// totals and the contained VAT. Nothing is carried over from an earlier run.
//
// Use: construct with the price model and the rule lookup, then Run on a
// state whose inputs (entries' book, work mode, copies and options; codes;
// payment type; delivery country) are set. Run replaces every result field
// of that state. The cart runs it on a fresh state that nobody reads yet, so
// a lookup that waits in a modal loop never exposes a half-made result.
//
// Sums are formed in 64 bits; one that leaves the 32-bit range is clamped
// and makes the cart not orderable.
//
// No total and no fee is ever below 0, whatever the price list or a coupon
// answer says: a percent rule takes at most the goods, a shipment whose
// shipping cost has a negative fee is not possible (the cart is not
// shippable), and goods and shipping that sum to 0 or less give totals of
// 0. A product's amount may be below 0: a fixed rule is capped at the
// product's price before its quantity discount, and only what lies beyond
// that price is credited against its shipment's shipping.
#pragma once

#include "shop/Coupon.h"
#include "cart/CartState.h"
#include "cart/CodeState.h"

#include <cstdint>
#include <functional>

class PriceModel;

class CartCalculation {
public:
    // The rules of a code for one product, or null for none; never an
    // empty list.
    using Lookup =
        std::function<const CouponList*(const wxString& code, const ProductEntry& entry)>;

    CartCalculation(const PriceModel& model, Lookup lookup);

    // Fills `codeStates` with the state of every code that was in the
    // state's codes when it started.
    void Run(CartState& state, CodeStates& codeStates);

private:
    void PriceProducts();
    void ApplyFixedRules();
    void SumAmounts();
    void ApplyPercentRule();
    void PriceShipments();
    void ApplyShippingRules();
    void ComputeFees();
    void ComputeTotals();
    void ComputeVat();

    bool HasRules(const wxString& code) const;
    CartShipment& ShipmentOf(const ProductEntry& entry) const;
    // Adds in 64 bits; a result outside the 32-bit range is clamped and
    // noted.
    void Add(int32_t& sum, int64_t value);
    int32_t Narrow(int64_t value);
    static bool HasShippingRule(const CouponList& rules);

    const PriceModel& model_;
    Lookup lookup_;
    CartState* state_ = nullptr;
    CodeStates* codeStates_ = nullptr;
    size_t applied_ = 0;
    bool overflow_ = false;
};
