/*
 * Stores a price list in tables keyed by name and answers price, option, discount and shipping
 * questions from them. Prices nest by product, cover, copy count and page count, while discounts,
 * shipping classes and countries stand in tables of their own. Price queries go through FindCover,
 * FindTable and FindPriceRecord, so they agree on which record applies to a line, and product
 * shipping takes its weight from that same record. The Add operations must be finished before
 * queries start, because results and returned references point into these tables.
 */
#include "shop/SimplePriceModel.h"

#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Tested before a 64-bit sum is narrowed, so that the casts in LineWeight and GetPrice cannot
// change the value.
bool FitsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min()
           && value <= std::numeric_limits<int32_t>::max();
}

// How often the record's price and weight count: once for a set record,
// once per copy otherwise.
int64_t Multiplier(const PageCountPrice& record, uint32_t copies)
{
    // A record stored under copy count 0 is per copy: at 500 cents, 3 copies cost 1500. One stored
    // under copy count 3 already covers the three: at 1200 it stays 1200.
    return record.perSet ? 1 : copies;
}

// Packing plus the weight of the set or of every copy; nothing when that
// leaves the 32-bit range. A 32-bit weight times a 32-bit count plus a 32-bit
// packing always fits in 64 bits.
std::optional<int32_t> LineWeight(const PageCountPrice& record, uint32_t copies)
{
    // Packing counts once even for per-copy records: packing 50, weight 300 and 3 copies give 950.
    const int64_t weight = record.packing + Multiplier(record, copies) * record.weight;
    if (!FitsInt32(weight))
        return std::nullopt;
    return static_cast<int32_t>(weight);
}

// The getters return references, so a missing entry needs an object that outlives the call; this
// and the next two functions each keep one shared empty object for that.
const std::vector<uint32_t>& NoCounts()
{
    static const std::vector<uint32_t> empty;
    return empty;
}

const PageCountTable& NoPageCounts()
{
    static const PageCountTable empty;
    return empty;
}

const wxArrayString& NoNames()
{
    static const wxArrayString empty;
    return empty;
}

// Both key forms index the same shipping_ table. Storing and looking up go through these two
// functions, so a change to the format reaches both sides.
wxString ProductShippingKey(const wxString& productType, int32_t paymentType)
{
    return productType + L"/" + PaymentTypeName(paymentType);
}

wxString GroupShippingKey(const wxString& group, const wxString& country, int32_t paymentType)
{
    return group + L"/" + country + L"/" + PaymentTypeName(paymentType);
}

} // namespace

// The currency goes into every Money the model returns; the stored amounts are bare cents.
SimplePriceModel::SimplePriceModel(const wxString& currency, int32_t expiry)
    : currency_(currency), expiry_(expiry)
{
}

SimplePriceModel::~SimplePriceModel() = default;

// ---- Building the tables ---------------------------------------------------

void SimplePriceModel::AddProduct(const wxString& layout, uint32_t taxRate, const wxString& group)
{
    // try_emplace leaves an existing entry alone, so a repeated layout keeps the covers and prices
    // already stored with it.
    const auto [entry, added] = products_.try_emplace(layout);
    if (added) {
        entry->second.taxRate = taxRate;
        entry->second.group = group;
    }
}

void SimplePriceModel::AddPageCountPrice(const wxString& layout, const wxString& cover,
                                         uint32_t copies, uint32_t pages, int32_t price,
                                         int32_t weight, int32_t packing)
{
    ProductPrices* product = FindProduct(layout);
    if (product == nullptr)
        return;
    // The product is checked first because this line creates the cover and the table when they are
    // new.
    PageCountTable& table = product->covers[cover].tables.FindOrAdd(copies);
    PageCountPrice& record = table.FindOrAdd(pages);
    // Resetting the record also drops the option prices set for it, so a repeated page count needs
    // its options added again afterwards.
    record = PageCountPrice();
    record.price = price;
    record.weight = weight;
    record.packing = packing;
    // Copy count 0 marks prices for a single copy, which Multiplier scales; any other count holds
    // the price of the whole set.
    record.perSet = copies != 0;
}

void SimplePriceModel::AddPageCountOptionPrice(const wxString& layout, const wxString& cover,
                                               uint32_t copies, uint32_t pages,
                                               const wxString& option, const wxString& value,
                                               int32_t price)
{
    ProductPrices* product = FindProduct(layout);
    if (product == nullptr)
        return;
    PageCountTable& table = product->covers[cover].tables.FindOrAdd(copies);
    // Find rather than FindOrAdd: an option price must not create a page count, which would then
    // be sold at a base price of 0.
    PageCountPrice* record = table.Find(pages);
    if (record != nullptr)
        record->options.SetPrice(option, value, price);
}

