// The price model filled from the price list. The price-list reader makes
// one with the list's currency and expiry, calls the Add operations and the
// two setters as it reads, and hands it over read-only; nothing changes it
// afterwards. Names (layout, cover, option, value, group, country) are
// compared exactly.
//
// Building rules, as the reader relies on them:
// - AddProduct keeps the first tax rate and group of a layout.
// - The price and option operations need the layout's product first (else
//   they add nothing); covers and copy-count tables are made on demand, and
//   a page count given again replaces the earlier record.
// - AddOptionPrice with an empty cover name reaches the covers the product
//   has at that moment; AddPageCountOptionPrice needs its page-count record.
// - AddDiscount needs no product.
// - AddCountryShippingPrice makes a missing country (postcode length 0, no
//   display name) and allows the payment type there; AddCountry merges into
//   a country of the same name.
//
// Line prices, option sums and weights are computed in 64 bits; a line whose
// price or weight leaves the 32-bit range is not available (price -1,
// weight 0, shipping fees -1), so hostile figures never wrap. A weight class
// with any negative fee answers like no class at all (fees -1: not
// possible), and a quantity discount never exceeds its line.
#pragma once

#include "resources/OrderedTable.h"
#include "shop/PriceModel.h"
#include "shop/ShippingPrice.h"
#include "records/Country.h"
#include "records/CustomerTypes.h"

#include <wx/hashmap.h>

#include <unordered_map>

class SimplePriceModel : public PriceModel {
public:
    SimplePriceModel(const wxString& currency, int32_t expiry);
    ~SimplePriceModel() override;
    SimplePriceModel(const SimplePriceModel&) = delete;
    SimplePriceModel& operator=(const SimplePriceModel&) = delete;

    void SetMessage(const wxString& message) { message_ = message; }
    void SetAddress(const wxString& address) { address_ = address; }

    void AddProduct(const wxString& layout, uint32_t taxRate, const wxString& group);
    void AddPageCountPrice(const wxString& layout, const wxString& cover, uint32_t copies,
                           uint32_t pages, int32_t price, int32_t weight, int32_t packing);
    void AddPageCountOptionPrice(const wxString& layout, const wxString& cover, uint32_t copies,
                                 uint32_t pages, const wxString& option, const wxString& value,
                                 int32_t price);
    void AddOptionPrice(const wxString& layout, const wxString& cover, const wxString& option,
                        const wxString& value, int32_t price);
    void AddDiscount(const wxString& layout, uint32_t bookCount, DiscountType type,
                     int32_t amount);
    void AddCountry(const Country& country);
    // Key group/country/payment keyword.
    void AddCountryShippingPrice(const wxString& group, int32_t max, const wxString& country,
                                 PaymentType paymentType, ShippingMethod method,
                                 int32_t shippingFee, int32_t paymentFeeInclTax,
                                 int32_t extraFee, int32_t shippingFee2);
    // Key product-type keyword/payment keyword; shippingFee2 is 0.
    void AddShippingPrice(const wxString& productType, PaymentType paymentType, int32_t max,
                          ShippingMethod method, int32_t shippingFee, int32_t paymentFeeInclTax,
                          int32_t extraFee);

    bool WriteXML(XMLWriter& writer) const override;
    const wxString& GetCurrency() const override { return currency_; }
    int32_t GetExpiry() const override { return expiry_; }
    wxString GetMessage() const override { return message_; }
    wxString GetAddress() const override { return address_; }
    const wxArrayString& GetCountryNames() const override { return countries_.GetKeys(); }
    const Country* GetCountry(const wxString& name) const override;
    const std::vector<uint32_t>& GetCopyCounts(const PageLayout& layout,
                                               const Cover& cover) const override;
    const PageCountTable& GetPageCountTable(const PageLayout& layout, const Cover& cover,
                                            uint32_t copies) const override;
    const DiscountList* GetDiscounts(const PageLayout& layout, const Cover& cover) const override;
    const wxArrayString& GetOptionNames(const PageLayout& layout,
                                        const Cover& cover) const override;
    Money GetOptionPrice(const PageLayout& layout, const Cover& cover, uint32_t pages,
                         uint32_t copies, const wxString& option,
                         const wxString& value) const override;
    std::unique_ptr<PriceResult> GetPrice(const PageLayout& layout, const Cover& cover,
                                          uint32_t pages, uint32_t copies,
                                          const OptionChoices* choices) const override;
    std::unique_ptr<ShippingCost> GetGroupShippingCost(const wxString& group, int32_t weight,
                                                       const wxString& country,
                                                       int32_t paymentType,
                                                       int32_t productCount) const override;
    std::unique_ptr<ShippingCost> GetProductShippingCost(const PageLayout& layout,
                                                         const Cover& cover, uint32_t pages,
                                                         uint32_t copies,
                                                         int32_t paymentType) const override;
    void DumpTables() const override;

    // The book forms of the base.
    using PriceModel::GetCopyCounts;
    using PriceModel::GetDiscounts;
    using PriceModel::GetOptionNames;
    using PriceModel::GetOptionPrice;
    using PriceModel::GetPageCountTable;
    using PriceModel::GetPrice;

private:
    // One cover of a product: its copy counts (GetCounts(), ascending) with
    // their page-count tables, and the option prices for the cover as a whole.
    struct CoverPrices {
        CountTable<PageCountTable> tables;
        OptionPrices options;
    };

    template <typename T>
    using NameTable = std::unordered_map<wxString, T, wxStringHash, wxStringEqual>;

    struct ProductPrices {
        uint32_t taxRate = 0;
        wxString group;
        NameTable<CoverPrices> covers;
    };

    const ProductPrices* FindProduct(const wxString& layout) const;
    ProductPrices* FindProduct(const wxString& layout);
    const CoverPrices* FindCover(const wxString& layout, const wxString& cover) const;
    // The table of exactly `copies`, else of copy count 0, else null.
    static const PageCountTable* FindTable(const CoverPrices& cover, uint32_t copies);
    // The record of exactly `pages` in that table; null when any step is
    // missing. There is no fallback for page counts.
    static const PageCountPrice* FindPriceRecord(const CoverPrices* cover, uint32_t pages,
                                                 uint32_t copies);
    static int32_t FindOptionPrice(const CoverPrices& cover, const PageCountPrice* record,
                                   const wxString& option, const wxString& value);
    // The weight class with the smallest `max` not below the weight (the
    // first of equal ones), or null.
    const ShippingPrice* FindShippingPrice(const wxString& key, int32_t weight) const;
    std::unique_ptr<ShippingCost> MakeShippingCost(const ShippingPrice* entry,
                                                   uint32_t taxRate, bool oneProduct) const;

    wxString currency_;
    int32_t expiry_;
    wxString message_;
    wxString address_;
    NameTable<ProductPrices> products_;
    NameTable<ShippingPriceList> shipping_;
    NameTable<DiscountList> discounts_;
    OrderedTable<Country> countries_;
};
