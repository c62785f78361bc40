// Answers every price question of the program: what a product line costs
// and weighs with its cover, page count, quantity and option choices, which
// tax rate, product group and quantity discount it has, which quantities
// and page counts are offered, what shipping and the payment method cost,
// and where the lab delivers. The cart, the summary pages, the payment and
// export pages, the product wizards and the page-count dialog ask it.
//
// The price-list reader fills the one implementation, SimplePriceModel; the
// model is read-only afterwards and lives on the GUI thread.
//
// Conventions: amounts are gross cents in GetCurrency(); a price of -1 means
// the product is not offered in that form, a fee of -1 that the shipment is
// not possible. Queries never fail: unknown names give -1 prices and fees,
// 0 option prices, empty lists or null. Lists returned by reference, and the
// discount a PriceResult points to, belong to the model: drop them before
// the model. Layouts and covers are keyed by their names.
#pragma once

#include "foundation/XMLExportable.h"
#include "model/Book.h"
#include "shop/Discount.h"
#include "shop/Money.h"
#include "shop/PageCountTable.h"
#include "shop/PriceResult.h"
#include "shop/ShippingCost.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Country;
class Cover;
class PageLayout;

// The options chosen for a line: option name -> value name. A value the
// model does not know (the empty one included) costs nothing.
using OptionChoices = std::map<wxString, wxString>;

class PriceModel : public XMLExportable {
public:
    ~PriceModel() override = default;

    // The model is not written anywhere; implementations write nothing.
    bool WriteXML(XMLWriter& writer) const override = 0;

    virtual const wxString& GetCurrency() const = 0;
    // Seconds since 1970-01-01 00:00:00 local time; 0 when the list gave none.
    virtual int32_t GetExpiry() const = 0;
    virtual wxString GetMessage() const = 0;
    virtual wxString GetAddress() const = 0;

    // The delivery countries in the order they first appeared.
    virtual const wxArrayString& GetCountryNames() const = 0;
    virtual const Country* GetCountry(const wxString& name) const = 0;

    // The cover's copy counts, ascending; 0 stands for "any number of copies,
    // priced per copy". Empty for an unknown layout or cover.
    virtual const std::vector<uint32_t>& GetCopyCounts(const PageLayout& layout,
                                                       const Cover& cover) const = 0;
    // The page counts offered at that copy count (GetCounts(), ascending):
    // the copy count's own table, else copy count 0's, else an empty table.
    virtual const PageCountTable& GetPageCountTable(const PageLayout& layout, const Cover& cover,
                                                    uint32_t copies) const = 0;
    // The layout's quantity discounts, or null. The cover does not matter.
    virtual const DiscountList* GetDiscounts(const PageLayout& layout,
                                             const Cover& cover) const = 0;
    // The cover's options in first-seen order; options that only a page-count
    // record prices are not listed. Empty when unknown.
    virtual const wxArrayString& GetOptionNames(const PageLayout& layout,
                                                const Cover& cover) const = 0;
    // The price of one option value for one copy (or the whole set): the
    // page-count record's price, else the cover's, else 0.
    virtual Money GetOptionPrice(const PageLayout& layout, const Cover& cover, uint32_t pages,
                                 uint32_t copies, const wxString& option,
                                 const wxString& value) const = 0;
    // The line's price with its options, before the quantity discount, and
    // the discount that applies. `choices` may be null.
    virtual std::unique_ptr<PriceResult> GetPrice(const PageLayout& layout, const Cover& cover,
                                                  uint32_t pages, uint32_t copies,
                                                  const OptionChoices* choices) const = 0;
    // The fees for the products of one group shipped together; tax rate 0.
    virtual std::unique_ptr<ShippingCost> GetGroupShippingCost(const wxString& group,
                                                               int32_t weight,
                                                               const wxString& country,
                                                               int32_t paymentType,
                                                               int32_t productCount) const = 0;
    // The fees for one product line shipped alone, with the layout's tax rate.
    virtual std::unique_ptr<ShippingCost> GetProductShippingCost(const PageLayout& layout,
                                                                 const Cover& cover,
                                                                 uint32_t pages, uint32_t copies,
                                                                 int32_t paymentType) const = 0;
    // A diagnostic walk over the tables; it has no visible effect.
    virtual void DumpTables() const = 0;

    // True when the expiry lies before the current local time. `clock`
    // reads the time (tests pass their own).
    bool IsExpired(Book::Clock clock = &Book::ReadSystemClock) const;

    // The same questions for a book: its root's layout and cover, and where
    // no page count is given, the root's total page count.
    const std::vector<uint32_t>& GetCopyCounts(const Book& book) const;
    const PageCountTable& GetPageCountTable(const Book& book, uint32_t copies) const;
    const DiscountList* GetDiscounts(const Book& book) const;
    const wxArrayString& GetOptionNames(const Book& book) const;
    Money GetOptionPrice(const Book& book, const wxString& option, const wxString& value) const;
    Money GetOptionPrice(const Book& book, uint32_t copies, const wxString& option,
                         const wxString& value) const;
    Money GetOptionPrice(const Book& book, uint32_t pages, uint32_t copies,
                         const wxString& option, const wxString& value) const;
    std::unique_ptr<PriceResult> GetPrice(const Book& book, uint32_t copies,
                                          const OptionChoices* choices) const;
    std::unique_ptr<PriceResult> GetPriceFor(const Book& book, uint32_t pages, uint32_t copies,
                                             const OptionChoices* choices) const;
    std::unique_ptr<ShippingCost> GetShippingCost(const Book& book, uint32_t copies,
                                                  int32_t paymentType) const;
    std::unique_ptr<ShippingCost> GetShippingCostFor(const Book& book, uint32_t pages,
                                                     uint32_t copies, int32_t paymentType) const;
};