void SimplePriceModel::AddOptionPrice(const wxString& layout, const wxString& cover,
                                      const wxString& option, const wxString& value,
                                      int32_t price)
{
    ProductPrices* product = FindProduct(layout);
    if (product == nullptr)
        return;
    if (cover.empty()) {
        // The product's own options: every cover read so far gets them.
        for (auto& entry : product->covers)
            entry.second.options.SetPrice(option, value, price);
        return;
    }
    // Looked up with find, since the [] operator would create a cover that has options but no
    // prices.
    const auto found = product->covers.find(cover);
    if (found != product->covers.end())
        found->second.options.SetPrice(option, value, price);
}

void SimplePriceModel::AddDiscount(const wxString& layout, uint32_t bookCount, DiscountType type,
                                   int32_t amount)
{
    // Entries stay in the order added, which decides between equal thresholds in GetPrice. Results
    // hold pointers to these entries, so the list must not grow once prices are being asked for.
    discounts_[layout].emplace_back(bookCount, type, amount);
}

void SimplePriceModel::AddCountry(const Country& country)
{
    // The country may already exist because a shipping price named it first; then that object is
    // updated, which keeps the link to its payment methods in one place.
    Country* known = countries_.Find(country.GetName());
    if (known != nullptr)
        known->Assign(country);
    else
        countries_.Put(country.GetName(), std::make_unique<Country>(country));
}

void SimplePriceModel::AddCountryShippingPrice(const wxString& group, int32_t max,
                                               const wxString& country, PaymentType paymentType,
                                               ShippingMethod method, int32_t shippingFee,
                                               int32_t paymentFeeInclTax, int32_t extraFee,
                                               int32_t shippingFee2)
{
    // Classes are appended unsorted and duplicates are kept; FindShippingPrice does the choosing.
    shipping_[GroupShippingKey(group, country, paymentType)].push_back(
        ShippingPrice{max, method, shippingFee, paymentFeeInclTax, extraFee, shippingFee2});

    Country* known = countries_.Find(country);
    if (known == nullptr) {
        auto added = std::make_unique<Country>(country, 0);
        added->SetDisplayName(wxString());
        // Taken before the move empties `added`; handing over ownership does not change the
        // object's address.
        known = added.get();
        countries_.Put(country, std::move(added));
    }
    // Payment types are noted per country, not per group. A type allowed through one group's table
    // can still have no weight class for another group, and that query answers with fees of -1.
    known->AddPaymentMethod(paymentType);
}

void SimplePriceModel::AddShippingPrice(const wxString& productType, PaymentType paymentType,
                                        int32_t max, ShippingMethod method, int32_t shippingFee,
                                        int32_t paymentFeeInclTax, int32_t extraFee)
{
    // The last fee, for several products, stays 0 because GetProductShippingCost always asks for
    // the one-product fee.
    shipping_[ProductShippingKey(productType, paymentType)].push_back(
        ShippingPrice{max, method, shippingFee, paymentFeeInclTax, extraFee, 0});
}

// ---- Queries ---------------------------------------------------------------

bool SimplePriceModel::WriteXML(XMLWriter&) const
{
    return true;
}

const Country* SimplePriceModel::GetCountry(const wxString& name) const
{
    return countries_.Find(name);
}

const std::vector<uint32_t>& SimplePriceModel::GetCopyCounts(const PageLayout& layout,
                                                             const Cover& cover) const
{
    const CoverPrices* prices = FindCover(layout.GetName(), cover.GetName());
    return prices != nullptr ? prices->tables.GetCounts() : NoCounts();
}

const PageCountTable& SimplePriceModel::GetPageCountTable(const PageLayout& layout,
                                                          const Cover& cover,
                                                          uint32_t copies) const
{
    const CoverPrices* prices = FindCover(layout.GetName(), cover.GetName());
    // Uses the same fallback as GetPrice, so the page counts offered for a quantity are the ones
    // that can be priced for it.
    const PageCountTable* table = prices != nullptr ? FindTable(*prices, copies) : nullptr;
    return table != nullptr ? *table : NoPageCounts();
}

const DiscountList* SimplePriceModel::GetDiscounts(const PageLayout& layout, const Cover&) const
{
    // Discounts are kept per layout, so the cover plays no part. Null means that none were added.
    const auto found = discounts_.find(layout.GetName());
    return found != discounts_.end() ? &found->second : nullptr;
}

const wxArrayString& SimplePriceModel::GetOptionNames(const PageLayout& layout,
                                                      const Cover& cover) const
{
    const CoverPrices* prices = FindCover(layout.GetName(), cover.GetName());
    // Lists only options priced for the cover as a whole; an option priced solely for some page
    // count does not appear here.
    return prices != nullptr ? prices->options.GetOptionNames() : NoNames();
}

