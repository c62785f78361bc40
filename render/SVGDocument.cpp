/*
 * Parses an SVG into a path store, fixes the bounds to be drawn once in the constructor, and draws
 * by folding bounds, target rectangle and caller's matrix into one affine mapping. Each drawing
 * method checks its buffer, gets the mapping from MapOnto, wraps the caller's pixels without
 * copying them and hands over to one pass of the store. LoadSVGDocument is the entry that turns a
 * constructor's exception into null.
 */
#include "render/SVGDocument.h"

#include "render/SVGException.h"
#include "render/SVGNumbers.h"
#include "render/SVGReader.h"

#include <agg_rendering_buffer.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <exception>

namespace {

// Relaxed ordering is enough, because the count guards no other data.
std::atomic<int32_t> liveDocuments{0};

// The last test keeps the row stride, width times bytesPerPixel, within int: at three bytes a
// width above 715827882 is refused.
bool FitsBuffer(const unsigned char* pixels, int width, int height, int bytesPerPixel)
{
    return pixels != nullptr && width > 0 && height > 0 &&
           width <= std::numeric_limits<int>::max() / bytesPerPixel;
}

double AlphaFactor(const wxColour& colour)
{
    return colour.Alpha() / 255.0;
}

agg::rgba8 ToAgg(const wxColour& colour)
{
    return agg::rgba8(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
}

} // namespace

SVGDocument::SVGDocument(const void* data, size_t size)
{
    // Counted first: the destructor runs only for a finished construction,
    // so a failure below takes the count back itself.
    liveDocuments.fetch_add(1, std::memory_order_relaxed);
    try {
        SVGReader reader(store_);
        reader.Parse(static_cast<const char*>(data), size);
        title_ = reader.GetTitle();

        bool inRange = true;
        // Runs even when a viewBox replaces the result below, so vertices out of range are
        // rejected either way.
        store_.ComputeBounds(&bounds_.x1, &bounds_.y1, &bounds_.x2, &bounds_.y2, &inRange);
        if (!inRange)
            throw agg::svg::exception("SVGDocument: Coordinates out of range");

        const SVGReader::ViewBox& box = reader.GetViewBox();
        // A viewBox with minX 10, minY 20, width 100 and height 50 gives bounds from (10,20) to
        // (110,70). Without a positive width and height the box around the vertices stays.
        if (box.width > 0 && box.height > 0) {
            bounds_ = Bounds{box.minX, box.minY, box.minX + box.width, box.minY + box.height};
            // Written as a negated "all within range" so that NaN, for which every comparison is
            // false, is rejected too.
            if (!(std::fabs(bounds_.x1) <= SVGPathStore::kMaxValue &&
                  std::fabs(bounds_.y1) <= SVGPathStore::kMaxValue &&
                  std::fabs(bounds_.x2) <= SVGPathStore::kMaxValue &&
                  std::fabs(bounds_.y2) <= SVGPathStore::kMaxValue))
                throw agg::svg::exception("SVGDocument: Coordinates out of range");
        }
    } catch (...) {
        liveDocuments.fetch_sub(1, std::memory_order_relaxed);
        throw;
    }
}

SVGDocument::~SVGDocument()
{
    liveDocuments.fetch_sub(1, std::memory_order_relaxed);
}

int32_t SVGDocument::GetLiveCount()
{
    return liveDocuments.load(std::memory_order_relaxed);
}

// Default bounds run from 1 down to 0, so their width is -1 and they count as empty. NaN fails the
// comparisons with 0, and infinity fails isfinite.
bool SVGDocument::HasExtent() const
{
    const double width = bounds_.x2 - bounds_.x1;
    const double height = bounds_.y2 - bounds_.y1;
    return width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
}

// Moves the bounds' corner to the origin, scales each axis to the rectangle, moves to its corner
// and applies matrix last. Bounds (10,20) to (110,70) on a 200x200 rectangle at (5,5) scale by 2
// and 4, so (60,45) lands on (105,105) before matrix. The HasExtent test also keeps the divisions
// from having a zero divisor.
bool SVGDocument::MapOnto(int width, int height, const wxRect& rect,
                          const agg::trans_affine& matrix, agg::trans_affine* mapping) const
{
    if (width <= 0 || height <= 0 || rect.width <= 0 || rect.height <= 0 || !HasExtent() ||
        !IsFiniteTransform(matrix))
        return false;
    agg::trans_affine m = agg::trans_affine_translation(-bounds_.x1, -bounds_.y1);
    m *= agg::trans_affine_scaling(rect.width / (bounds_.x2 - bounds_.x1),
                                   rect.height / (bounds_.y2 - bounds_.y1));
    m *= agg::trans_affine_translation(rect.x, rect.y);
    m *= matrix;
    // Finite factors can still overflow when multiplied, so the product is tested again; *mapping
    // is written only on success.
    if (!IsFiniteTransform(m))
        return false;
    *mapping = m;
    return true;
}

void SVGDocument::RenderAlpha(unsigned char* plane, int width, int height, const wxRect& rect,
                              const agg::trans_affine& matrix) const
{
    agg::trans_affine mapping;
    if (!FitsBuffer(plane, width, height, 1) || !MapOnto(width, height, rect, matrix, &mapping))
        return;
    agg::rendering_buffer buffer(plane, unsigned(width), unsigned(height), width);
    store_.RenderAlphaPass(buffer, mapping, 1.0);
}

void SVGDocument::RenderColoured(unsigned char* rgb, int width, int height, const wxRect& rect,
                                 double lineWidth, const wxColour& colour,
                                 const agg::trans_affine& matrix) const
{
    agg::trans_affine mapping;
    if (!colour.IsOk() || !FitsBuffer(rgb, width, height, 3) ||
        !MapOnto(width, height, rect, matrix, &mapping))
        return;
    // Rows are packed, so the stride is exactly three bytes per pixel; FitsBuffer has already
    // ruled out overflow here.
    agg::rendering_buffer buffer(rgb, unsigned(width), unsigned(height), width * 3);
    store_.RenderOutlinePass(buffer, mapping, lineWidth, ToAgg(colour), AlphaFactor(colour));
}

void SVGDocument::RenderTinted(unsigned char* rgb, int width, int height, const wxRect& rect,
                               const wxColour& colour, const agg::trans_affine& matrix) const
{
    agg::trans_affine mapping;
    if (!colour.IsOk() || !FitsBuffer(rgb, width, height, 3) ||
        !MapOnto(width, height, rect, matrix, &mapping))
        return;
    agg::rendering_buffer buffer(rgb, unsigned(width), unsigned(height), width * 3);
    store_.RenderTintedPass(buffer, mapping, ToAgg(colour), AlphaFactor(colour));
}

void SVGDocument::Render(unsigned char* rgb, int width, int height, const wxRect& rect,
                         double opacity, const agg::trans_affine& matrix) const
{
    agg::trans_affine mapping;
    if (!FitsBuffer(rgb, width, height, 3) || !MapOnto(width, height, rect, matrix, &mapping))
        return;
    agg::rendering_buffer buffer(rgb, unsigned(width), unsigned(height), width * 3);
    store_.RenderOwnColours(buffer, mapping, opacity);
}

RefPtr<SVGDocument> LoadSVGDocument(const void* data, size_t size)
{
    if (data == nullptr && size != 0)
        return nullptr;
    try {
        // A null pointer with size 0 becomes an empty text, so the reader gets a real pointer and
        // judges empty input itself.
        return RefPtr<SVGDocument>::Adopt(new SVGDocument(data == nullptr ? "" : data, size));
    } catch (const agg::svg::exception&) {
        return nullptr;
    } catch (const std::exception&) {
        // Out of memory for a huge document.
        return nullptr;
    }
}
