#include "render/ImageResampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Weights are fixed point and sum to exactly one per target pixel.
//
// The vertical pass sums whole source rows in 32 bits per sample, with
// weights of 14 fraction bits (at most 255 << 14).
//
// The horizontal pass has two forms. The general one narrows those sums to
// 16 bits (8 bits below the sample) and sums them with weights of 14 bits,
// again within 32 bits per sample. The packed one, for the common case of at
// most four taps per target pixel (shrinking by less than 3), keeps 2 bits
// below the sample and holds the three samples of a pixel in 21-bit lanes of
// one 64-bit word: with weights of 11 bits a lane sums to at most
// 1020 << 11 < 1 << 21, so one multiplication per tap serves all three
// colours without carries between lanes. Its results stay within one level
// of the general form's.
constexpr int kDownBits = 14;
constexpr int kWideAcrossBits = 14;
constexpr int kWideColumnBits = 8;
constexpr int kPackedAcrossBits = 11;
constexpr int kPackedColumnBits = 2;
constexpr int kLaneBits = 21;
constexpr uint64_t kLaneMask = (uint64_t(1) << kLaneBits) - 1;
constexpr int kMaxPackedTaps = 4;
static_assert((255u << (kPackedColumnBits + kPackedAcrossBits)) < (1u << kLaneBits),
              "a packed lane must not carry into the next");
static_assert(3 * kLaneBits <= 64, "three lanes per word");

// For each target index along one side: the first source index it reads
// and the weights of `count` consecutive source indices from there. Every
// target reads the same number of sources (padded with zero weights), so the
// inner loops run a fixed count the compiler can unroll.
struct Taps {
    int count = 0;
    std::vector<int> first;
    std::vector<uint32_t> weights; // count per target

    const uint32_t* Weights(int target) const { return weights.data() + size_t(target) * count; }
};

// The weights of one target pixel before padding.
struct Span {
    int first;
    std::vector<uint32_t> weights;
};

// One side of the part of a picture that is resampled: the picture has
// `count` pixels along it; the part starts at `begin` and runs for `length`,
// in units of 1/`subpixels` of a pixel. A whole side is {n, 0, n, 1}; a cut
// of a stored picture on a decode at N/8 lies on eighths of its pixels.
struct Side {
    int count;
    int64_t begin;
    int64_t length;
    int64_t subpixels;
};

// Shrinking (or keeping): target pixel i of `to` covers
// [begin * to + i * length, begin * to + (i + 1) * length), where a source
// pixel is subpixels * to units wide; each source pixel weighs what it
// covers of that. The weights are rounded on the running total, so they sum
// to exactly one and none goes negative however many source pixels one
// target pixel covers.
Span BoxSpan(const Side& side, int to, int i, uint32_t one)
{
    const int64_t unit = side.subpixels * to;
    const int64_t begin = side.begin * to + int64_t(i) * side.length;
    const int64_t end = begin + side.length;
    Span span{int(begin / unit), {}};
    const int last = std::min(int((end - 1) / unit), side.count - 1);
    int64_t covered = 0;
    uint32_t given = 0;
    for (int j = span.first; j <= last; ++j) {
        covered += std::min(end, int64_t(j + 1) * unit) - std::max(begin, int64_t(j) * unit);
        const auto upTo = uint32_t((covered * one + side.length / 2) / side.length);
        span.weights.push_back(upTo - given);
        given = upTo;
    }
    return span;
}

// The source pixels the part touches, first and last.
int FirstTouched(const Side& side)
{
    return int(side.begin / side.subpixels);
}

int LastTouched(const Side& side)
{
    return std::min(side.count,
                    int((side.begin + side.length + side.subpixels - 1) / side.subpixels))
           - 1;
}

// Growing: the centre of target pixel i sits at source position
// (2 * begin * to + (2i + 1) * length - subpixels * to) / (2 * subpixels * to),
// measured between source pixel centres; it mixes the two source pixels
// around it. Beyond the first and last centre of the pixels the part
// touches their edge pixel is repeated: nothing outside the part shows.
Span LinearSpan(const Side& side, int to, int i, uint32_t one)
{
    const int low = FirstTouched(side);
    const int high = LastTouched(side);
    const int64_t denominator = 2 * side.subpixels * to;
    const int64_t position =
        2 * side.begin * to + (2 * int64_t(i) + 1) * side.length - side.subpixels * to;
    if (position <= low * denominator)
        return Span{low, {one}};
    const int64_t left = position / denominator;
    if (left >= high)
        return Span{high, {one}};
    const auto right =
        uint32_t(((position % denominator) * one + denominator / 2) / denominator);
    return Span{int(left), {one - right, right}};
}

