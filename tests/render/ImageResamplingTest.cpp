// The resampler of the order export's cut-outs and of bicubic scaling:
// exact sizes, flat colours kept exactly, gradients and noise within a level
// of the box (shrinking) or linear (growing) filter, or of the cubic
// B-spline, computed in floating point, alpha resampled apart from the
// colours, and agreement with the toolkit's high-quality and bicubic
// scaling they replaced.
#include "render/ImageResampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The cubic B-spline.
double CubicBSpline(double x)
{
    x = std::fabs(x);
    return x < 1 ? (4 - 6 * x * x + 3 * x * x * x) / 6 : x < 2 ? std::pow(2 - x, 3) / 6 : 0;
}

// The weights of target index i over the source indices of one side, in
// floating point. Averaging: the area each source pixel covers of the
// target pixel when shrinking; linear interpolation between pixel centres
// when growing, with the edge pixels repeated beyond the outer centres.
// Bicubic: the cubic B-spline around the target's centre, the edge pixels
// repeated beyond the edges.
std::vector<std::vector<double>> ExactWeights(int from, int to, bool cubic)
{
    std::vector<std::vector<double>> weights(size_t(to), std::vector<double>(size_t(from), 0.0));
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        auto& row = weights[size_t(i)];
        if (cubic) {
            const double position = (i + 0.5) * scale - 0.5;
            const int centre = int(std::floor(position));
            for (int j = centre - 1; j <= centre + 2; ++j)
                row[size_t(std::clamp(j, 0, from - 1))] += CubicBSpline(j - position);
        } else if (from >= to) {
            const double begin = i * scale, end = begin + scale;
            for (int j = int(begin); j < from && j < end; ++j)
                row[size_t(j)] = (std::min(end, j + 1.0) - std::max(begin, double(j))) / scale;
        } else {
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(from - 1));
            const int left = int(centre);
            const double fraction = centre - left;
            row[size_t(left)] += 1.0 - fraction;
            if (fraction > 0)
                row[size_t(left + 1)] += fraction;
        }
    }
    return weights;
}

// One plane (`channels` interleaved samples) resampled exactly.
std::vector<double> ExactPlane(const unsigned char* data, int channels, const wxSize& from,
                               const wxSize& to, bool cubic)
{
    const auto across = ExactWeights(from.x, to.x, cubic);
    const auto down = ExactWeights(from.y, to.y, cubic);
    std::vector<double> rows(size_t(to.x) * from.y * channels, 0.0);
    for (int y = 0; y < from.y; ++y)
        for (int x = 0; x < to.x; ++x)
            for (int j = 0; j < from.x; ++j) {
                const double w = across[size_t(x)][size_t(j)];
                if (w == 0)
                    continue;
                for (int c = 0; c < channels; ++c)
                    rows[(size_t(y) * to.x + x) * channels + c] +=
                        w * data[(size_t(y) * from.x + j) * channels + c];
            }
    std::vector<double> result(size_t(to.x) * to.y * channels, 0.0);
    for (int y = 0; y < to.y; ++y)
        for (int j = 0; j < from.y; ++j) {
            const double w = down[size_t(y)][size_t(j)];
            if (w == 0)
                continue;
            for (size_t s = 0; s < size_t(to.x) * channels; ++s)
                result[size_t(y) * to.x * channels + s] += w * rows[size_t(j) * to.x * channels + s];
        }
    return result;
}

// The largest difference between a plane and its exact values.
double MaxError(const unsigned char* got, const std::vector<double>& exact)
{
    double worst = 0;
    for (size_t s = 0; s < exact.size(); ++s)
        worst = std::max(worst, std::fabs(got[s] - exact[s]));
    return worst;
}

enum class Pattern { Flat, Gradient, Noise };

