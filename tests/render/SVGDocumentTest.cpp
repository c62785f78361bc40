/*
 * Loads small SVG texts from memory and checks what the resulting documents draw into plain byte
 * buffers. A text goes through the loader to a reference-counted document, or to null when it
 * cannot be used; the document is then rendered into an alpha plane or RGB pixels, with a target
 * rectangle and a further matrix placing it. Most expected values are worked out by hand from that
 * mapping. Other tests feed empty, broken or huge geometry, count the live documents, and load
 * under a decimal-comma locale.
 */
#include "render/SVGDocument.h"

#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Passes the length along with the bytes, so the empty text is a real input of 0 bytes. The result
// is null when the text is rejected.
RefPtr<SVGDocument> LoadDocument(const std::string& svg)
{
    return LoadSVGDocument(svg.data(), svg.size());
}

// An alpha plane to draw into, all 0 at first.
struct Plane {
    Plane(int w, int h, unsigned char fill = 0) : width(w), height(h), bytes(size_t(w) * h, fill) {}
    // Rows are stored top to bottom without padding, one byte per pixel. There is no range check,
    // so callers stay inside width and height.
    unsigned char At(int x, int y) const { return bytes[size_t(y) * width + x]; }
    int width;
    int height;
    std::vector<unsigned char> bytes;
};

// RGB pixels to draw into, white at first.
struct Pixels {
    Pixels(int w, int h) : width(w), height(h), bytes(size_t(w) * h * 3, 255) {}
    // Points at the three bytes of a pixel, in the order red, green, blue.
    const unsigned char* At(int x, int y) const { return &bytes[(size_t(y) * width + x) * 3]; }
    bool AllWhite() const
    {
        for (unsigned char b : bytes) {
            if (b != 255)
                return false;
        }
        return true;
    }
    int width;
    int height;
    std::vector<unsigned char> bytes;
};

// Starts from an all-zero plane and draws with the identity matrix, so a pixel's value is the
// coverage given by the rectangle mapping alone: 255 inside, 0 where nothing was drawn.
Plane MaskOf(const SVGDocument& document, int width, int height, const wxRect& rect)
{
    Plane plane(width, height);
    document.RenderAlpha(plane.bytes.data(), width, height, rect, agg::trans_affine());
    return plane;
}

} // namespace

TEST(SVGDocumentTest, ViewBoxMapsOntoTheRectangle)
{
    // viewBox 0 0 100 50 into (10, 20, 200, 100): (0, 0) lands on (10, 20)
    // and (100, 50) on (210, 120).
    const RefPtr<SVGDocument> document =
        LoadDocument("<svg viewBox='0 0 100 50'><rect width='100' height='50'/></svg>");
    ASSERT_TRUE(document);
    const Plane plane = MaskOf(*document, 300, 200, wxRect(10, 20, 200, 100));
    // The far edges are exclusive. The area runs from x = 10 up to 210, so 209 is the last covered
    // column and 210 is untouched; rows likewise end at 119.
    EXPECT_EQ(255, plane.At(10, 20));
    EXPECT_EQ(0, plane.At(9, 20));
    EXPECT_EQ(0, plane.At(10, 19));
    EXPECT_EQ(255, plane.At(209, 119));
    EXPECT_EQ(0, plane.At(210, 119));
    EXPECT_EQ(0, plane.At(209, 120));

    // A corner square of 10 × 10 document units is 20 × 20 pixels.
    const RefPtr<SVGDocument> corner =
        LoadDocument("<svg viewBox='0 0 100 50'><rect x='90' y='40' width='10' height='10'/></svg>");
    // Scale 2 plus the rectangle's offset: x = 90 * 2 + 10 = 190 and y = 40 * 2 + 20 = 100. One
    // pixel to the left or above must stay empty.
    const Plane cornerPlane = MaskOf(*corner, 300, 200, wxRect(10, 20, 200, 100));
    EXPECT_EQ(255, cornerPlane.At(190, 100));
    EXPECT_EQ(0, cornerPlane.At(189, 100));
    EXPECT_EQ(0, cornerPlane.At(190, 99));
}

