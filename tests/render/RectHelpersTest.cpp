/*
 * Checks the integer rectangle arithmetic used for fitting, covering, aligning and scaling. The
 * fitting functions share one table, whose rows are dispatched to the matching function and
 * compared by both returned scale and resulting rectangle. The remaining tests fix the details
 * that callers can notice by a pixel: how halves round, which edges count as inside, what a null
 * output does, and how results are held within the range of int.
 */
#include "render/RectHelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kCentre = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

enum class Fit { Fit, Cover, FitHeight, FitWidth };

// One table row: `flags` are wxWidgets alignment bits, where 0 means left and top, and `scale` is
// the expected return value.
struct FitCase {
    const char* what;
    Fit fit;
    wxRect source;
    wxRect container;
    int flags;
    wxRect expected;
    double scale;
};

// Sizes round to nearest while centring truncates toward zero. Fitting 400 x 300 into 100 x 100
// gives scale 0.25 and height 75, and the spare 25 / 2 = 12.5 becomes y = 12. Covering the same
// square gives scale 1/3 and width 133, and (100 - 133) / 2 = -16.5 becomes x = -16.
const FitCase kFitCases[] = {
    {"fit wide into square, centred", Fit::Fit, {0, 0, 400, 300}, {0, 0, 100, 100}, kCentre,
     {0, 12, 100, 75}, 0.25},
    {"fit wide into square, top left", Fit::Fit, {0, 0, 400, 300}, {0, 0, 100, 100}, 0,
     {0, 0, 100, 75}, 0.25},
    // Equal aspect ratios take the height branch: width = round(a * height).
    {"fit equal aspect", Fit::Fit, {0, 0, 300, 200}, {10, 20, 150, 100}, 0,
     {10, 20, 150, 100}, 0.5},
    {"fit tall into square, right bottom", Fit::Fit, {7, 7, 300, 400}, {0, 0, 100, 100},
     wxALIGN_RIGHT | wxALIGN_BOTTOM, {25, 0, 75, 100}, 0.25},
    {"cover wide over square", Fit::Cover, {0, 0, 400, 300}, {0, 0, 100, 100}, 0,
     {0, 0, 133, 100}, 1.0 / 3.0},
    {"cover wide over square, centred", Fit::Cover, {0, 0, 400, 300}, {0, 0, 100, 100}, kCentre,
     {-16, 0, 133, 100}, 1.0 / 3.0},
    {"cover tall over wide", Fit::Cover, {0, 0, 100, 200}, {0, 0, 100, 50}, 0,
     {0, 0, 100, 200}, 1.0},
    {"fit height", Fit::FitHeight, {0, 0, 400, 300}, {0, 0, 100, 100}, 0, {0, 0, 133, 100},
     1.0 / 3.0},
    {"fit width", Fit::FitWidth, {0, 0, 300, 400}, {0, 0, 100, 100}, 0, {0, 0, 100, 133},
     1.0 / 3.0},
    // Any zero extent: a zero-size rectangle at the aligned position, scale 0.
    {"fit zero source width", Fit::Fit, {0, 0, 0, 300}, {0, 0, 100, 100}, kCentre,
     {50, 50, 0, 0}, 0.0},
    {"fit zero container height", Fit::Fit, {0, 0, 400, 300}, {10, 10, 100, 0}, 0,
     {10, 10, 0, 0}, 0.0},
    {"cover zero source height", Fit::Cover, {0, 0, 400, 0}, {0, 0, 100, 100}, 0,
     {0, 0, 0, 0}, 0.0},
    {"fit height zero container width", Fit::FitHeight, {0, 0, 400, 300}, {0, 0, 0, 100},
     wxALIGN_RIGHT, {0, 0, 0, 0}, 0.0},
    {"fit width zero source width", Fit::FitWidth, {0, 0, 0, 300}, {0, 0, 100, 100},
     wxALIGN_BOTTOM, {0, 100, 0, 0}, 0.0},
};

double RunFit(const FitCase& c, wxRect* out)
{
    switch (c.fit) {
    case Fit::Fit:
        return FitRect(c.source, c.container, out, c.flags);
    case Fit::Cover:
        return CoverRect(c.source, c.container, out, c.flags);
    case Fit::FitHeight:
        return FitHeightRect(c.source, c.container, out, c.flags);
    case Fit::FitWidth:
        return FitWidthRect(c.source, c.container, out, c.flags);
    }
    // Reached only for a value outside the enum; no row expects -1, so such a row would fail.
    return -1;
}

} // namespace

TEST(RectHelpersTest, FittingTable)
{
    for (const FitCase& c : kFitCases) {
        SCOPED_TRACE(c.what);
        // No row expects this rectangle, so a function that forgets to write its result is caught.
        wxRect out(-1, -1, -1, -1);
        EXPECT_DOUBLE_EQ(c.scale, RunFit(c, &out));
        EXPECT_EQ(c.expected, out);
    }
}