// A picture with alpha: one colour (17, 200, 93) at alpha 128; diagonal
// gradients in every channel; or noise from a fixed sequence.
wxImage MakePicture(const wxSize& size, Pattern pattern)
{
    wxImage image(size.x, size.y, false);
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    uint32_t state = 12345;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x, rgb += 3, ++alpha) {
            switch (pattern) {
            case Pattern::Flat:
                rgb[0] = 17, rgb[1] = 200, rgb[2] = 93, *alpha = 128;
                break;
            case Pattern::Gradient:
                rgb[0] = static_cast<unsigned char>(x * 255 / std::max(1, size.x - 1));
                rgb[1] = static_cast<unsigned char>(y * 255 / std::max(1, size.y - 1));
                rgb[2] = static_cast<unsigned char>((x + y) * 255 / std::max(1, size.x + size.y - 2));
                *alpha = static_cast<unsigned char>(255 - rgb[0]);
                break;
            case Pattern::Noise:
                for (int c = 0; c < 4; ++c) {
                    state = state * 1664525u + 1013904223u;
                    (c < 3 ? rgb[c] : *alpha) = static_cast<unsigned char>(state >> 24);
                }
                break;
            }
        }
    }
    return image;
}

// How far two pictures of one size are apart in their colour samples.
struct Difference {
    double mean = 0;
    int worst = 0;
};

Difference Compare(const wxImage& a, const wxImage& b)
{
    Difference difference;
    long total = 0;
    const size_t samples = size_t(a.GetWidth()) * a.GetHeight() * 3;
    for (size_t s = 0; s < samples; ++s) {
        const int apart = std::abs(int(a.GetData()[s]) - int(b.GetData()[s]));
        total += apart;
        difference.worst = std::max(difference.worst, apart);
    }
    difference.mean = samples ? double(total) / samples : 0;
    return difference;
}

struct SizeCase {
    const char* what;
    wxSize from, to;
};

const SizeCase kSizes[] = {
    {"shrink by 1.5 (a 4/8 decode to its frame)", {300, 200}, {200, 133}},
    {"shrink by 1.125 (a 3/8 decode to its frame)", {225, 150}, {200, 133}},
    {"odd sizes, shrink by about 2.5", {257, 131}, {103, 51}},
    {"shrink by over ten", {400, 300}, {37, 23}},
    {"one row less", {64, 64}, {64, 63}},
    {"down to one pixel", {123, 77}, {1, 1}},
    {"one column, one row", {90, 70}, {1, 7}},
    {"grow from one pixel", {1, 1}, {5, 3}},
    {"grow across, shrink down", {50, 40}, {101, 39}},
    {"grow by a pixel", {199, 132}, {200, 133}},
};

// The weights of target index i over the `count` source pixels of one
// side for the part from `begin` for `length` pixels (fractions allowed),
// in floating point: the area each source pixel covers of the target pixel
// when shrinking, linear interpolation between pixel centres when growing,
// the pixels the part touches repeated beyond their outer centres.
std::vector<std::vector<double>> ExactWindowWeights(int count, double begin, double length, int to)
{
    std::vector<std::vector<double>> weights(size_t(to), std::vector<double>(size_t(count), 0.0));
    const double scale = length / to;
    for (int i = 0; i < to; ++i) {
        auto& row = weights[size_t(i)];
        if (scale >= 1) {
            const double from = begin + i * scale, until = from + scale;
            for (int j = int(from); j < count && j < until; ++j)
                row[size_t(j)] = (std::min(until, j + 1.0) - std::max(from, double(j))) / scale;
        } else {
            const double low = std::floor(begin);
            const double high = std::min(double(count), std::ceil(begin + length)) - 1;
            const double centre = std::clamp(begin + (i + 0.5) * scale - 0.5, low, high);
            const int left = int(centre);
            row[size_t(left)] += 1.0 - (centre - left);
            if (centre > left)
                row[size_t(left + 1)] += centre - left;
        }
    }
    return weights;
}