// The cubic B-spline: the smooth kernel of bicubic scaling, positive
// within two source pixels of the centre and summing to one over the four
// source pixels around any position.
double CubicBSpline(double x)
{
    x = std::abs(x);
    if (x < 1)
        return (4 - 6 * x * x + 3 * x * x * x) / 6;
    if (x < 2)
        return (2 - x) * (2 - x) * (2 - x) / 6;
    return 0;
}

// Bicubic scaling, either way: the centre of target pixel i sits at source
// position (begin + (i + 1/2) * length / to) / subpixels - 1/2, measured
// between source pixel centres; the four source pixels around it weigh by
// the cubic B-spline. Beyond the pixels the part touches their edge pixel is
// repeated (it takes the weight of those outside). The weights are rounded
// on the running total, so they sum to exactly one.
Span CubicSpan(const Side& side, int to, int i, uint32_t one)
{
    const double position = (double(side.begin) * to + (i + 0.5) * double(side.length))
                                / (double(side.subpixels) * to)
                            - 0.5;
    const int centre = int(std::floor(position));
    const double t = position - centre;
    const int low = FirstTouched(side);
    const int high = LastTouched(side);
    const int first = std::clamp(centre - 1, low, high);
    const int last = std::clamp(centre + 2, low, high);
    Span span{first, std::vector<uint32_t>(size_t(last - first + 1), 0)};
    double total = 0;
    uint32_t given = 0;
    for (int k = -1; k <= 2; ++k) {
        total += CubicBSpline(k - t);
        const uint32_t upTo = k == 2 ? one : uint32_t(std::lround(total * one));
        span.weights[size_t(std::clamp(centre + k, first, last) - first)] += upTo - given;
        given = upTo;
    }
    return span;
}

enum class Kernel { kAverage, kCubic };

// The taps of one side with weights of `bits` fraction bits: averaging
// (box when shrinking, linear when growing) or bicubic.
Taps ComputeTaps(const Side& side, int to, int bits, Kernel kernel)
{
    const uint32_t one = 1u << bits;
    const bool shrinking = side.length >= side.subpixels * to;
    std::vector<Span> spans;
    spans.reserve(size_t(to));
    Taps taps;
    for (int i = 0; i < to; ++i) {
        if (kernel == Kernel::kCubic)
            spans.push_back(CubicSpan(side, to, i, one));
        else
            spans.push_back(shrinking ? BoxSpan(side, to, i, one) : LinearSpan(side, to, i, one));
        taps.count = std::max(taps.count, int(spans.back().weights.size()));
    }
    taps.first.resize(size_t(to));
    taps.weights.assign(size_t(to) * size_t(taps.count), 0);
    for (int i = 0; i < to; ++i) {
        const Span& span = spans[size_t(i)];
        // A span near the end starts earlier, with zeros in front, so that
        // every read stays inside the row.
        const int first = std::min(span.first, side.count - taps.count);
        taps.first[size_t(i)] = first;
        std::copy(span.weights.begin(), span.weights.end(),
                  taps.weights.begin() + ptrdiff_t(size_t(i) * taps.count + (span.first - first)));
    }
    return taps;
}

// The general horizontal pass: one row of narrowed column sums to the
// target row.
template <int Channels>
void ResampleWideRow(const uint16_t* columns, unsigned char* out, int targetWidth,
                     const Taps& across)
{
    constexpr int shift = kWideColumnBits + kWideAcrossBits;
    constexpr uint32_t half = 1u << (shift - 1);
    for (int x = 0; x < targetWidth; ++x, out += Channels) {
        const uint32_t* weight = across.Weights(x);
        const uint16_t* in = columns + size_t(across.first[x]) * Channels;
        uint32_t sum[Channels] = {};
        for (int k = 0; k < across.count; ++k, in += Channels)
            for (int c = 0; c < Channels; ++c)
                sum[c] += weight[k] * in[c];
        for (int c = 0; c < Channels; ++c)
            out[c] = static_cast<unsigned char>((sum[c] + half) >> shift);
    }
}

