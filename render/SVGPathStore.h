// The paths of one SVG document, each with its own PathAttributes, in
// document order, and the four ways of drawing them. SVGReader fills it;
// SVGDocument owns it and draws it.
//
// Building (the reader's order): begin_path, then vertices into GetStorage()
// (AGG path commands: 1 move-to, 2 line-to, 3 and 4 curve points, 0x4F close),
// then end_path. begin_path pushes a copy of the top of the attribute stack
// for the path's own attributes, which are set through cur_attr; end_path
// stores them with the path and pops. "g" levels use push_attr / pop_attr.
// Stack errors throw agg::svg::exception.
//
// Drawing is const and uses no shared state, so one store can be drawn on
// several threads at once.
#pragma once

#include "render/PathAttributes.h"

#include <agg_color_rgba.h>
#include <agg_path_storage.h>
#include <agg_rendering_buffer.h>
#include <agg_trans_affine.h>

#include <cstddef>
#include <vector>

class SVGPathStore {
public:
    SVGPathStore() = default;
    SVGPathStore(const SVGPathStore&) = delete;
    SVGPathStore& operator=(const SVGPathStore&) = delete;

    void begin_path();
    void end_path();
    void push_attr();
    void pop_attr();
    PathAttributes& cur_attr();

    agg::path_storage& GetStorage() { return storage_; }
    const agg::path_storage& GetStorage() const { return storage_; }
    const std::vector<PathAttributes>& GetPaths() const { return paths_; }
    size_t GetAttributeStackDepth() const { return attributeStack_.size(); }

    // Empties storage, paths and stack.
    void Clear();

    // The box around every stored vertex (curve control points included)
    // mapped through its path's transform, as x1, y1, x2, y2; (1, 1, 0, 0)
    // when there is no vertex. Stroke widths are not included. Sets *inRange
    // to false when a vertex (as stored or mapped) or a stroke width lies
    // beyond kMaxValue or is not a number: drawing arithmetic on it would
    // overflow (the box is then meaningless).
    void ComputeBounds(double* x1, double* y1, double* x2, double* y2, bool* inRange) const;

    // The largest coordinate or stroke width a document may hold. Squares of
    // products of such values still fit a double, so curve flattening and
    // stroking never meet an overflow; no drawing comes near it.
    static constexpr double kMaxValue = 1e70;

    // The passes draw every path through its transform followed by matrix,
    // clipped to the buffer, with linear gamma. Opacities are 0..1; colour
    // alphas are multiplied by the paths' own fill or stroke alpha / 255.
    // rgb: 3 bytes a pixel, red first; grey: one byte a pixel.
    //
    // The document's own fill and stroke colours.
    void RenderOwnColours(agg::rendering_buffer& rgb, const agg::trans_affine& matrix,
                          double opacity) const;
    // Fills and strokes as in the document, all in colour's red, green, blue.
    void RenderTintedPass(agg::rendering_buffer& rgb, const agg::trans_affine& matrix,
                          const agg::rgba8& colour, double opacity) const;
    // Every path stroked, fill and stroke flags ignored, with a line `width`
    // target pixels wide (exactly so when the matrix scales both axes alike).
    void RenderOutlinePass(agg::rendering_buffer& rgb, const agg::trans_affine& matrix,
                           double width, const agg::rgba8& colour, double opacity) const;
    // Fill and stroke coverage blended into an alpha plane as value 255.
    void RenderAlphaPass(agg::rendering_buffer& grey, const agg::trans_affine& matrix,
                         double opacity) const;

private:
    agg::path_storage storage_;
    std::vector<PathAttributes> paths_;
    std::vector<PathAttributes> attributeStack_;
};