// Gives the option price as stored, before GetPrice multiplies it for per-copy records. The answer
// is also 0 when the cover or the option is unknown, so 0 does not prove that the option exists.
Money SimplePriceModel::GetOptionPrice(const PageLayout& layout, const Cover& cover,
                                       uint32_t pages, uint32_t copies, const wxString& option,
                                       const wxString& value) const
{
    const CoverPrices* prices = FindCover(layout.GetName(), cover.GetName());
    if (prices == nullptr)
        return Money(0, currency_);
    const PageCountPrice* record = FindPriceRecord(prices, pages, copies);
    return Money(FindOptionPrice(*prices, record, option, value), currency_);
}

// Always returns a result, even for an unknown product, which gets tax rate 0 and an empty group.
// Option prices scale like the base price: a per-copy record of 500 with an option of 50 gives
// 1500 + 150 = 1650 for 3 copies.
std::unique_ptr<PriceResult> SimplePriceModel::GetPrice(const PageLayout& layout,
                                                        const Cover& cover, uint32_t pages,
                                                        uint32_t copies,
                                                        const OptionChoices* choices) const
{
    const ProductPrices* product = FindProduct(layout.GetName());
    const CoverPrices* prices = FindCover(layout.GetName(), cover.GetName());
    // A record is found only through a cover, so `prices` is not null wherever `record` is not
    // null.
    const PageCountPrice* record = FindPriceRecord(prices, pages, copies);

    int32_t price = -1;
    int32_t weight = 0;
    if (record != nullptr) {
        const int64_t n = Multiplier(*record, copies);
        const std::optional<int32_t> lineWeight = LineWeight(*record, copies);
        int64_t total = record->price * n;
        bool available = lineWeight.has_value() && FitsInt32(total);
        if (choices != nullptr) {
            for (auto choice = choices->begin(); available && choice != choices->end();
                 ++choice) {
                // |total| < 2^31 and |option × n| < 2^63 - 2^31: the sum fits.
                total += FindOptionPrice(*prices, record, choice->first, choice->second) * n;
                // The running total is checked after each option, and leaving the range ends the
                // loop; a later negative option price cannot bring the line back.
                available = FitsInt32(total);
            }
        }
        if (available) {
            price = static_cast<int32_t>(total);
            weight = *lineWeight;
        }
    }

    // The largest threshold reached, the first of equal ones; the price it
    // works on is the line before any discount.
    const Discount* discount = nullptr;
    const DiscountList* discounts = GetDiscounts(layout, cover);
    if (discounts != nullptr) {
        for (const Discount& candidate : *discounts) {
            // With thresholds 5, 10, 10 and 20 and 12 copies, 5 is taken, the first 10 replaces
            // it, the second is not greater and 20 is not reached. A threshold of 0 never applies.
            if (candidate.bookCount >= 1 && candidate.bookCount <= copies
                && (discount == nullptr || candidate.bookCount > discount->bookCount))
                discount = &candidate;
        }
    }
    const int32_t discountAmount = discount != nullptr ? discount->GetDiscount(price) : 0;

    // The discount is not subtracted here; the result carries the full price and the discount
    // amount side by side.
    return std::make_unique<PriceResult>(
        Money(price, currency_), product != nullptr ? product->taxRate : 0, weight,
        product != nullptr ? product->group : wxString(), discount,
        Money(discountAmount, currency_));
}

std::unique_ptr<ShippingCost> SimplePriceModel::GetGroupShippingCost(const wxString& group,
                                                                     int32_t weight,
                                                                     const wxString& country,
                                                                     int32_t paymentType,
                                                                     int32_t productCount) const
{
    const ShippingPrice* entry =
        FindShippingPrice(GroupShippingKey(group, country, paymentType), weight);
    // The tax rate is 0 because the key names a group, not a product with its own rate. A product
    // count below 2 takes shippingFee, anything else shippingFee2.
    return MakeShippingCost(entry, 0, productCount < 2);
}

std::unique_ptr<ShippingCost> SimplePriceModel::GetProductShippingCost(const PageLayout& layout,
                                                                       const Cover& cover,
                                                                       uint32_t pages,
                                                                       uint32_t copies,
                                                                       int32_t paymentType) const
{
    const ProductPrices* product = FindProduct(layout.GetName());
    const uint32_t taxRate = product != nullptr ? product->taxRate : 0;
    const PageCountPrice* record =
        FindPriceRecord(FindCover(layout.GetName(), cover.GetName()), pages, copies);
    // Empty both for a line without a record and for a weight outside the 32-bit range; either way
    // the shipment is refused below.
    const std::optional<int32_t> weight =
        record != nullptr ? LineWeight(*record, copies) : std::nullopt;
    if (!weight)
        return MakeShippingCost(nullptr, taxRate, true);
    // The key uses the name of the layout's product type, not the layout's own name as the price
    // tables do, so layouts of one type share their weight classes.
    const wxString key =
        ProductShippingKey(PageLayout::GetProductTypeName(layout.GetType()), paymentType);
    return MakeShippingCost(FindShippingPrice(key, *weight), taxRate, true);
}

