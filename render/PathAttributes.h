// The presentation of one SVG path, and of one level of the SVG reader's
// attribute stack: colours, flags, stroke geometry and the transform from the
// path's user space to the document's. Defaults are SVG's: black fill, no
// stroke, width 1, miter joins with limit 4, butt caps.
#pragma once

#include <agg_color_rgba.h>
#include <agg_math_stroke.h>
#include <agg_trans_affine.h>

struct PathAttributes {
    // Where the path's vertices start in the path storage.
    unsigned index = 0;
    agg::rgba8 fillColour{0, 0, 0, 255};
    agg::rgba8 strokeColour{0, 0, 0, 255};
    bool fillFlag = true;
    bool strokeFlag = false;
    // No attribute of the supported subset sets it: fills use the non-zero rule.
    bool evenOddFlag = false;
    agg::line_join_e lineJoin = agg::miter_join;
    agg::line_cap_e lineCap = agg::butt_cap;
    double miterLimit = 4.0;
    // In user units: strokes scale with the transform.
    double strokeWidth = 1.0;
    agg::trans_affine transform;
};
