// Hand-drawn looking lines of the planner calendar style: a straight line
// broken into a chain of short segments whose inner vertices wobble sideways
// at random. The wobble is drawn anew at every call, so two drawings of one
// page differ; the chain always starts and ends exactly at its end points.
// Both draw with the context's current pen and use RandomInt().
#pragma once

#include <cstdint>

class RenderContext;

// A vertical chain from (x, top) to (x, bottom): vertices every `step`
// pixels below top, each moved sideways by -step/16 .. +step/16, while the
// next vertex would stay short of bottom; then a last segment to
// (x, bottom). One straight line when the room is no longer than one step,
// and also when step is 0 or less (a tiny preview whose centimetre rounds
// to 0 pixels).
void DrawJitteredLine(RenderContext& context, int32_t x, int32_t top, int32_t bottom,
                      int32_t step);

// The same chain turned sideways: from (left, y) to (right, y), vertices
// every `step` pixels to the right, each moved up or down.
void DrawJitteredHorizontalLine(RenderContext& context, int32_t y, int32_t left,
                                int32_t right, int32_t step);
