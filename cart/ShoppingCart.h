// The shopping cart of one run of the order wizard: at most ten products
// with their copies and option choices, the action and voucher codes the
// customer redeemed, and, after every change, a full recalculation of
// prices, codes, shipments, fees, totals and contained VAT (see
// CartCalculation). The order run creates it; the cart page, the summary
// lists and the building of the order read it through GetState().
//
// The price model is borrowed and must outlive the cart; no price-list load
// may happen while a cart exists. The coupon query answers for the codes
// (CouponQuery.h); the rule lists it hands out must outlive the cart.
// Products are found by their book's file path, compared exactly (paths are
// case-sensitive here).
//
// Book references: AddDocument takes over the caller's reference on
// success; on false the caller still holds it. The cart gives each one back
// (ReleaseBook) when the product is removed and in its destructor.
//
// Re-entrancy: a recalculation may wait for a code's rules inside a modal
// download dialog, where queued events and repaints run. It therefore works
// on a fresh state and swaps it in only at the end: readers always see the
// last complete result. Changing operations called meanwhile are refused
// and change nothing (false; RedeemCode answers kCodeNotFound). References
// into GetState() stay valid until the next changing operation ends.
//
// GUI thread only.
#pragma once

#include "shop/Coupon.h"
#include "cart/CartState.h"
#include "cart/CodeState.h"
#include "cart/CouponQuery.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class Book;
class PriceModel;

class ShoppingCart {
public:
    // An empty cart: no products, no codes, not orderable, all amounts 0.
    ShoppingCart(const PriceModel* priceModel, CouponQuery couponQuery, int32_t paymentType,
                 const wxString& deliveryCountry);
    ~ShoppingCart();
    ShoppingCart(const ShoppingCart&) = delete;
    ShoppingCart& operator=(const ShoppingCart&) = delete;

    static int GetMaxProducts() { return 10; }

    const CartState& GetState() const { return *state_; }
    const PriceModel* GetPriceModel() const { return priceModel_; }
    const wxString& GetCurrency() const;
    // The copy counts the price list offers for the book's layout and cover.
    const std::vector<uint32_t>& GetCopyCounts(const Book& book) const;

    bool CanAddProduct() const;
    bool ContainsDocument(const wxString& path) const;
    // The book files of the products, in cart order: the cart list the
    // preferences keep.
    wxArrayString GetDocumentPaths() const;
    // The product of that path, or null.
    const ProductEntry* FindEntry(const wxString& path) const;
    bool HasCode(const wxString& code) const;
    // True while a recalculation runs (changing operations are refused).
    bool IsRecalculating() const { return recalculating_; }

    // False for an eleventh product, a path already in the cart, or during
    // a recalculation. A product with a quantity list starts with the book's
    // copy count, else the first offered count (0 when none); others with 1.
    bool AddDocument(Book* book);
    // False when the path is unknown or the copies are already set: then
    // nothing is recalculated.
    bool SetCopies(const wxString& path, int32_t copies);
    // False when the path is unknown or the model offers no such option for
    // the book; otherwise recalculates, also when the value stays the same.
    bool SetOption(const wxString& path, const wxString& name, const wxString& value);
    bool RemoveDocument(const wxString& path);
    // Enters a code (normalised by the caller) and answers its state after
    // the recalculation: kCodeReplacedOther when it was applied while a code
    // in force before was not.
    CodeState RedeemCode(const wxString& code);
    // False when the code is not in force.
    bool RemoveCode(const wxString& code);
    void SetPaymentAndCountry(int32_t paymentType, const wxString& country);
    // Recalculates everything; hands out the state of each code that was in
    // force when it started, when asked.
    void Recalculate(CodeStates* codeStates = nullptr);

    // The rules of a code for one product: the coupon query asked with the
    // book's page-layout name, cover name and total page count ("%u"). Null
    // for no rules (an empty list counts as none).
    const CouponList* LookupCoupons(const wxString& code, const ProductEntry& entry) const;

private:
    // A fresh state with the current inputs and no results.
    std::unique_ptr<CartState> CopyInputs() const;
    // Recalculates `next` and makes it the cart's state.
    void Commit(std::unique_ptr<CartState> next, CodeStates* codeStates);
    // Index of the product with that path in `state`, or -1.
    static int FindIndex(const CartState& state, const wxString& path);

    const PriceModel* priceModel_;
    CouponQuery couponQuery_;
    std::unique_ptr<CartState> state_;
    bool recalculating_ = false;
};