// The scale is 1 here, so only the origin is at work: document x becomes x + 50. The second
// square, from 40 to 50, covers pixels 90 to 99.
TEST(SVGDocumentTest, ViewBoxWithNegativeOrigin)
{
    const RefPtr<SVGDocument> document = LoadDocument(
        "<svg viewBox='-50 -50 100 100'><rect x='-50' y='-50' width='10' height='10'/>"
        "<rect x='40' y='40' width='10' height='10'/></svg>");
    ASSERT_TRUE(document);
    EXPECT_DOUBLE_EQ(-50, document->GetBounds().x1);
    // The bounds come from the viewBox as origin plus size, -50 + 100 = 50.
    EXPECT_DOUBLE_EQ(50, document->GetBounds().y2);
    const Plane plane = MaskOf(*document, 100, 100, wxRect(0, 0, 100, 100));
    // (-50, -50) is the rectangle's corner, (50, 50) the opposite one.
    EXPECT_EQ(255, plane.At(0, 0));
    EXPECT_EQ(255, plane.At(9, 9));
    EXPECT_EQ(0, plane.At(10, 10));
    EXPECT_EQ(0, plane.At(50, 50));
    EXPECT_EQ(255, plane.At(99, 99));
    EXPECT_EQ(0, plane.At(89, 89));
}

// A missing viewBox, one with zero width and one with negative height are treated alike: no error,
// and the bounds of the geometry take over. Here they run from (5, 5) to (15, 25). Width and
// height are stretched separately, by 40 / 10 = 4 and 40 / 20 = 2, so the proportions are not
// kept.
TEST(SVGDocumentTest, WithoutUsableViewBoxTheGeometryFillsTheTarget)
{
    const char* documents[] = {
        "<svg><rect x='5' y='5' width='10' height='20'/></svg>",
        "<svg viewBox='0 0 0 100'><rect x='5' y='5' width='10' height='20'/></svg>",
        "<svg viewBox='0 0 100 -5'><rect x='5' y='5' width='10' height='20'/></svg>",
    };
    for (const char* svg : documents) {
        SCOPED_TRACE(svg);
        const RefPtr<SVGDocument> document = LoadDocument(svg);
        ASSERT_TRUE(document);
        EXPECT_DOUBLE_EQ(5, document->GetBounds().x1);
        EXPECT_DOUBLE_EQ(5, document->GetBounds().y1);
        EXPECT_DOUBLE_EQ(15, document->GetBounds().x2);
        EXPECT_DOUBLE_EQ(25, document->GetBounds().y2);
        const Plane plane = MaskOf(*document, 40, 40, wxRect(0, 0, 40, 40));
        // The whole plane, last row and column included.
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(255, plane.At(i, 0));
            EXPECT_EQ(255, plane.At(39, i));
            EXPECT_EQ(255, plane.At(i, 39));
        }
    }
}

// The bounds take in control points, not the true outline. This curve only reaches y = -7.5, yet
// y1 is -10 because its control points lie there. The translation is already included, hence 100
// to 110.
TEST(SVGDocumentTest, BoundsFollowTransformsAndControlPoints)
{
    const RefPtr<SVGDocument> document = LoadDocument(
        "<svg><path transform='translate(100 0)' d='M 0 0 C 0 -10 10 -10 10 0'/></svg>");
    ASSERT_TRUE(document);
    EXPECT_DOUBLE_EQ(100, document->GetBounds().x1);
    EXPECT_DOUBLE_EQ(-10, document->GetBounds().y1);
    EXPECT_DOUBLE_EQ(110, document->GetBounds().x2);
    EXPECT_DOUBLE_EQ(0, document->GetBounds().y2);
}

