#include "cart/CartCalculation.h"

#include "foundation/Arithmetic.h"
#include "model/Book.h"
#include "shop/PriceModel.h"

#include <algorithm>
#include <limits>
#include <utility>

CartCalculation::CartCalculation(const PriceModel& model, Lookup lookup)
    : model_(model), lookup_(std::move(lookup))
{
}

void CartCalculation::Run(CartState& state, CodeStates& codeStates)
{
    state_ = &state;
    codeStates_ = &codeStates;
    codeStates.clear();
    applied_ = 0;
    overflow_ = false;

    state.shipments.clear();
    state.vatByRate.clear();
    state.orderable = !state.entries.empty();
    state.shippable = true;

    PriceProducts();
    for (const wxString& code : state.codes)
        codeStates[code] = HasRules(code) ? kCodeNotApplied : kCodeNotFound;
    state.codes.clear();

    ApplyFixedRules();
    SumAmounts();
    ApplyPercentRule();
    state.discountedGoods = Narrow(int64_t(state.goodsTotal) - state.actionDiscount);
    PriceShipments();
    ApplyShippingRules();
    ComputeFees();
    ComputeTotals();
    ComputeVat();

    if (applied_ >= state.entries.size()) {
        for (auto& [code, codeState] : codeStates) {
            if (codeState == kCodeNotApplied)
                codeState = kCodeLimitReached;
        }
    }
    if (overflow_)
        state.orderable = false;
    state_ = nullptr;
    codeStates_ = nullptr;
}

void CartCalculation::PriceProducts()
{
    for (const auto& entry : state_->entries) {
        entry->actionDiscount = 0;
        entry->actionCode.clear();
        // Negative copies cannot come from the pages; as a huge count they
        // price as "not offered".
        entry->price = model_.GetPrice(*entry->book, uint32_t(entry->copies), &entry->options);
        if (!entry->price) {
            const wxString& currency = model_.GetCurrency();
            entry->price = std::make_unique<PriceResult>(Money(-1, currency), 0, 0, wxString(),
                                                         nullptr, Money(0, currency));
        }
        if (entry->price->price.amount < 0)
            state_->orderable = false;

        auto& shipment = state_->shipments[entry->price->group];
        if (!shipment)
            shipment = std::make_unique<CartShipment>(entry->price->group);
        Add(shipment->weight, entry->price->weight);
        shipment->entries.push_back(entry.get());
    }
}

// Each product once, dearest net price first (the later of equal ones
// first); each takes the greatest fixed rule of the codes still free.
void CartCalculation::ApplyFixedRules()
{
    const size_t count = state_->entries.size();
    std::vector<ProductEntry*> visits;
    for (size_t i = count; i-- > 0;) {
        ProductEntry* entry = state_->entries[i].get();
        if (int64_t(entry->price->price.amount) - entry->price->discountAmount.amount >= 0)
            visits.push_back(entry);
    }
    std::stable_sort(visits.begin(), visits.end(), [](const ProductEntry* a, const ProductEntry* b) {
        return int64_t(a->price->price.amount) - a->price->discountAmount.amount >
               int64_t(b->price->price.amount) - b->price->discountAmount.amount;
    });

    for (ProductEntry* entry : visits) {
        if (applied_ >= count)
            break;
        const wxString* bestCode = nullptr;
        const CouponList* bestRules = nullptr;
        int32_t best = 0;
        for (const auto& [code, codeState] : *codeStates_) {
            if (codeState != kCodeNotApplied)
                continue;
            const CouponList* rules = lookup_(code, *entry);
            if (!rules)
                continue;
            for (const Coupon& rule : *rules) {
                if (rule.type == kCouponFixed && rule.amount > best) {
                    best = rule.amount;
                    bestCode = &code;
                    bestRules = rules;
                }
            }
        }
        if (!bestCode)
            continue;

        // The cap is the price before the quantity discount: a code is worth
        // its face value up to the product's price, so the part between the
        // net price and the price leaves the product's amount below 0 and
        // is paid for by the rest of the order; only what lies beyond the
        // price is credited against the shipment's shipping fee.
        const int32_t price = entry->price->price.amount;
        CartShipment& shipment = ShipmentOf(*entry);
        entry->actionCode = *bestCode;
        entry->actionDiscount = std::min(best, price);
        if (best > price)
            Add(shipment.shippingCredit, int64_t(best) - price);
        if (HasShippingRule(*bestRules))
            shipment.freeShippingCode = *bestCode;
        (*codeStates_)[*bestCode] = kCodeApplied;
        state_->codes.insert(*bestCode);
        ++applied_;
    }
}

