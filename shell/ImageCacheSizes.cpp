/*
 * Integer arithmetic throughout: width 1920 gives side 480 and threshold 230400; budget 640 gives
 * 128 and 85 before the shift.
 */
#include "shell/ImageCacheSizes.h"

ImageCacheSizes ComputeImageCacheSizes(int displayWidth, unsigned budgetMiB)
{
    ImageCacheSizes sizes;
    sizes.preshrinkSide = displayWidth > 0 ? displayWidth / 4 : 0;
    sizes.largeThreshold = int64_t(sizes.preshrinkSide) * sizes.preshrinkSide;
    sizes.largeBudget = (uint64_t(budgetMiB) * 60 / 300) << 20;
    sizes.smallBudget = (uint64_t(budgetMiB) * 40 / 300) << 20;
    return sizes;
}
