// How large the image caches may grow on this machine: the large-image
// threshold and pre-shrink side follow the display width, the two budgets
// the image memory budget that start-up measured. Application::LoadClientData
// applies them; the imprint's system report shows them.
#pragma once

#include <cstdint>

struct ImageCacheSizes {
    int preshrinkSide = 0;      // a quarter of the display width, in pixels
    int64_t largeThreshold = 0; // preshrinkSide squared, in pixels
    // 60/300 and 40/300 of the budget in whole MiB, shifted left by 20: the
    // caches take the figure as their budget in pixels.
    uint64_t largeBudget = 0;
    uint64_t smallBudget = 0;
};

// Sizes for a display `displayWidth` pixels wide and a budget of
// `budgetMiB` MiB. Every quotient is an integer, taken before the shift.
ImageCacheSizes ComputeImageCacheSizes(int displayWidth, unsigned budgetMiB);