// These texts are valid, so a document comes back, but it has no extent and its drawing calls must
// do nothing. The line's stroke width does not help: bounds are taken from the points, and both
// have y = 5.
TEST(SVGDocumentTest, DocumentsWithoutExtentDrawNothing)
{
    const char* documents[] = {
        "<svg/>",
        "<svg><rect width='0' height='5' fill='red'/></svg>",
        // A horizontal line: no height to map.
        "<svg><line x1='0' y1='5' x2='10' y2='5' stroke='red' stroke-width='4'/></svg>",
    };
    for (const char* svg : documents) {
        SCOPED_TRACE(svg);
        const RefPtr<SVGDocument> document = LoadDocument(svg);
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->HasExtent());
        Pixels pixels(20, 20);
        document->Render(pixels.bytes.data(), 20, 20, wxRect(0, 0, 20, 20), 1.0,
                         agg::trans_affine());
        document->RenderColoured(pixels.bytes.data(), 20, 20, wxRect(0, 0, 20, 20), 3,
                                 *wxBLACK, agg::trans_affine());
        EXPECT_TRUE(pixels.AllWhite());
    }
}

TEST(SVGDocumentTest, DegenerateTargetsDrawNothing)
{
    const RefPtr<SVGDocument> document =
        LoadDocument("<svg viewBox='0 0 10 10'><rect width='10' height='10' stroke='red'/></svg>");
    ASSERT_TRUE(document);
    // Zero width, zero height and a negative width each leave no area to map onto.
    const wxRect rects[] = {wxRect(0, 0, 0, 10), wxRect(0, 0, 10, 0), wxRect(0, 0, -5, 10)};
    for (const wxRect& rect : rects) {
        Pixels pixels(10, 10);
        // A zero-size target scales by 0: outlines would be infinitely wide.
        document->RenderColoured(pixels.bytes.data(), 10, 10, rect, 2, *wxBLACK,
                                 agg::trans_affine());
        document->Render(pixels.bytes.data(), 10, 10, rect, 1, agg::trans_affine());
        EXPECT_TRUE(pixels.AllWhite());
    }
    Pixels pixels(10, 10);
    // A matrix of zeros collapses everything onto one point. The NaN matrix after it spoils every
    // coordinate it touches. Both have to be turned down before drawing.
    const agg::trans_affine flat(0, 0, 0, 0, 0, 0);
    document->RenderColoured(pixels.bytes.data(), 10, 10, wxRect(0, 0, 10, 10), 2, *wxBLACK, flat);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    document->Render(pixels.bytes.data(), 10, 10, wxRect(0, 0, 10, 10), 1,
                     agg::trans_affine(nan, 0, 0, 1, 0, 0));
    EXPECT_TRUE(pixels.AllWhite());
    // Nothing is compared after these two calls. They have to return without touching memory,
    // given no buffer in the first and a width of 0 in the second.
    document->Render(nullptr, 10, 10, wxRect(0, 0, 10, 10), 1, agg::trans_affine());
    document->Render(pixels.bytes.data(), 0, 10, wxRect(0, 0, 10, 10), 1, agg::trans_affine());
}

TEST(SVGDocumentTest, OwnColoursTintAndOpacity)
{
    const RefPtr<SVGDocument> document = LoadDocument(
        "<svg viewBox='0 0 10 10'><rect width='5' height='10' fill='red'/>"
        "<rect x='5' width='5' height='10' fill='blue' fill-opacity='0.5'/></svg>");
    ASSERT_TRUE(document);

    Pixels own(10, 10);
    document->Render(own.bytes.data(), 10, 10, wxRect(0, 0, 10, 10), 1.0, agg::trans_affine());
    EXPECT_EQ(255, own.At(2, 5)[0]);
    EXPECT_EQ(0, own.At(2, 5)[1]);
    EXPECT_EQ(0, own.At(2, 5)[2]);
    // Blue at opacity 0.5 over white: red falls to about 255 * 0.5 = 127, while blue is 255 in
    // both layers and stays.
    EXPECT_NEAR(127, own.At(7, 5)[0], 1);
    EXPECT_EQ(255, own.At(7, 5)[2]);

    Pixels half(10, 10);
    // The opacity argument applies on top of each path's own. Solid red at 0.5 over white leaves
    // green at about 127.
    document->Render(half.bytes.data(), 10, 10, wxRect(0, 0, 10, 10), 0.5, agg::trans_affine());
    EXPECT_NEAR(127, half.At(2, 5)[1], 1);

    // Tinted: one colour, each path at its own alpha times the colour's.
    Pixels tinted(10, 10);
    // The paths' own colours are ignored, but the 0.5 of the right half still counts: green goes
    // from 255 halfway to 128, about 191.
    document->RenderTinted(tinted.bytes.data(), 10, 10, wxRect(0, 0, 10, 10),
                           wxColour(0, 128, 0, 255), agg::trans_affine());
    EXPECT_EQ(0, tinted.At(2, 5)[0]);
    EXPECT_EQ(128, tinted.At(2, 5)[1]);
    EXPECT_NEAR(127, tinted.At(7, 5)[0], 1);
    EXPECT_NEAR(191, tinted.At(7, 5)[1], 1);
}

