// How the new-product pages price a quantity of cards, flipcharts and
// canvases: at the page count the made book will have, the same count the
// cart prices the line with. Shared by the quantity page and the form pages
// of those kinds.
#pragma once

#include <cstdint>
#include <memory>

class Cover;
class PageLayout;
class PriceModel;
struct PriceResult;

// The page count of a new book of the product type: 2 for postcards,
// greeting cards and flipcharts, 4 for folding cards, 1 for canvases, 0 for
// every other kind.
uint32_t GetMadeBookPageCount(int productType);

// The price of `copies` of the format and cover without options, at the
// made book's page count; a price list without a record for that count is
// asked for page count 0 instead. Never null; a negative amount means no
// price.
std::unique_ptr<PriceResult> GetQuantityPrice(const PriceModel& model, const PageLayout& layout,
                                              const Cover& cover, uint32_t copies);