// The packed horizontal pass: one row of packed column sums to the target
// row, with `Count` taps per target.
template <int Channels, int Count>
void ResamplePackedRow(const uint64_t* columns, unsigned char* out, int targetWidth,
                       const Taps& across)
{
    constexpr int shift = kPackedColumnBits + kPackedAcrossBits;
    constexpr uint64_t half = uint64_t(1) << (shift - 1);
    for (int x = 0; x < targetWidth; ++x, out += Channels) {
        const uint32_t* weight = across.Weights(x);
        const uint64_t* in = columns + across.first[x];
        uint64_t sum = 0;
        for (int k = 0; k < Count; ++k)
            sum += weight[k] * in[k];
        for (int c = 0; c < Channels; ++c)
            out[c] = static_cast<unsigned char>((((sum >> (c * kLaneBits)) & kLaneMask) + half) >> shift);
    }
}

// Sums the source rows that target row `y` covers, per sample; the source
// rows lie `stride` bytes apart.
void SumDown(const unsigned char* source, size_t stride, size_t rowLength, const Taps& down,
             int y, std::vector<uint32_t>& sums)
{
    const uint32_t* weight = down.Weights(y);
    const unsigned char* row = source + size_t(down.first[y]) * stride;
    for (size_t s = 0; s < rowLength; ++s)
        sums[s] = weight[0] * row[s];
    for (int k = 1; k < down.count; ++k) {
        row += stride;
        const uint32_t w = weight[k];
        if (w == 0)
            continue;
        for (size_t s = 0; s < rowLength; ++s)
            sums[s] += w * row[s];
    }
}

template <int Channels>
void ResampleWide(const unsigned char* source, size_t stride, int sourceColumns,
                  unsigned char* target, const wxSize& to, const Taps& across, const Taps& down)
{
    constexpr int narrow = kDownBits - kWideColumnBits;
    const size_t rowLength = size_t(sourceColumns) * Channels;
    std::vector<uint32_t> sums(rowLength);
    std::vector<uint16_t> columns(rowLength);
    for (int y = 0; y < to.y; ++y) {
        SumDown(source, stride, rowLength, down, y, sums);
        for (size_t s = 0; s < rowLength; ++s)
            columns[s] = static_cast<uint16_t>((sums[s] + (1u << (narrow - 1))) >> narrow);
        ResampleWideRow<Channels>(columns.data(), target + size_t(y) * size_t(to.x) * Channels,
                                  to.x, across);
    }
}

template <int Channels>
void ResamplePacked(const unsigned char* source, size_t stride, int sourceColumns,
                    unsigned char* target, const wxSize& to, const Taps& across, const Taps& down)
{
    constexpr int narrow = kDownBits - kPackedColumnBits;
    constexpr uint32_t half = 1u << (narrow - 1);
    const size_t rowLength = size_t(sourceColumns) * Channels;
    std::vector<uint32_t> sums(rowLength);
    std::vector<uint64_t> columns(static_cast<size_t>(sourceColumns));
    for (int y = 0; y < to.y; ++y) {
        SumDown(source, stride, rowLength, down, y, sums);
        const uint32_t* sum = sums.data();
        for (int x = 0; x < sourceColumns; ++x, sum += Channels) {
            uint64_t packed = 0;
            for (int c = 0; c < Channels; ++c)
                packed |= uint64_t((sum[c] + half) >> narrow) << (c * kLaneBits);
            columns[size_t(x)] = packed;
        }
        unsigned char* out = target + size_t(y) * size_t(to.x) * Channels;
        switch (across.count) {
        case 1: ResamplePackedRow<Channels, 1>(columns.data(), out, to.x, across); break;
        case 2: ResamplePackedRow<Channels, 2>(columns.data(), out, to.x, across); break;
        case 3: ResamplePackedRow<Channels, 3>(columns.data(), out, to.x, across); break;
        default: ResamplePackedRow<Channels, 4>(columns.data(), out, to.x, across); break;
        }
    }
}

// One plane of `Channels` interleaved samples per pixel, its rows `stride`
// bytes apart, of which the taps read `sourceColumns` from `source` on: for
// each target row the source rows it covers are summed down first, then
// across.
template <int Channels>
void ResamplePlane(const unsigned char* source, size_t stride, int sourceColumns,
                   unsigned char* target, const wxSize& to, const Taps& wideAcross,
                   const Taps& packedAcross, const Taps& down)
{
    if (packedAcross.count <= kMaxPackedTaps)
        ResamplePacked<Channels>(source, stride, sourceColumns, target, to, packedAcross, down);
    else
        ResampleWide<Channels>(source, stride, sourceColumns, target, to, wideAcross, down);
}