TEST(SVGDocumentTest, MatrixAppliesAfterTheRectangle)
{
    const RefPtr<SVGDocument> document =
        LoadDocument("<svg viewBox='0 0 10 10'><rect width='10' height='10'/></svg>");
    ASSERT_TRUE(document);
    Plane plane(40, 40);
    // The rectangle places the square at 0 to 10, and the matrix then moves the placed result by
    // (20, 5). It covers columns 20 to 29 and rows 5 to 14, and the original place stays empty.
    document->RenderAlpha(plane.bytes.data(), 40, 40, wxRect(0, 0, 10, 10),
                          agg::trans_affine_translation(20, 5));
    EXPECT_EQ(0, plane.At(5, 5));
    EXPECT_EQ(255, plane.At(20, 5));
    EXPECT_EQ(255, plane.At(29, 14));
    EXPECT_EQ(0, plane.At(30, 14));
}

TEST(SVGDocumentTest, ReaderErrorsGiveNoDocument)
{
    const char* documents[] = {
        "<svg><rect",
        "<svg><path d='M 0 0 A 5 5 0 0 1 10 10'/></svg>",
        "<svg><path fill='Red' d='M0 0'/></svg>",
        "<svg><path fill='rgb(255,0,0)' d='M0 0'/></svg>",
        "<svg><g transform='rotate(1 2)'/></svg>",
        "<svg><rect width='-1' height='1'/></svg>",
        "<svg><path d='M0 0'><path/></path></svg>",
        "<svg><polygon points='1'/></svg>",
        "<svg><path d='M 1e400 0 L 1 1'/></svg>",
        // Finite numbers whose products are not.
        "<svg><g transform='scale(1e200)'><path d='M 1e200 0 L 1 1'/></g></svg>",
        "<svg><path d='m 1e308 0 m 1e308 0 l 1 1'/></svg>",
        "<svg viewBox='1e308 0 1e308 1'><path d='M0 0 L 1 1'/></svg>",
        // Finite, but beyond what drawing arithmetic can square.
        "<svg><path d='M 0 0 Q 1e100 1e100 5 5'/></svg>",
        "<svg><path stroke='red' stroke-width='1e80' d='M 0 0 L 5 5'/></svg>",
        "not xml at all",
        "",
    };
    // Compared as a difference, since documents held elsewhere in the process count too. Loads
    // that fail halfway must not leave a document behind.
    const int32_t live = SVGDocument::GetLiveCount();
    for (const char* svg : documents)
        EXPECT_FALSE(LoadDocument(svg)) << svg;
    // A null pointer with a length other than 0 gives null as well and is not read.
    EXPECT_FALSE(LoadSVGDocument(nullptr, 5));
    EXPECT_EQ(live, SVGDocument::GetLiveCount());
}

TEST(SVGDocumentTest, DroppedDocumentsAreFreed)
{
    const int32_t live = SVGDocument::GetLiveCount();
    {
        std::vector<RefPtr<SVGDocument>> documents;
        for (int i = 0; i < 1000; ++i)
            documents.push_back(LoadDocument("<svg><path d='M0 0 L 5 5 L 0 5 z'/></svg>"));
        // The vector holds the only references, so the count rises by exactly 1000 and falls back
        // when the block ends.
        EXPECT_EQ(live + 1000, SVGDocument::GetLiveCount());
    }
    EXPECT_EQ(live, SVGDocument::GetLiveCount());
}

