/*
 * Prices a quantity by asking the price model at the finished product's page count, and again at
 * page count 0 when that gives no price.
 */
#include "products/QuantityPrice.h"

#include "resources/PageLayout.h"
#include "shop/PriceModel.h"

uint32_t GetMadeBookPageCount(int productType)
{
    switch (productType) {
    case kProductPostcard:
    case kProductGreetingCard:
    case kProductFlipchart:
        return 2;
    case kProductFoldingCard:
        return 4;
    case kProductCanvas:
        return 1;
    default:
        return 0;
    }
}

std::unique_ptr<PriceResult> GetQuantityPrice(const PriceModel& model, const PageLayout& layout,
                                              const Cover& cover, uint32_t copies)
{
    const uint32_t pages = GetMadeBookPageCount(layout.GetType());
    std::unique_ptr<PriceResult> price = model.GetPrice(layout, cover, pages, copies, nullptr);
    // With `pages` already 0 a second call would only repeat the first. The result of the second
    // call is returned even when it is negative too.
    if (price->price.amount < 0 && pages != 0)
        price = model.GetPrice(layout, cover, 0, copies, nullptr);
    return price;
}