// The colours of the part of `image` given in 1/`subpixels` of a pixel,
// resampled to `to` exactly.
std::vector<double> ExactWindow(const wxImage& image, const wxRect& region, int subpixels,
                                const wxSize& to)
{
    const auto across = ExactWindowWeights(image.GetWidth(), double(region.x) / subpixels,
                                           double(region.width) / subpixels, to.x);
    const auto down = ExactWindowWeights(image.GetHeight(), double(region.y) / subpixels,
                                         double(region.height) / subpixels, to.y);
    std::vector<double> result(size_t(to.x) * to.y * 3, 0.0);
    for (int y = 0; y < to.y; ++y)
        for (int x = 0; x < to.x; ++x)
            for (int sy = 0; sy < image.GetHeight(); ++sy) {
                const double wy = down[size_t(y)][size_t(sy)];
                if (wy == 0)
                    continue;
                for (int sx = 0; sx < image.GetWidth(); ++sx) {
                    const double w = wy * across[size_t(x)][size_t(sx)];
                    if (w == 0)
                        continue;
                    for (int c = 0; c < 3; ++c)
                        result[(size_t(y) * to.x + x) * 3 + c] +=
                            w * image.GetData()[(size_t(sy) * image.GetWidth() + sx) * 3 + c];
                }
            }
    return result;
}

} // namespace

TEST(ImageResamplingTest, SizesFlatColoursAndAccuracy)
{
    for (const bool cubic : {false, true}) {
        SCOPED_TRACE(cubic ? "bicubic" : "averaging");
        const auto resample = cubic ? ResampleImageBicubic : ResampleImage;
        for (const SizeCase& c : kSizes) {
            SCOPED_TRACE(c.what);
            const wxImage flat = resample(MakePicture(c.from, Pattern::Flat), c.to);
            ASSERT_TRUE(flat.IsOk());
            ASSERT_EQ(c.to, flat.GetSize());
            ASSERT_TRUE(flat.HasAlpha());
            // A flat picture stays exactly flat: the weights sum to exactly one.
            for (int y = 0; y < c.to.y; ++y)
                for (int x = 0; x < c.to.x; ++x)
                    ASSERT_TRUE(flat.GetRed(x, y) == 17 && flat.GetGreen(x, y) == 200 &&
                                flat.GetBlue(x, y) == 93 && flat.GetAlpha(x, y) == 128)
                        << "at " << x << "," << y;

            for (Pattern pattern : {Pattern::Gradient, Pattern::Noise}) {
                SCOPED_TRACE(pattern == Pattern::Gradient ? "gradient" : "noise");
                const wxImage source = MakePicture(c.from, pattern);
                const wxImage result = resample(source, c.to);
                ASSERT_EQ(c.to, result.GetSize());
                EXPECT_LE(MaxError(result.GetData(),
                                   ExactPlane(source.GetData(), 3, c.from, c.to, cubic)),
                          1.0);
                EXPECT_LE(MaxError(result.GetAlpha(),
                                   ExactPlane(source.GetAlpha(), 1, c.from, c.to, cubic)),
                          1.0);
            }
        }
    }
}

TEST(ImageResamplingTest, CloseToTheToolkitsHighQualityShrinking)
{
    // wx's box filter averages whole source pixels around each target
    // pixel's centre, ours weighs them by the area they cover: on a smooth
    // picture the two agree within a level or two.
    const SizeCase kShrinks[] = {
        {"by 1.125", {450, 300}, {400, 267}},
        {"by 1.5", {600, 400}, {400, 267}},
        {"by 3, odd", {301, 199}, {100, 66}},
    };
    for (const SizeCase& c : kShrinks) {
        SCOPED_TRACE(c.what);
        wxImage source = MakePicture(c.from, Pattern::Gradient);
        source.ClearAlpha();
        const wxImage ours = ResampleImage(source, c.to);
        const wxImage theirs = source.Scale(c.to.x, c.to.y, wxIMAGE_QUALITY_HIGH);
        ASSERT_EQ(theirs.GetSize(), ours.GetSize());
        EXPECT_FALSE(ours.HasAlpha());
        const Difference difference = Compare(ours, theirs);
        EXPECT_LE(difference.mean, 1.0);
        EXPECT_LE(difference.worst, 3);
    }
}