// The part of `image` that `across` and `down` give resampled into
// `target`, which has the size wanted and alpha exactly when `image` has it.
// A part on whole pixels of the target's size is copied.
void ResampleRegion(const wxImage& image, const Side& across, const Side& down, wxImage& target,
                    Kernel kernel)
{
    const wxSize to = target.GetSize();
    const size_t width = size_t(image.GetWidth());
    auto onWholePixels = [](const Side& side, int size) {
        return side.length == side.subpixels * size && side.begin % side.subpixels == 0;
    };
    if (onWholePixels(across, to.x) && onWholePixels(down, to.y)) {
        const size_t x = size_t(across.begin / across.subpixels);
        const size_t y = size_t(down.begin / down.subpixels);
        for (int row = 0; row < to.y; ++row)
            std::memcpy(target.GetData() + size_t(row) * size_t(to.x) * 3,
                        image.GetData() + ((y + size_t(row)) * width + x) * 3, size_t(to.x) * 3);
        if (image.HasAlpha())
            for (int row = 0; row < to.y; ++row)
                std::memcpy(target.GetAlpha() + size_t(row) * size_t(to.x),
                            image.GetAlpha() + (y + size_t(row)) * width + x, size_t(to.x));
        return;
    }
    const Taps downTaps = ComputeTaps(down, to.y, kDownBits, kernel);
    Taps packedAcross = ComputeTaps(across, to.x, kPackedAcrossBits, kernel);
    Taps wideAcross;
    if (packedAcross.count > kMaxPackedTaps)
        wideAcross = ComputeTaps(across, to.x, kWideAcrossBits, kernel);
    // Only the columns the taps read are summed down: a narrow cut of a
    // wide picture costs its own width.
    Taps& used = packedAcross.count > kMaxPackedTaps ? wideAcross : packedAcross;
    const int firstColumn = used.first.front();
    const int columns = used.first.back() + used.count - firstColumn;
    for (int& first : used.first)
        first -= firstColumn;
    ResamplePlane<3>(image.GetData() + size_t(firstColumn) * 3, width * 3, columns,
                     target.GetData(), to, wideAcross, packedAcross, downTaps);
    if (image.HasAlpha())
        ResamplePlane<1>(image.GetAlpha() + firstColumn, width, columns, target.GetAlpha(), to,
                         wideAcross, packedAcross, downTaps);
}

wxImage Resample(const wxImage& image, const wxSize& size, Kernel kernel)
{
    if (!image.IsOk() || size.x <= 0 || size.y <= 0)
        return wxImage();
    const wxSize from = image.GetSize();
    if (from == size)
        return image;
    wxImage result(size.x, size.y, false);
    if (!result.IsOk())
        return wxImage();
    if (image.HasAlpha())
        result.SetAlpha();
    ResampleRegion(image, Side{from.x, 0, from.x, 1}, Side{from.y, 0, from.y, 1}, result, kernel);
    if (image.HasMask())
        result.SetMaskColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue());
    return result;
}

} // namespace

wxImage ResampleImage(const wxImage& image, const wxSize& size)
{
    return Resample(image, size, Kernel::kAverage);
}

bool ResampleRegionInto(const wxImage& image, const wxRect& region, wxImage& target,
                        int subpixels)
{
    if (!image.IsOk() || !target.IsOk() || region.IsEmpty() || subpixels < 1
        || !wxRect(0, 0, image.GetWidth() * subpixels, image.GetHeight() * subpixels)
                .Contains(region)
        || image.HasAlpha() != target.HasAlpha())
        return false;
    ResampleRegion(image, Side{image.GetWidth(), region.x, region.width, subpixels},
                   Side{image.GetHeight(), region.y, region.height, subpixels}, target,
                   Kernel::kAverage);
    return true;
}

wxImage ResampleImageBicubic(const wxImage& image, const wxSize& size)
{
    return Resample(image, size, Kernel::kCubic);
}

wxImage ScaleImage(const wxImage& image, const wxSize& size, wxImageResizeQuality quality)
{
    if (quality == wxIMAGE_QUALITY_BICUBIC)
        return ResampleImageBicubic(image, size);
    return image.Scale(size.x, size.y, quality);
}
