// Reads any bytes as a price list through PriceParser, then asks the model
// what the cart, the pages and the price-list store ask: prices, options,
// discounts and both kinds of shipping cost for the names the seed lists
// use ("A"/"C", "g", "X"), and every country as the country table merges
// them. Hostile figures must neither wrap nor crash (the sanitizers check
// the arithmetic), and no answer may make a bill wrong: a tax rate above
// 100 %, a discount beyond its line (a negative one is a surcharge the list
// may ask for), or a shipping cost with a negative fee beside a possible
// shipment aborts. wx assertions abort.

#include "fuzz/WxFuzzSetup.h"
#include "fuzz/XMLRoundTrip.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "shop/PriceParser.h"
#include "shop/PriceResult.h"
#include "shop/ShippingCost.h"
#include "shop/UserPrefs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

void CheckShippingCost(const ShippingCost& cost)
{
    const bool none = cost.shippingFee.amount == -1 && cost.paymentFee.amount == -1 &&
                      cost.extraFee.amount == -1;
    const bool possible = cost.shippingFee.amount >= 0 && cost.paymentFee.amount >= 0 &&
                          cost.extraFee.amount >= 0;
    if (!none && !possible)
        std::abort();
}

void CheckPrice(const PriceResult& price)
{
    if (price.taxRate > 10000 || price.discountAmount.amount > std::max(price.price.amount, 0))
        std::abort();
}

void Ask(const SimplePriceModel& model, const PageLayout& layout, const Cover& cover)
{
    const OptionChoices choices = {{L"o", L"v"}, {L"Material", L"ColorMatch"}};
    for (uint32_t copies : model.GetCopyCounts(layout, cover)) {
        for (uint32_t pages : model.GetPageCountTable(layout, cover, copies).GetCounts()) {
            for (uint32_t asked : {copies, copies + 1, 1u, std::numeric_limits<uint32_t>::max()}) {
                const auto price = model.GetPrice(layout, cover, pages, asked, &choices);
                CheckPrice(*price);
                for (int32_t payment = 0; payment < kPaymentTypeCount; ++payment) {
                    CheckShippingCost(
                        *model.GetProductShippingCost(layout, cover, pages, asked, payment));
                    for (int32_t products : {1, 2})
                        CheckShippingCost(*model.GetGroupShippingCost(
                            price->group, price->weight, L"X", payment, products));
                }
            }
        }
    }
    model.GetDiscounts(layout, cover);
    model.GetOptionNames(layout, cover);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitWxForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PriceParser reader;
    const bool wellFormed = ParseInOneBlock(reader, reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<SimplePriceModel> model = reader.TakePriceModel();
    if (!wellFormed || !model)
        return 0;
    model->IsExpired();
    model->GetMessage();
    model->GetAddress();

    UserPrefs prefs;
    for (const wxString& name : model->GetCountryNames()) {
        const Country* country = model->GetCountry(name);
        if (country == nullptr)
            std::abort();
        prefs.MergeCountry(*country);
    }
    if (prefs.GetCountryNames().size() != model->GetCountryNames().size())
        std::abort();

    for (ProductType type : {kProductPhotoBook, kProductPostcard}) {
        PageLayoutFields fields;
        fields.type = type;
        const PageLayout layout(L"A", L"A", fields);
        const Cover cover(L"C", L"C", CoverFields());
        Ask(*model, layout, cover);
    }
    return 0;
}