TEST(ImageResamplingTest, BicubicCloseToTheToolkitsBicubic)
{
    // Both weigh four source pixels by the cubic B-spline; where a target
    // pixel's centre falls differs by a fraction of a source pixel, which on
    // a smooth picture makes a level or two.
    const SizeCase kCases[] = {
        {"a 2/8 decode to the 4K pre-shrink bound", {500, 375}, {480, 360}},
        {"a 2/8 decode to the full-HD bound", {500, 375}, {240, 180}},
        {"growing", {120, 90}, {300, 225}},
    };
    for (const SizeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        wxImage source = MakePicture(c.from, Pattern::Gradient);
        source.ClearAlpha();
        const wxImage ours = ScaleImage(source, c.to, wxIMAGE_QUALITY_BICUBIC);
        const wxImage theirs = source.Scale(c.to.x, c.to.y, wxIMAGE_QUALITY_BICUBIC);
        ASSERT_EQ(theirs.GetSize(), ours.GetSize());
        const Difference difference = Compare(ours, theirs);
        EXPECT_LE(difference.mean, 1.0);
        EXPECT_LE(difference.worst, 3);
    }
    // The other qualities are the toolkit's own.
    const wxImage source = MakePicture({90, 60}, Pattern::Noise);
    for (wxImageResizeQuality quality : {wxIMAGE_QUALITY_NEAREST, wxIMAGE_QUALITY_BILINEAR,
                                         wxIMAGE_QUALITY_BOX_AVERAGE, wxIMAGE_QUALITY_HIGH}) {
        const wxImage theirs = source.Scale(40, 25, quality);
        const wxImage ours = ScaleImage(source, {40, 25}, quality);
        ASSERT_EQ(theirs.GetSize(), ours.GetSize());
        EXPECT_EQ(0, std::memcmp(theirs.GetData(), ours.GetData(), 40 * 25 * 3)) << int(quality);
    }
}

TEST(ImageResamplingTest, SameSizeSharesTheImageAndBadRequestsGiveNone)
{
    wxImage source = MakePicture({40, 30}, Pattern::Noise);
    source.SetMaskColour(1, 2, 3);
    const wxImage same = ResampleImage(source, {40, 30});
    EXPECT_TRUE(same.IsSameAs(source));

    const wxImage smaller = ResampleImage(source, {20, 15});
    ASSERT_TRUE(smaller.IsOk());
    EXPECT_TRUE(smaller.HasMask());
    EXPECT_EQ(1, smaller.GetMaskRed());
    EXPECT_EQ(3, smaller.GetMaskBlue());

    EXPECT_FALSE(ResampleImage(source, {0, 10}).IsOk());
    EXPECT_FALSE(ResampleImage(source, {10, -1}).IsOk());
    EXPECT_FALSE(ResampleImage(wxImage(), {10, 10}).IsOk());
}

// The export resamples its cut straight out of the decoded picture: a
// region must come out exactly as the same region copied out first, at the
// picture's edges too, alpha included, whatever the target held before.
TEST(ImageResamplingTest, ARegionResamplesAsItsCopyDoes)
{
    struct RegionCase {
        const char* what;
        wxRect region;
        wxSize to;
    };
    const RegionCase kRegions[] = {
        {"inside, shrunk by 1.5", {30, 20, 150, 100}, {100, 67}},
        {"at the right and bottom edges, shrunk by over ten", {130, 90, 127, 41}, {11, 3}},
        {"at the left and top edges, grown", {0, 0, 40, 30}, {101, 77}},
        {"one column", {256, 0, 1, 131}, {1, 50}},
        {"the whole picture", {0, 0, 257, 131}, {103, 51}},
        {"kept at its size", {17, 9, 200, 100}, {200, 100}},
    };
    const wxImage source = MakePicture({257, 131}, Pattern::Noise);
    for (const RegionCase& c : kRegions) {
        SCOPED_TRACE(c.what);
        const wxImage copied = ResampleImage(source.GetSubImage(c.region), c.to);
        wxImage target(c.to.x, c.to.y, false);
        target.SetAlpha();
        std::memset(target.GetData(), 0xA5, size_t(c.to.x) * c.to.y * 3);
        ASSERT_TRUE(ResampleRegionInto(source, c.region, target));
        EXPECT_EQ(0, std::memcmp(copied.GetData(), target.GetData(), size_t(c.to.x) * c.to.y * 3));
        EXPECT_EQ(0, std::memcmp(copied.GetAlpha(), target.GetAlpha(), size_t(c.to.x) * c.to.y));
    }

    wxImage target(20, 10, false);
    std::memset(target.GetData(), 7, 20 * 10 * 3);
    wxImage opaque = source.Copy();
    opaque.ClearAlpha();
    EXPECT_FALSE(ResampleRegionInto(opaque, {250, 0, 10, 10}, target)) << "reaches outside";
    EXPECT_FALSE(ResampleRegionInto(opaque, {10, 10, 0, 5}, target)) << "empty";
    EXPECT_FALSE(ResampleRegionInto(source, {0, 0, 40, 20}, target)) << "alpha on one side only";
    EXPECT_FALSE(ResampleRegionInto(wxImage(), {0, 0, 1, 1}, target)) << "no picture";
    EXPECT_TRUE(std::all_of(target.GetData(), target.GetData() + 20 * 10 * 3,
                            [](unsigned char sample) { return sample == 7; }));
    EXPECT_TRUE(ResampleRegionInto(opaque, {0, 0, 40, 20}, target));
}

