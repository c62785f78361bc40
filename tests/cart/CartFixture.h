// A shopping cart's surroundings for tests: books of small formats named
// after their product, a SimplePriceModel priced through its Add operations,
// work modes registered under "workmode", and a table of coupon rules that
// stands in for the coupon query and counts its calls.
#pragma once

#include "shell/WorkMode.h"
#include "foundation/RefPtr.h"
#include "model/Book.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "shop/Coupon.h"
#include "shop/SimplePriceModel.h"
#include "cart/CouponQuery.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The total page count every test book reports to the coupon query.
inline constexpr unsigned kCartBookPages = 24;
inline constexpr char kCartCountry[] = "DE";

class CartFixture : public ::testing::Test {
protected:
    using RuleKey = std::array<wxString, 4>; // layout, cover, pages, code

    void SetUp() override;
    void TearDown() override;

    // A product "name" of the given kind: layout "name", cover "C", priced
    // for any number of copies (copy count 0) at `price` per copy with
    // weight 100, in `group` at `taxRate`, with a fixed quantity discount
    // when `discount` is not 0.
    void AddProduct(const wxString& name, int32_t price, uint32_t taxRate, const wxString& group,
                    int32_t discount = 0, ProductType type = kProductPhotoBook);
    // Only the format of a product, for a test that prices it itself.
    void AddFormat(const wxString& name, ProductType type);
    // The fees of a group for kCartCountry and invoice, for any weight.
    void AddShipping(const wxString& group, int32_t fee, int32_t paymentFee = 0,
                     int32_t extraFee = 0, ShippingMethod method = kShippingPost);

    // A new book of the product's format (made on first use, type photo
    // book unless AddProduct said otherwise) stored at "/books/<name>.vl";
    // the test holds one reference.
    RefPtr<Book> MakeBook(const wxString& name);
    const PageLayout& Layout(const wxString& name);

    // The rule table as the cart's coupon query.
    CouponQuery Coupons();
    // The coupon server's rules for a code and product; null answers like
    // a failed download.
    void SetRules(const wxString& product, const wxString& code,
                  std::optional<CouponList> rules);
    static RuleKey Key(const wxString& product, const wxString& code);
    int Calls(const wxString& product, const wxString& code) const;
    int TotalCalls() const;

    SimplePriceModel model_{L"EUR", 0};
    // Runs inside every lookup, before it answers (as a modal download
    // dialog would let events run).
    std::function<void()> whileLookingUp_;

private:
    const CouponList* Answer(const wxString& layout, const wxString& cover, const wxString& pages,
                             const wxString& code);

    Cover cover_{L"C", L"C", CoverFields()};
    std::map<wxString, std::unique_ptr<PageLayout>> layouts_;
    std::map<RuleKey, std::optional<CouponList>> rules_;
    std::map<RuleKey, int> calls_;
    std::vector<std::unique_ptr<WorkMode>> workModes_;
};
