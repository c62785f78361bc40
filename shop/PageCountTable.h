// The prices of one cover at one copy count, by page count. Copy count 0
// holds per-copy prices; any other copy count holds set records whose price
// and weight cover the whole quantity.
#pragma once

#include "shop/CountTable.h"
#include "shop/OptionPrices.h"

#include <cstdint>

struct PageCountPrice {
    int32_t price = 0;   // cents, for one copy or for the whole set
    int32_t weight = 0;  // for one copy or for the whole set
    int32_t packing = 0; // once per line
    bool perSet = false; // true when the record belongs to a copy count other than 0
    OptionPrices options;
};

// GetCounts() lists the page counts ascending.
using PageCountTable = CountTable<PageCountPrice>;
