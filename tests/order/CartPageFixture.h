// Carts for the order wizard's cart and summary tests: small formats of our
// own (each with the user options a test gives it), books of those formats
// with the real work modes of the designer, a SimplePriceModel priced
// through its Add operations, and coupon rules per format and code. The cart
// is an OrderRun's, made for invoice payment to Germany.
//
// Every format has the cover "C" and reports kFixturePages pages; books are
// stored at "/books/<file>.vl" unless the test gives a path.
#pragma once

#include "WizardPageFixture.h"

#include "foundation/RefPtr.h"
#include "model/Book.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "shop/Coupon.h"
#include "order/OrderRun.h"
#include "shop/SimplePriceModel.h"
#include "cart/ShoppingCart.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

inline constexpr unsigned kFixturePages = 24;

// A user option: its name (also its display name) and its values as
// (name, text) pairs; no values makes a custom option.
struct FixtureOption {
    wxString name;
    std::vector<std::pair<wxString, wxString>> values;
};

class CartPageFixture : public WizardPageFixture {
public:
    void SetUp() override;
    void TearDown() override;

    // A format "name" of `type` with options on the format and on its cover.
    void AddFormat(const wxString& name, ProductType type,
                   const std::vector<FixtureOption>& layoutOptions = {},
                   const std::vector<FixtureOption>& coverOptions = {});
    // A format priced at `price` per copy for any copy count (copy count 0),
    // weight 100, in `group` at 19 % unless told otherwise.
    void AddPricedFormat(const wxString& name, ProductType type, int32_t price,
                         const wxString& group = L"books", uint32_t taxRate = 1900);
    // Shipping of a group to Germany for invoice payment.
    void AddShipping(const wxString& group, int32_t fee, int32_t paymentFee = 0,
                     int32_t extraFee = 0);
    // The rules a code grants for products of `format`.
    void SetRules(const wxString& format, const wxString& code, CouponList rules);

    // A new book of the format at "/books/<file>.vl" (or `path`); the test
    // holds one reference.
    RefPtr<Book> MakeBook(const wxString& format, const wxString& file,
                          const wxString& path = wxString());
    // Hands the cart a reference of its own; the test keeps its own.
    bool Add(const RefPtr<Book>& book);
    // Makes a book of the format and adds it.
    RefPtr<Book> AddBook(const wxString& format, const wxString& file);

    // The order run over `model`, made anew with an empty cart (for invoice
    // to Germany).
    ShoppingCart& NewCart();
    ShoppingCart& Cart() { return run_->GetCart(); }
    OrderRun& Run() { return *run_; }

    SimplePriceModel& Model() { return *model_; }
    // Drops the cart and starts an empty price model; formats stay.
    void ResetModel();

private:
    std::unique_ptr<SimplePriceModel> model_ = std::make_unique<SimplePriceModel>(L"EUR", 0);
    std::map<wxString, std::unique_ptr<PageLayout>> layouts_;
    std::map<wxString, std::unique_ptr<Cover>> covers_;
    std::map<std::pair<wxString, wxString>, CouponList> rules_;
    std::vector<RefPtr<Book>> books_;
    std::unique_ptr<OrderRun> run_;
};