void CartCalculation::SumAmounts()
{
    state_->goodsTotal = 0;
    for (const auto& entry : state_->entries) {
        const int64_t amount = entry->GetAmount();
        Add(state_->vatByRate[entry->price->taxRate], amount);
        Add(ShipmentOf(*entry).goodsAmount, amount);
        Add(state_->goodsTotal, amount);
    }
}

// The greatest percent rule of the codes not applied, over all products.
void CartCalculation::ApplyPercentRule()
{
    state_->actionDiscount = 0;
    state_->actionCode.clear();
    state_->freeShipping = false;
    if (applied_ >= state_->entries.size())
        return;

    const CouponList* bestRules = nullptr;
    int32_t bestRate = 0;
    for (const auto& [code, codeState] : *codeStates_) {
        if (codeState == kCodeApplied)
            continue;
        for (const auto& entry : state_->entries) {
            const CouponList* rules = lookup_(code, *entry);
            if (!rules)
                continue;
            for (const Coupon& rule : *rules) {
                if (rule.type == kCouponPercent && rule.amount > bestRate) {
                    bestRate = rule.amount;
                    state_->actionCode = code;
                    // A rate above 100 % takes the goods, never more.
                    state_->actionDiscount = std::clamp(rule.GetDiscount(state_->goodsTotal), 0,
                                                        std::max(state_->goodsTotal, 0));
                    bestRules = rules;
                }
            }
        }
    }
    if (bestRules && HasShippingRule(*bestRules))
        state_->freeShipping = true;
    if (!state_->actionCode.empty()) {
        (*codeStates_)[state_->actionCode] = kCodeApplied;
        state_->codes.insert(state_->actionCode);
    }
}

void CartCalculation::PriceShipments()
{
    const wxString& currency = model_.GetCurrency();
    for (auto& [group, shipment] : state_->shipments) {
        shipment->shippingCost =
            model_.GetGroupShippingCost(group, shipment->weight, state_->deliveryCountry,
                                        state_->paymentType, int32_t(shipment->entries.size()));
        if (!shipment->shippingCost) {
            const Money none(-1, currency);
            shipment->shippingCost =
                std::make_unique<ShippingCost>(kShippingPost, 0, none, none, none);
        }
        // Any negative fee means the shipment is not possible; the model
        // answers so, and another model must not make it a discount.
        const ShippingCost& cost = *shipment->shippingCost;
        if (cost.shippingFee.amount < 0 || cost.paymentFee.amount < 0 ||
            cost.extraFee.amount < 0)
            state_->shippable = false;
    }
}

// Each shipment once, highest remaining shipping fee first: the first of
// its products without a code whose only rule under a free code is a
// shipping rule takes that code.
void CartCalculation::ApplyShippingRules()
{
    const size_t count = state_->entries.size();
    if (state_->freeShipping || applied_ >= count)
        return;

    auto value = [](const CartShipment* shipment) {
        return int64_t(shipment->shippingCost->shippingFee.amount) - shipment->shippingCredit;
    };
    std::vector<CartShipment*> visits;
    for (auto& [group, shipment] : state_->shipments) {
        if (value(shipment.get()) >= 0)
            visits.push_back(shipment.get());
    }
    std::stable_sort(visits.begin(), visits.end(),
                     [&](const CartShipment* a, const CartShipment* b) {
                         return value(a) > value(b);
                     });

    for (CartShipment* shipment : visits) {
        if (applied_ >= count)
            break;
        bool taken = false;
        for (const auto& [code, codeState] : *codeStates_) {
            if (codeState != kCodeNotApplied)
                continue;
            for (ProductEntry* entry : shipment->entries) {
                if (!entry->actionCode.empty())
                    continue;
                const CouponList* rules = lookup_(code, *entry);
                if (!rules || rules->size() != 1 || rules->front().type != kCouponShipping)
                    continue;
                entry->actionCode = code;
                entry->actionDiscount = 0;
                shipment->freeShippingCode = code;
                (*codeStates_)[code] = kCodeApplied;
                state_->codes.insert(code);
                ++applied_;
                taken = true;
                break;
            }
            if (taken)
                break;
        }
    }
}

