/*
 * Draws jittered lines in both orientations into a recording context and checks the segments they
 * leave. Draw records one line and hands the context to DrawnSegments, which swaps the coordinates
 * of vertical lines, so x runs along the line and y across it. One test holds the chains against a
 * table of segment counts, the other compares two drawings of the same line.
 */
#include "calendar/JitteredLines.h"

#include "tests/support/RecordingRenderContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Segment {
    wxPoint from;
    wxPoint to;
};

// The drawn lines as (along, across) pairs, so one check serves both
// orientations.
std::vector<Segment> DrawnSegments(const RecordingRenderContext& context, bool vertical)
{
    std::vector<Segment> segments;
    for (const auto& call : context.CallsNamed("DrawLine")) {
        auto flip = [vertical](const wxRealPoint& p) {
            return vertical ? wxPoint(int(p.y), int(p.x)) : wxPoint(int(p.x), int(p.y));
        };
        segments.push_back({flip(call.points.at(0)), flip(call.points.at(1))});
    }
    return segments;
}

std::vector<Segment> Draw(bool vertical, int across, int start, int end, int step)
{
    RecordingRenderContext context;
    if (vertical)
        DrawJitteredLine(context, across, start, end, step);
    else
        DrawJitteredHorizontalLine(context, across, start, end, step);
    return DrawnSegments(context, vertical);
}

struct ChainCase {
    const char* what;
    int start;
    int end;
    int step;
    size_t segments;
};

// Vertices lie one step apart, strictly between start and end, and there is one segment more than
// vertices: from 0 to 95 by 10 they are 10 to 90, so nine vertices and ten segments.
const ChainCase kChains[] = {
    {"vertices every step short of the end", 0, 95, 10, 10},
    {"a vertex never lands on the end", 0, 100, 10, 10},
    {"one vertex", 0, 11, 10, 2},
    {"no longer than one step: straight", 0, 10, 10, 1},
    {"reversed ends: straight", 100, 0, 10, 1},
    {"small steps do not wobble", 0, 50, 1, 50},
    // A step of 0 or less never advanced and hung the view; now one line.
    {"step 0: straight", 0, 100, 0, 1},
    {"negative step: straight", 0, 100, -5, 1},
};

TEST(JitteredLinesTest, ChainsStartAndEndExactlyAtTheirEndPoints)
{
    const int across = 50;
    for (bool vertical : {true, false}) {
        for (const ChainCase& c : kChains) {
            SCOPED_TRACE(testing::Message() << c.what << (vertical ? ", vertical" : ", horizontal"));
            const std::vector<Segment> segments = Draw(vertical, across, c.start, c.end, c.step);
            // A wrong count ends the test here, before front() and back() could meet an empty
            // vector.
            ASSERT_EQ(segments.size(), c.segments);
            EXPECT_EQ(segments.front().from, wxPoint(c.start, across));
            EXPECT_EQ(segments.back().to, wxPoint(c.end, across));
            for (size_t i = 0; i + 1 < segments.size(); ++i) {
                const wxPoint& vertex = segments[i].to;
                EXPECT_EQ(segments[i + 1].from, vertex); // one unbroken chain
                EXPECT_EQ(vertex.x, c.start + c.step * int(i + 1));
                // The integer divisions set the band: around 50 a step of 10 allows 50 to 51, a
                // step of 1 only 50.
                EXPECT_GE(vertex.y, across - c.step / 16);
                EXPECT_LE(vertex.y, across + c.step / 8 - c.step / 16);
            }
        }
    }
}

TEST(JitteredLinesTest, EveryDrawingWobblesAnew)
{
    for (bool vertical : {true, false}) {
        // A step of 160 gives offsets from -10 to 10: 160 / 16 is 10 and 160 / 8 is 20.
        const std::vector<Segment> first = Draw(vertical, 0, 0, 3200, 160);
        const std::vector<Segment> second = Draw(vertical, 0, 0, 3200, 160);
        ASSERT_EQ(first.size(), second.size());
        bool differs = false;
        for (size_t i = 0; i < first.size(); ++i)
            differs = differs || first[i].to != second[i].to;
        // 19 vertices, each one of 21 offsets: equal only by a freak chance.
        EXPECT_TRUE(differs);
    }
}

} // namespace
