/*
 * Draws ellipses, stars and a plain square as masks into the alpha planes of small images and
 * checks single pixels. RenderMask has the shape generate its outline for the first usable
 * rectangle, keeps it with its bounds, and scales it onto the rectangles that follow; the coverage
 * then raises the alpha. The square counts its generations, which shows when the kept outline was
 * used and when a new one was made. The tests also cover empty, degenerate and huge rectangles,
 * image data shared between two wxImages, and threads that ask for the first outline together.
 */
#include "render/AGGPolygonShape.h"
#include "render/EllipseShape.h"
#include "render/StarShape.h"
#include "render/VertexSink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A square outline that counts how often it was generated.
class CountingSquare : public AGGPolygonShape {
public:
    CountingSquare() : AGGPolygonShape("square") {}
    void GenerateOutline(VertexSink& sink, const wxRect& rect) const override
    {
        // Counted before the area test, so a call with an empty rectangle counts too.
        ++generated;
        if (!HasArea(rect))
            return;
        // The far edges lie at x + width and y + height, so the square fills pixels x to x + width
        // - 1 completely. The sink gets no closing vertex.
        sink.AddVertex(rect.x, rect.y, VertexSink::kMoveTo);
        sink.AddVertex(rect.x + rect.width, rect.y, VertexSink::kLineTo);
        sink.AddVertex(rect.x + rect.width, rect.y + rect.height, VertexSink::kLineTo);
        sink.AddVertex(rect.x, rect.y + rect.height, VertexSink::kLineTo);
    }
    // Mutable because GenerateOutline is const, atomic because the race test may enter it from
    // several threads.
    mutable std::atomic<int> generated{0};
};

// The image must already have an alpha plane, and the point must lie inside it.
unsigned char AlphaAt(const wxImage& image, int x, int y)
{
    return image.GetAlpha(x, y);
}

// Lets a number of threads pass together, so their first masks overlap.
class StartLine {
public:
    // The count must equal the number of threads that will arrive; with fewer, those waiting would
    // never be released. It serves once, as the counter stays at zero after opening.
    explicit StartLine(int count) : waiting_(count) {}
    void ArriveAndWait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The last thread to arrive opens the line and goes on without waiting. The counter is
        // only touched under the mutex, and the predicate below covers spurious wake-ups.
        if (--waiting_ == 0) {
            open_.notify_all();
            return;
        }
        open_.wait(lock, [this] { return waiting_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable open_;
    int waiting_;
};

} // namespace

TEST(AGGPolygonShapeTest, FreshPlaneIsZeroOutsideAndFullInside)
{
    wxImage image(100, 100);
    ASSERT_FALSE(image.HasAlpha());
    EllipseShape ellipse;
    ellipse.RenderMask(image, wxRect(0, 0, 100, 100));
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(0, AlphaAt(image, 0, 0));
    EXPECT_EQ(0, AlphaAt(image, 99, 99));
    // This pixel is inside the rectangle but about 63 from the centre of a circle of radius 50, so
    // it shows that the curve is filled and not its box.
    EXPECT_EQ(0, AlphaAt(image, 5, 5));
    EXPECT_EQ(255, AlphaAt(image, 50, 50));
    EXPECT_EQ(255, AlphaAt(image, 50, 2));
    EXPECT_EQ(255, AlphaAt(image, 2, 50));
    // The RGB data is not touched.
    EXPECT_EQ(0, image.GetRed(50, 50));
}

TEST(AGGPolygonShapeTest, ExistingPlaneIsOnlyRaised)
{
    wxImage image(60, 60);
    image.SetAlpha();
    // A value between nothing and full: coverage of 0 outside the star, or a faint edge below 100,
    // must not lower it, while the full centre must lift it to 255.
    std::memset(image.GetAlpha(), 100, 60 * 60);
    StarShape star;
    star.RenderMask(image, wxRect(0, 0, 60, 60));
    EXPECT_EQ(100, AlphaAt(image, 0, 0));
    EXPECT_EQ(100, AlphaAt(image, 59, 59));
    EXPECT_EQ(255, AlphaAt(image, 30, 30));
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x)
            ASSERT_GE(AlphaAt(image, x, y), 100) << x << "," << y;
    }
}

TEST(AGGPolygonShapeTest, SecondMaskReusesTheFirstOutlineRescaled)
{
    CountingSquare square;
    wxImage first(40, 40);
    square.RenderMask(first, wxRect(0, 0, 20, 20));
    ASSERT_TRUE(square.IsOutlineReady());
    const AGGPolygonShape::Bounds bounds = square.GetOutlineBounds();
    EXPECT_EQ(20, bounds.maxX - bounds.minX);

    wxImage second(40, 40);
    // The kept outline is 20 by 20, so x is scaled by 30 / 20 = 1.5 and moved by 10, and y is only
    // moved by 5. The result covers columns 10 to 39 and rows 5 to 24, whose borders are probed
    // below.
    square.RenderMask(second, wxRect(10, 5, 30, 20));
    EXPECT_EQ(1, square.generated.load());
    EXPECT_EQ(0, AlphaAt(second, 9, 10));
    EXPECT_EQ(255, AlphaAt(second, 10, 5));
    EXPECT_EQ(255, AlphaAt(second, 39, 24));
    EXPECT_EQ(0, AlphaAt(second, 39, 25));
    // The bounds stay those of the first rectangle.
    EXPECT_EQ(20, square.GetOutlineBounds().maxX - square.GetOutlineBounds().minX);
}