TEST(SVGDocumentTest, FarOffGeometryDrawsWithBoundedWork)
{
    // Each of these once made AGG flatten or stroke with overflowing
    // arithmetic (endless subdivision, a joint with billions of points, or a
    // double-to-int conversion of NaN). They must draw quickly and cleanly.
    const char* documents[] = {
        "<svg viewBox='0 0 1 1'><path d='M 0 0 Q 1e60 1e60 1 0 T 2 2'/></svg>",
        "<svg viewBox='0 0 1 1'><path stroke='red' stroke-width='1e60' stroke-linejoin='round' "
        "stroke-linecap='round' d='M 0 0 L 1 1 L 0 1'/></svg>",
        "<svg viewBox='0 0 10 10'><path d='M10 1 Q 20 0 30 10 T 50 10 t 20 1e60 H 80 z'/></svg>",
        "<svg viewBox='0 0 1 1'><g transform='scale(1e50)'><path stroke='blue' "
        "stroke-width='1e19' stroke-linejoin='round' d='M 0 0 C 1e19 0 0 1e19 1 1'/></g></svg>",
    };
    for (const char* svg : documents) {
        SCOPED_TRACE(svg);
        const RefPtr<SVGDocument> document = LoadDocument(svg);
        ASSERT_TRUE(document);
        Pixels pixels(32, 32);
        Plane plane(32, 32);
        // The tiny and the huge scale act on top of coordinates up to 1e60 and more, so numbers
        // that passed loading can still overflow while drawing. 1e60 times 1e200 fits a double,
        // for example, but its square does not.
        const agg::trans_affine matrices[] = {agg::trans_affine(),
                                              agg::trans_affine_scaling(1e-200),
                                              agg::trans_affine_scaling(1e200)};
        // No pixel is checked. The test passes when each call returns, for all three ways of
        // drawing.
        for (const agg::trans_affine& matrix : matrices) {
            document->Render(pixels.bytes.data(), 32, 32, wxRect(1, 1, 30, 30), 1, matrix);
            document->RenderColoured(pixels.bytes.data(), 32, 32, wxRect(1, 1, 30, 30), 3,
                                     *wxBLACK, matrix);
            document->RenderAlpha(plane.bytes.data(), 32, 32, wxRect(1, 1, 30, 30), matrix);
        }
    }
}

TEST(SVGDocumentTest, LoadingLeavesOtherThreadsLocalesAlone)
{
    CommaLocale comma;
    if (!comma.IsOk())
        GTEST_SKIP() << "no decimal-comma locale available";
    const std::string svg =
        "<svg viewBox='0.5 0.5 10.5 10.25'><path stroke-width='1.5' d='M 1.5 2.5 L 3.5 4.5'/></svg>";
    std::atomic<bool> loading{true};
    std::atomic<int> wrongFormats{0};
    // One thread formats numbers in its decimal-comma locale while another,
    // also in that locale, loads documents.
    std::thread formatter([&] {
        // uselocale changes only the calling thread, so each thread has to choose the comma locale
        // for itself.
        uselocale(comma.Handle());
        // The body comes before the condition, so at least one number is formatted even if the
        // loader has already finished.
        do {
            if (FormatOneAndAHalf() != "1,5")
                ++wrongFormats;
        } while (loading);
        uselocale(LC_GLOBAL_LOCALE);
    });
    std::thread loader([&] {
        uselocale(comma.Handle());
        for (int i = 0; i < 200; ++i) {
            const RefPtr<SVGDocument> document = LoadDocument(svg);
            ASSERT_TRUE(document);
            // 0.5 + 10.5 = 11 and, below, 0.5 + 10.25 = 10.75. A conversion that follows the
            // thread's locale would stop at the point and lose the fractions.
            EXPECT_DOUBLE_EQ(11, document->GetBounds().x2);
            EXPECT_DOUBLE_EQ(10.75, document->GetBounds().y2);
        }
        uselocale(LC_GLOBAL_LOCALE);
    });
    // The order matters: the formatter runs until the flag is cleared, so joining it before that
    // would wait forever. Clearing the flag before the loader is done would end the overlap early.
    loader.join();
    loading = false;
    formatter.join();
    EXPECT_EQ(0, wrongFormats.load());
    char text[16];
    // This thread never chose a locale, so it shows the process-wide one. A comma here would mean
    // that loading had switched it.
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ("1.5", text) << "the process locale changed";
}