void SimplePriceModel::DumpTables() const
{
    // The program keeps no log, so there is nowhere to dump to.
}

// ---- Lookups ---------------------------------------------------------------

const SimplePriceModel::ProductPrices* SimplePriceModel::FindProduct(const wxString& layout) const
{
    const auto found = products_.find(layout);
    return found != products_.end() ? &found->second : nullptr;
}

// The form the Add operations write through. It does not create a product, so prices for a layout
// without AddProduct are dropped.
SimplePriceModel::ProductPrices* SimplePriceModel::FindProduct(const wxString& layout)
{
    const auto found = products_.find(layout);
    return found != products_.end() ? &found->second : nullptr;
}

const SimplePriceModel::CoverPrices* SimplePriceModel::FindCover(const wxString& layout,
                                                                 const wxString& cover) const
{
    const ProductPrices* product = FindProduct(layout);
    if (product == nullptr)
        return nullptr;
    const auto found = product->covers.find(cover);
    return found != product->covers.end() ? &found->second : nullptr;
}

const PageCountTable* SimplePriceModel::FindTable(const CoverPrices& cover, uint32_t copies)
{
    // Copy count 0 stands in only for quantities the lab does not list.
    const PageCountTable* table = cover.tables.Find(copies);
    // With tables for 0 and 10, 10 copies use the set prices of table 10, while 12 copies use
    // table 0 and are multiplied by 12.
    return table != nullptr ? table : cover.tables.Find(0);
}

const PageCountPrice* SimplePriceModel::FindPriceRecord(const CoverPrices* cover, uint32_t pages,
                                                        uint32_t copies)
{
    if (cover == nullptr)
        return nullptr;
    // The table is settled before the page count is looked up: a page count missing from the table
    // for exactly these copies is not sought again in table 0.
    const PageCountTable* table = FindTable(*cover, copies);
    return table != nullptr ? table->Find(pages) : nullptr;
}

int32_t SimplePriceModel::FindOptionPrice(const CoverPrices& cover, const PageCountPrice* record,
                                          const wxString& option, const wxString& value)
{
    // A price set for the page count wins over the cover's, even when it is 0: with 300 on the
    // cover and 0 on the record the option is free. The optional tells such a 0 from a missing
    // price.
    if (record != nullptr) {
        if (const std::optional<int32_t> price = record->options.FindPrice(option, value))
            return *price;
    }
    // An option that neither level prices adds nothing to the line and does not make it
    // unavailable.
    return cover.options.FindPrice(option, value).value_or(0);
}

const ShippingPrice* SimplePriceModel::FindShippingPrice(const wxString& key,
                                                         int32_t weight) const
{
    const auto found = shipping_.find(key);
    if (found == shipping_.end())
        return nullptr;
    const ShippingPrice* best = nullptr;
    for (const ShippingPrice& entry : found->second) {
        // The whole list is scanned because it need not be sorted. With limits 1000, 5000 and
        // 2000, a weight of 1000 takes the first class, 1500 takes 2000, and 5001 finds none.
        if (entry.max >= weight && (best == nullptr || entry.max < best->max))
            best = &entry;
    }
    return best;
}

std::unique_ptr<ShippingCost> SimplePriceModel::MakeShippingCost(const ShippingPrice* entry,
                                                                 uint32_t taxRate,
                                                                 bool oneProduct) const
{
    const int32_t shippingFee =
        entry != nullptr ? (oneProduct ? entry->shippingFee : entry->shippingFee2) : -1;
    // A weight class with a negative fee of any kind is refused as a whole,
    // as a negative shipping fee always was: a fee never lowers the bill.
    if (entry == nullptr || shippingFee < 0 || entry->paymentFeeInclTax < 0 ||
        entry->extraFee < 0) {
        const Money none(-1, currency_);
        // The method here only fills the field; callers recognise a refused shipment by its fees
        // of -1. The tax rate is still passed on.
        return std::make_unique<ShippingCost>(kShippingPost, taxRate, none, none, none);
    }
    return std::make_unique<ShippingCost>(entry->method, taxRate, Money(shippingFee, currency_),
                                          Money(entry->paymentFeeInclTax, currency_),
                                          Money(entry->extraFee, currency_));
}