// The payment and extra fee come from the one shipment with the largest
// total, not from all of them.
void CartCalculation::ComputeFees()
{
    CartState& state = *state_;
    state.shippingMethod = 0;
    state.shippingTotal = 0;
    state.paymentFee = 0;
    state.extraFee = 0;
    int64_t bestTotal = 0;
    for (const auto& [group, shipment] : state.shipments) {
        const ShippingCost& cost = *shipment->shippingCost;
        state.shippingMethod = std::max<int32_t>(state.shippingMethod, cost.method);
        int64_t fee = 0;
        if (!state.freeShipping && shipment->freeShippingCode.empty() &&
            shipment->shippingCredit < cost.shippingFee.amount)
            fee = int64_t(cost.shippingFee.amount) - shipment->shippingCredit;
        const int64_t groupTotal = int64_t(shipment->goodsAmount) + fee;
        if (groupTotal == 0)
            continue;
        Add(state.shippingTotal, fee);
        if (groupTotal > bestTotal) {
            bestTotal = groupTotal;
            state.paymentFee = std::max(cost.paymentFee.amount, 0);
            state.extraFee = std::max(cost.extraFee.amount, 0);
        }
    }
}

void CartCalculation::ComputeTotals()
{
    CartState& state = *state_;
    // A code may take a product below 0 (it is capped at the price, not at
    // the net price), so goods and shipping can sum to less than nothing:
    // the customer then pays nothing, and no fee, rather than a negative
    // amount.
    const int64_t sum = int64_t(state.discountedGoods) + state.shippingTotal;
    if (sum <= 0) {
        state.total = 0;
        state.paymentFee = 0;
        state.extraFee = 0;
        state.grandTotal = 0;
        return;
    }
    state.total = Narrow(std::max<int64_t>(sum + state.paymentFee, 0));
    state.grandTotal = Narrow(std::max<int64_t>(int64_t(state.total) + state.extraFee, 0));
}

// Shipping, the payment fee and the action discount are spread over the
// tax rates in proportion to the products' amounts.
void CartCalculation::ComputeVat()
{
    CartState& state = *state_;
    for (auto& [rate, amount] : state.vatByRate) {
        int32_t vat = 0;
        if (state.total != 0 && state.goodsTotal != 0 && amount != 0 && rate != 0) {
            const int32_t share = MulDivRound(state.total, amount, state.goodsTotal);
            if (share != 0)
                vat = MulDivRound(share, rate, 10000.0 + rate);
        }
        amount = vat;
    }
}

bool CartCalculation::HasRules(const wxString& code) const
{
    for (const auto& entry : state_->entries) {
        if (lookup_(code, *entry))
            return true;
    }
    return false;
}

CartShipment& CartCalculation::ShipmentOf(const ProductEntry& entry) const
{
    return *state_->shipments.at(entry.price->group);
}

void CartCalculation::Add(int32_t& sum, int64_t value)
{
    sum = Narrow(int64_t(sum) + value);
}

int32_t CartCalculation::Narrow(int64_t value)
{
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    if (value < low || value > high) {
        overflow_ = true;
        return int32_t(std::clamp(value, low, high));
    }
    return int32_t(value);
}

bool CartCalculation::HasShippingRule(const CouponList& rules)
{
    return std::any_of(rules.begin(), rules.end(),
                       [](const Coupon& rule) { return rule.type == kCouponShipping; });
}