TEST(RectHelpersTest, AlignRectTruncatesHalvesTowardZero)
{
    wxRect out;
    // (5 - 10) / 2 = -2.5 truncates to -2, not -3.
    EXPECT_EQ(&out, AlignRect(wxRect(0, 0, 10, 10), wxRect(0, 0, 5, 5), &out, kCentre));
    EXPECT_EQ(wxRect(-2, -2, 10, 10), out);
    // The far edges meet: x = 100 + 30 - 10 = 120 and y = 200 + 20 - 4 = 216.
    AlignRect(wxRect(0, 0, 10, 4), wxRect(100, 200, 30, 20), &out, wxALIGN_RIGHT | wxALIGN_BOTTOM);
    EXPECT_EQ(wxRect(120, 216, 10, 4), out);
    // The return value is the output pointer itself, so a null output comes back as null.
    EXPECT_EQ(nullptr, AlignRect(wxRect(0, 0, 10, 4), wxRect(0, 0, 30, 20), nullptr, 0));
}

TEST(RectHelpersTest, SmallHelpers)
{
    wxRect scaled;
    // Position and extent are scaled alike: 0.5 becomes 1, 1.5 becomes 2, 2.5 becomes 3 and -2.5
    // becomes -3.
    ScaleRect(wxRect(1, 3, 5, -5), 0.5, &scaled);
    EXPECT_EQ(wxRect(1, 2, 3, -3), scaled); // halves away from zero
    ScaleRect(wxRect(1, 1, 1, 1), 2.0, nullptr);

    // Half the extent truncates toward zero, also when negative: 5 / 2 = 2 and -3 / 2 = -1.
    EXPECT_EQ(wxPoint(2, -1), GetRectCentre(wxRect(0, 0, 5, -3)));

    const wxRect r(0, 0, 10, 10);
    // The offset is the signed distance past the nearest edge, taken per axis: 15 - 10 = 5 in x,
    // and 0 in y because 5 lies within the range.
    EXPECT_EQ(wxPoint(5, 0), GetOutsideOffset(wxPoint(15, 5), r));
    EXPECT_EQ(wxPoint(0, 0), GetOutsideOffset(wxPoint(10, 10), r)); // edges count as inside
    EXPECT_EQ(wxPoint(0, 0), GetOutsideOffset(wxPoint(0, 0), r));
    EXPECT_EQ(wxPoint(-1, 1), GetOutsideOffset(wxPoint(-1, 11), r));
}

TEST(RectHelpersTest, AspectCompatibility)
{
    struct Case {
        wxSize size;
        wxSize minimum;
        bool expected;
    };
    const Case cases[] = {
        {{1000, 750}, {400, 300}, true},
        {{1000, 820}, {400, 300}, true},    // 1.333 / 1.2195 - 1 = 0.093
        {{1000, 830}, {400, 300}, false},   // 0.107 beyond the tolerance
        {{399, 300}, {400, 300}, false},    // narrower than the minimum
        {{400, 299}, {400, 300}, false},    // lower than the minimum
        // A zero height has no aspect ratio: false by an explicit check.
        {{400, 300}, {400, 0}, false},
        {{400, 300}, {0, 0}, false},
        {{0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " vs " << c.minimum.x
                                        << "x" << c.minimum.y);
        // The 0.1 is a relative tolerance on the ratio of the two aspect ratios; reaching the
        // minimum in both width and height is a separate condition.
        EXPECT_EQ(c.expected, IsAspectCompatible(c.size, c.minimum, 0.1));
    }
}

TEST(RectHelpersTest, ExtremeRectanglesSaturateInsteadOfOverflowing)
{
    // Rectangles come from layout files and may lie anywhere in 32 bits.
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    wxRect out;
    // The right-aligned position would be big + big - small, about three times the largest int, so
    // it is clamped to big.
    AlignRect(wxRect(0, 0, small, 10), wxRect(big, 0, big, 10), &out, wxALIGN_RIGHT);
    EXPECT_EQ(big, out.x);
    // The fitted width rounds to 0, so centring asks for x = 2000000000 + 400000000, which is
    // beyond the largest int of 2147483647.
    FitRect(wxRect(0, 0, 1, big), wxRect(2000000000, 2000000000, 800000000, 10), &out, kCentre);
    EXPECT_EQ(big, out.x);
    EXPECT_EQ(wxPoint(big, small), GetRectCentre(wxRect(big, small, big, small)));
    // The true distance, small - big, does not fit into an int either and stops at the lower
    // limit.
    EXPECT_EQ(wxPoint(small, 0), GetOutsideOffset(wxPoint(small, 0), wxRect(big, 0, 1, 1)));
}