TEST(AGGPolygonShapeTest, ZeroAreaLeavesThePlaneUnchanged)
{
    CountingSquare square;
    wxImage withoutAlpha(10, 10);
    square.RenderMask(withoutAlpha, wxRect(0, 0, 0, 10));
    // Not even an empty alpha plane may be added, since that would turn an opaque image
    // transparent.
    EXPECT_FALSE(withoutAlpha.HasAlpha());

    wxImage withAlpha(10, 10);
    withAlpha.SetAlpha();
    std::memset(withAlpha.GetAlpha(), 7, 100);
    square.RenderMask(withAlpha, wxRect(0, 0, 10, 0));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(7, withAlpha.GetAlpha()[i]);
    // Nothing was cached, so a later usable rectangle still works.
    EXPECT_FALSE(square.IsOutlineReady());
    square.RenderMask(withAlpha, wxRect(0, 0, 10, 10));
    EXPECT_EQ(255, AlphaAt(withAlpha, 5, 5));
}

TEST(AGGPolygonShapeTest, DegenerateFirstOutlineIsNotCached)
{
    // A star one pixel wide has integer half-width 0: every point has the same
    // x, which cannot be scaled onto a rectangle.
    StarShape star;
    wxImage image(10, 10);
    star.RenderMask(image, wxRect(0, 0, 1, 10));
    EXPECT_FALSE(star.IsOutlineReady());
    // Now the half-width is 5, the outline has extent in both directions, and it can be kept.
    star.RenderMask(image, wxRect(0, 0, 10, 10));
    EXPECT_TRUE(star.IsOutlineReady());
    EXPECT_EQ(255, AlphaAt(image, 5, 5));
}

TEST(AGGPolygonShapeTest, MaskOutsideThePlaneIsClipped)
{
    // Far beyond the rasterizer's fixed-point range: clipped in doubles.
    EllipseShape ellipse;
    // The coordinates still fit a 32-bit int, and so do their sums: -2000000000 + 2000000000 puts
    // the far corner exactly at 0, 0. The second ellipse has its centre there and a radius of a
    // billion, so the whole plane is deep inside it.
    wxImage image(10, 10);
    // The plane lies at the bottom-right corner of this one, outside the ellipse.
    ellipse.RenderMask(image, wxRect(-2000000000, -2000000000, 2000000000, 2000000000));
    EXPECT_EQ(0, AlphaAt(image, 0, 0));
    EXPECT_EQ(0, AlphaAt(image, 9, 9));
    // ... and at the centre of this one.
    ellipse.RenderMask(image, wxRect(-1000000000, -1000000000, 2000000000, 2000000000));
    EXPECT_EQ(255, AlphaAt(image, 0, 0));
    EXPECT_EQ(255, AlphaAt(image, 9, 9));
}

TEST(AGGPolygonShapeTest, SharedImageDataIsNotWrittenThrough)
{
    wxImage original(20, 20);
    original.SetAlpha();
    std::memset(original.GetAlpha(), 0, 400);
    // wxImage copies by reference count, so RenderMask has to detach the copy before it writes
    // into the plane.
    wxImage copy = original; // shares the data
    EllipseShape ellipse;
    ellipse.RenderMask(copy, wxRect(0, 0, 20, 20));
    EXPECT_EQ(255, AlphaAt(copy, 10, 10));
    EXPECT_EQ(0, AlphaAt(original, 10, 10));
}

TEST(AGGPolygonShapeTest, OutlineIsCachedOnceWhenThreadsRace)
{
    constexpr int kThreads = 4;
    // Each round needs a new square, because the first outline is generated only once per shape.
    for (int round = 0; round < 20; ++round) {
        CountingSquare square;
        StartLine start(kThreads);
        std::vector<std::thread> threads;
        std::vector<wxImage> images;
        // The images are built one by one, so they share no data, and the vector is complete
        // before a thread refers to its elements.
        for (int i = 0; i < kThreads; ++i)
            images.emplace_back(16, 16);
        for (int i = 0; i < kThreads; ++i) {
            // The index is captured by value because the loop goes on changing it. The rest is
            // captured by reference, which holds because the threads are joined within the same
            // round.
            threads.emplace_back([&, i] {
                start.ArriveAndWait();
                square.RenderMask(images[size_t(i)], wxRect(0, 0, 16, 16));
            });
        }
        for (std::thread& t : threads)
            t.join();
        // Checked only after the joins: a fatal assertion returns at once, and destroying a thread
        // that is still joinable ends the program.
        ASSERT_EQ(1, square.generated.load()) << "round " << round;
        for (const wxImage& image : images)
            EXPECT_EQ(255, AlphaAt(image, 8, 8));
    }
}
