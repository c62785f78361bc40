#include "calendar/JitteredLines.h"

#include "foundation/Arithmetic.h"
#include "render/RenderContext.h"

namespace {

// Walks the chain along one axis: `along` runs from start to end, `across`
// is the line's fixed coordinate. Points are handed out in (along, across)
// order and turned into pixels by the caller's mapping.
template <typename MakePoint>
void DrawChain(RenderContext& context, int32_t across, int32_t start, int32_t end,
               int32_t step, MakePoint makePoint)
{
    // A step of 0 or less would never advance: one straight line instead.
    if (step <= 0) {
        context.DrawLine(makePoint(start, across), makePoint(end, across));
        return;
    }
    // 64-bit positions: start + step must not overflow near the int range.
    int64_t position = int64_t{start} + step;
    int32_t previous = across;
    if (position < end) {
        for (;;) {
            const int32_t wobble = MulDivRound(RandomInt(), step / 8, 32767) - step / 16;
            const int32_t next = across + wobble;
            context.DrawLine(makePoint(static_cast<int32_t>(position - step), previous),
                             makePoint(static_cast<int32_t>(position), next));
            previous = next;
            if (position + step >= end)
                break;
            position += step;
        }
    } else {
        position = start;
    }
    context.DrawLine(makePoint(static_cast<int32_t>(position), previous), makePoint(end, across));
}

} // namespace

void DrawJitteredLine(RenderContext& context, int32_t x, int32_t top, int32_t bottom,
                      int32_t step)
{
    DrawChain(context, x, top, bottom, step,
              [](int32_t along, int32_t across) { return wxPoint(across, along); });
}

void DrawJitteredHorizontalLine(RenderContext& context, int32_t y, int32_t left,
                                int32_t right, int32_t step)
{
    DrawChain(context, y, left, right, step,
              [](int32_t along, int32_t across) { return wxPoint(along, across); });
}
