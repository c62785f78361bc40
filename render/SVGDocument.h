// One SVG picture, parsed once and drawn any number of times into any
// rectangle of an RGB image or of an alpha plane. Frame shapes, frame borders
// and clip-art graphics each draw one or two documents.
//
// Documents are created by LoadSVGDocument (which never throws) and shared
// by reference count: whoever holds a RefPtr<SVGDocument> keeps it alive.
// A document never changes after construction, so several threads may draw
// it at once.
//
// Drawing maps the document's bounds (its viewBox, or the box around its
// vertices when it has no usable viewBox) onto `rect`, stretched on each axis
// independently, then applies `matrix`, and clips to the whole image (not to
// rect). A document without extent on an axis, an empty rect, an image
// without pixels or a matrix that is not finite draws nothing.
#pragma once

#include "foundation/RefCounter.h"
#include "foundation/RefPtr.h"
#include "render/SVGPathStore.h"

#include <agg_trans_affine.h>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstddef>
#include <cstdint>

class SVGDocument : public RefCounter {
public:
    struct Bounds {
        double x1 = 1;
        double y1 = 1;
        double x2 = 0;
        double y2 = 0;
    };

    // Parses an SVG document from memory; throws agg::svg::exception on any
    // reader error and when a coordinate or transform is not a finite number.
    SVGDocument(const void* data, size_t size);
    ~SVGDocument() override;
    SVGDocument(const SVGDocument&) = delete;
    SVGDocument& operator=(const SVGDocument&) = delete;

    // The part of the document's user space that is mapped onto a target.
    const Bounds& GetBounds() const { return bounds_; }
    // Whether the bounds have an extent on both axes.
    bool HasExtent() const;
    const SVGPathStore& GetPathStore() const { return store_; }
    const std::string& GetTitle() const { return title_; }

    // Coverage (fills and strokes, at their own alpha) blended into an alpha
    // plane of width × height bytes: only ever raises it.
    void RenderAlpha(unsigned char* plane, int width, int height, const wxRect& rect,
                     const agg::trans_affine& matrix) const;
    // rgb: width × height pixels of three bytes (red, green, blue), no padding.
    // Every path's outline in colour, `lineWidth` target pixels wide, at
    // colour's alpha times each path's stroke alpha.
    void RenderColoured(unsigned char* rgb, int width, int height, const wxRect& rect,
                        double lineWidth, const wxColour& colour,
                        const agg::trans_affine& matrix) const;
    // The document's fills and strokes in colour's red, green and blue, at
    // colour's alpha times each path's own fill or stroke alpha.
    void RenderTinted(unsigned char* rgb, int width, int height, const wxRect& rect,
                      const wxColour& colour, const agg::trans_affine& matrix) const;
    // The document in its own colours; opacity 0..1.
    void Render(unsigned char* rgb, int width, int height, const wxRect& rect, double opacity,
                const agg::trans_affine& matrix) const;

    // How many documents exist right now, for leak checks.
    static int32_t GetLiveCount();

private:
    // The matrix that maps the bounds onto rect and then applies matrix;
    // false when nothing can be drawn.
    bool MapOnto(int width, int height, const wxRect& rect, const agg::trans_affine& matrix,
                 agg::trans_affine* mapping) const;

    SVGPathStore store_;
    Bounds bounds_;
    std::string title_;
};

// Reads an SVG document from memory: none for malformed XML or anything the
// reader rejects (the reason is not reported). Numbers are read with "." as
// the decimal point whatever any thread's locale is, and no locale changes.
// Never throws.
RefPtr<SVGDocument> LoadSVGDocument(const void* data, size_t size);