// A cut of a stored picture lies on eighths of the pixels of a decode at
// N/8: resampled from there, not from the whole pixels around it, so that
// the cut-out does not move by up to a pixel. Within a level of the exact
// filter over the same fractional part, and the same as whole pixels where
// the eighths fall on them.
TEST(ImageResamplingTest, ARegionOnEighthsOfPixels)
{
    struct EighthsCase {
        const char* what;
        wxRect region; // in eighths
        wxSize to;
    };
    const EighthsCase kCases[] = {
        {"shrunk, starting three eighths in", {3, 13, 8 * 100 + 5, 8 * 60 + 2}, {67, 40}},
        {"shrunk a little, ending at the far edges", {8 * 50 + 7, 8 * 30 + 1, 8 * 73 + 1, 8 * 61 - 1},
         {70, 55}},
        {"grown, between pixel centres", {8 * 20 + 4, 8 * 10 + 6, 8 * 30 + 3, 8 * 20 + 1},
         {75, 41}},
        {"kept at its size, half a pixel along", {4, 4, 8 * 100, 8 * 60}, {100, 60}},
    };
    for (const Pattern pattern : {Pattern::Gradient, Pattern::Noise}) {
        wxImage source = MakePicture({124, 91}, pattern);
        source.ClearAlpha();
        for (const EighthsCase& c : kCases) {
            SCOPED_TRACE(c.what);
            wxImage target(c.to.x, c.to.y, false);
            ASSERT_TRUE(ResampleRegionInto(source, c.region, target, 8));
            EXPECT_LE(MaxError(target.GetData(), ExactWindow(source, c.region, 8, c.to)), 1.0);
        }
        // Eighths that fall on whole pixels weigh as whole pixels do.
        const wxRect whole(9, 7, 100, 61);
        wxImage inWhole(37, 29, false), inEighths(37, 29, false);
        ASSERT_TRUE(ResampleRegionInto(source, whole, inWhole));
        ASSERT_TRUE(ResampleRegionInto(
            source, {whole.x * 8, whole.y * 8, whole.width * 8, whole.height * 8}, inEighths, 8));
        EXPECT_EQ(0, std::memcmp(inWhole.GetData(), inEighths.GetData(), 37 * 29 * 3));
    }
    wxImage target(10, 10, false);
    const wxImage source = MakePicture({20, 20}, Pattern::Flat);
    wxImage opaque = source.Copy();
    opaque.ClearAlpha();
    EXPECT_FALSE(ResampleRegionInto(opaque, {8, 8, 8 * 19 + 1, 8}, target, 8)) << "beyond the edge";
    EXPECT_TRUE(ResampleRegionInto(opaque, {8, 8, 8 * 19, 8}, target, 8));
}
