/*
 * Parses SVG texts and compares what the reader leaves in a path store: raw vertices, the
 * attributes of each path, and the exact text of errors. The helpers build a new store and reader
 * for each text, so nothing carries over between cases. The reader fills the store it was given
 * and keeps title and view box itself; failures arrive as agg::svg::exception. Many expectations
 * pin down where this reader departs from common SVG behaviour, so they describe what callers get
 * here, not what other viewers do.
 */
#include "render/SVGException.h"
#include "render/SVGPathStore.h"
#include "render/SVGReader.h"

#include "tests/support/CommaLocale.h"
#include "tests/support/ScopedTempDir.h"

#include <agg_basics.h>
#include <gtest/gtest.h>

#include <locale.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Vertex {
    double x;
    double y;
    unsigned command;
};

constexpr unsigned kMove = agg::path_cmd_move_to;
constexpr unsigned kLine = agg::path_cmd_line_to;
constexpr unsigned kCurve3 = agg::path_cmd_curve3;
constexpr unsigned kCurve4 = agg::path_cmd_curve4;
// The close flag is part of the stored command, so it has to be combined in for a comparison by
// value.
constexpr unsigned kClose = agg::path_cmd_end_poly | agg::path_flags_close;

// Reads by index, so AGG's own iteration state is not involved. Stop commands, which end the
// single paths, are left out; the vertices of several paths therefore run together in one list,
// and a new path shows only by its move-to.
std::vector<Vertex> StoredVertices(const SVGPathStore& store)
{
    std::vector<Vertex> vertices;
    const agg::path_storage& storage = store.GetStorage();
    for (unsigned i = 0; i < storage.total_vertices(); ++i) {
        Vertex v{};
        v.command = storage.vertex(i, &v.x, &v.y);
        if (v.command != agg::path_cmd_stop)
            vertices.push_back(v);
    }
    return vertices;
}

// The reader lives only for this call; the result stays in the store. A parse error leaves as an
// exception, which the callers either catch or let fail the test.
void Parse(SVGPathStore& store, const std::string& svg)
{
    SVGReader reader(store);
    reader.Parse(svg.data(), svg.size());
}

// The vertices of one path element with the given data.
std::vector<Vertex> PathVertices(const std::string& d)
{
    // The data is pasted into a double-quoted attribute without escaping, so it must not contain
    // double quotes or XML special characters.
    SVGPathStore store;
    Parse(store, "<svg><path d=\"" + d + "\"/></svg>");
    return StoredVertices(store);
}

// The reader's message for a document, or "" when it parses.
std::string ErrorOf(const std::string& svg)
{
    SVGPathStore store;
    try {
        Parse(store, svg);
    } catch (const agg::svg::exception& e) {
        // Returned as a std::string, because the text belongs to the exception and is gone after
        // the handler.
        return e.msg();
    }
    return "";
}

// The attributes of the only path of a document.
PathAttributes OnlyPath(const std::string& svg)
{
    SVGPathStore store;
    Parse(store, svg);
    // This does not stop the test, so the next line has to cope with an empty list: it gives
    // default attributes instead of calling front() on nothing. The result is a copy, as the store
    // ends here.
    EXPECT_EQ(1u, store.GetPaths().size());
    return store.GetPaths().empty() ? PathAttributes() : store.GetPaths().front();
}

void ExpectVertices(const std::vector<Vertex>& expected, const std::vector<Vertex>& actual)
{
    // Must be fatal, since the loop indexes both lists by the expected length. It leaves only this
    // helper; the calling test continues.
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].command, actual[i].command) << "vertex " << i;
        // Closing vertices carry no position, so the zeros the tables give for them are not
        // compared.
        if (expected[i].command == kClose)
            continue;
        EXPECT_DOUBLE_EQ(expected[i].x, actual[i].x) << "vertex " << i;
        EXPECT_DOUBLE_EQ(expected[i].y, actual[i].y) << "vertex " << i;
    }
}

void ExpectColour(const agg::rgba8& colour, int r, int g, int b, int a)
{
    EXPECT_EQ(r, colour.r);
    EXPECT_EQ(g, colour.g);
    EXPECT_EQ(b, colour.b);
    EXPECT_EQ(a, colour.a);
}

} // namespace

// Worked examples: after "m 10 10 l 5 0 z" the move "m 2 2" gives 10 + 2 = 12 for both
// coordinates, not 17 and 12. T mirrors the control point (5, 10) about the end point (10, 0) to
// (15, -10). In "1-2" the minus sign starts a new number. Empty data is no error and gives no
// vertices.
TEST(SVGReaderTest, PathData)
{
    struct Case {
        const char* d;
        std::vector<Vertex> vertices;
    };
    const Case cases[] = {
        // Numbers after M make further move-tos, not lines.
        {"M 10 10 20 20", {{10, 10, kMove}, {20, 20, kMove}}},
        // No move first: the path starts at the origin.
        {"L 5 5", {{0, 0, kMove}, {5, 5, kLine}}},
        // After a close, a relative move is taken from the closed subpath's start.
        {"m 10 10 l 5 0 z m 2 2 l 1 0",
         {{10, 10, kMove}, {15, 10, kLine}, {0, 0, kClose}, {12, 12, kMove}, {13, 12, kLine}}},
        // The start point comes only from the first move of a subpath.
        {"M 0 0 L 10 0 M 20 20 L 30 20 Z L 5 5",
         {{0, 0, kMove},
          {10, 0, kLine},
          {20, 20, kMove},
          {30, 20, kLine},
          {0, 0, kClose},
          {0, 0, kMove},
          {5, 5, kLine}}},
        {"M 1e-5 2E+3 L 1-2", {{1e-5, 2000, kMove}, {1, -2, kLine}}},
        // A run of number characters is one number: "1.5.5" reads as 1.5.
        {"M1.5.5 2", {{1.5, 2, kMove}}},
        {"M 10 20 H 30 V 40 h 5 v -10",
         {{10, 20, kMove}, {30, 20, kLine}, {30, 40, kLine}, {35, 40, kLine}, {35, 30, kLine}}},
        {"M 1 1 c 1 2 3 4 5 6",
         {{1, 1, kMove}, {2, 3, kCurve4}, {4, 5, kCurve4}, {6, 7, kCurve4}}},
        {"M 0 0 Q 5 10 10 0 T 20 0",
         {{0, 0, kMove},
          {5, 10, kCurve3},
          {10, 0, kCurve3},
          {15, -10, kCurve3},
          {20, 0, kCurve3}}},
        // S after a curve mirrors the curve's last control point.
        {"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0",
         {{0, 0, kMove},
          {0, 10, kCurve4},
          {10, 10, kCurve4},
          {10, 0, kCurve4},
          {10, -10, kCurve4},
          {20, -10, kCurve4},
          {20, 0, kCurve4}}},
        // S as the first curve after a move has no earlier control point: the
        // move's point is the first control point.
        {"M 3 4 S 10 10 20 0",
         {{3, 4, kMove}, {3, 4, kCurve4}, {10, 10, kCurve4}, {20, 0, kCurve4}}},
        {"S 10 10 20 0", {{0, 0, kMove}, {0, 0, kCurve4}, {10, 10, kCurve4}, {20, 0, kCurve4}}},
        {"T 4 4", {{0, 0, kMove}, {0, 0, kCurve3}, {4, 4, kCurve3}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        ExpectVertices(c.vertices, PathVertices(c.d));
    }
}

TEST(SVGReaderTest, ElementsGiveTheirOutlines)
{
    SVGPathStore store;
    Parse(store,
          "<svg>"
          "<rect x='1' y='2' width='3' height='4'/>"
          "<line x1='1' y1='2' x2='3' y2='4'/>"
          "<polyline points='0,0 5,5 10,0'/>"
          "<polygon points='0 0 1 1 2 0'/>"
          "</svg>");
    // The rectangle's far corner is 1 + 3 = 4 and 2 + 4 = 6. Rectangle and polygon end with a
    // close, line and polyline stay open.
    ExpectVertices({{1, 2, kMove},
                    {4, 2, kLine},
                    {4, 6, kLine},
                    {1, 6, kLine},
                    {0, 0, kClose},
                    {1, 2, kMove},
                    {3, 4, kLine},
                    {0, 0, kMove},
                    {5, 5, kLine},
                    {10, 0, kLine},
                    {0, 0, kMove},
                    {1, 1, kLine},
                    {2, 0, kLine},
                    {0, 0, kClose}},
                   StoredVertices(store));
    EXPECT_EQ(4u, store.GetPaths().size());
    // Each element that opened an attribute level has to close it again, also those that draw
    // nothing.
    EXPECT_EQ(0u, store.GetAttributeStackDepth());
}

// Leading blanks before a name are skipped. The last name in the table is known too and yields a
// fully transparent colour, which is not the same as an error or as "none".
TEST(SVGReaderTest, Colours)
{
    struct Case {
        const char* fill;
        int r, g, b, a;
    };
    const Case cases[] = {
        {"#ff0000", 255, 0, 0, 255},
        // One hexadecimal number: #f00 is 0x000f00.
        {"#f00", 0, 15, 0, 255},
        {"red", 255, 0, 0, 255},
        {"  lightgoldenrodyellow", 250, 250, 210, 255},
        {"aliceblue", 240, 248, 255, 255},
        {"yellowgreen", 154, 205, 50, 255},
        {"zzzzzzzzzzz", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        const PathAttributes path =
            OnlyPath(std::string("<svg><path fill='") + c.fill + "' d='M0 0'/></svg>");
        // The flag says that a colour was given, whatever its alpha.
        EXPECT_TRUE(path.fillFlag);
        ExpectColour(path.fillColour, c.r, c.g, c.b, c.a);
    }
}

// Names are matched with their case, so "Red" fails where "red" works, and the rgb() notation is
// looked up as if it were a name. In each case the whole parse fails, not just the attribute.
TEST(SVGReaderTest, ColourErrors)
{
    EXPECT_EQ("parse_color: Invalid color name 'Red'",
              ErrorOf("<svg><path fill='Red' d='M0 0'/></svg>"));
    EXPECT_EQ("parse_color: Invalid color name 'rgb(1,2,3)'",
              ErrorOf("<svg><rect stroke='rgb(1,2,3)'/></svg>"));
    // A name of any length yields a bounded message.
    const std::string name(20000, 'x');
    const std::string message = ErrorOf("<svg><g fill='" + name + "'/></svg>");
    EXPECT_EQ(0u, message.find("parse_color: Invalid color name 'xxxx"));
    // The message keeps the beginning of the name and drops the rest, so 20000 characters do not
    // end up in it.
    EXPECT_LT(message.size(), 4096u);
}

TEST(SVGReaderTest, Attributes)
{
    const PathAttributes path = OnlyPath(
        "<svg><path d='M0 0' fill='blue' fill-opacity='0.5' stroke='#102030' "
        "stroke-opacity='2' stroke-width='2.5' stroke-linecap='round' stroke-linejoin='bevel' "
        "stroke-miterlimit='7' unknown='x'/></svg>");
    // Opacity is turned into a byte with rounding: 0.5 * 255 = 127.5 gives 128. The stroke's
    // opacity of 2 is limited to 1, hence 255. The unknown attribute has no effect.
    ExpectColour(path.fillColour, 0, 0, 255, 128);
    ExpectColour(path.strokeColour, 0x10, 0x20, 0x30, 255);
    EXPECT_TRUE(path.strokeFlag);
    EXPECT_DOUBLE_EQ(2.5, path.strokeWidth);
    EXPECT_EQ(agg::round_cap, path.lineCap);
    EXPECT_EQ(agg::bevel_join, path.lineJoin);
    EXPECT_DOUBLE_EQ(7, path.miterLimit);

    // A colour sets alpha 255, so an opacity before it is lost.
    EXPECT_EQ(255, OnlyPath("<svg><path fill-opacity='0.5' fill='red' d='M0 0'/></svg>")
                       .fillColour.a);
    // Unknown cap and join values are ignored.
    const PathAttributes kept = OnlyPath(
        "<svg><path stroke-linecap='odd' stroke-linejoin='odd' d='M0 0'/></svg>");
    // What remains are the defaults.
    EXPECT_EQ(agg::butt_cap, kept.lineCap);
    EXPECT_EQ(agg::miter_join, kept.lineJoin);
}

TEST(SVGReaderTest, StyleDeclarations)
{
    // Blanks around names, colons and values do not matter, and the empty declaration between two
    // semicolons is skipped. "none" clears the fill flag instead of setting a colour.
    const PathAttributes path =
        OnlyPath("<svg><path style='fill:none ; stroke : blue;;' d='M0 0'/></svg>");
    EXPECT_FALSE(path.fillFlag);
    EXPECT_TRUE(path.strokeFlag);
    ExpectColour(path.strokeColour, 0, 0, 255, 255);

    // A doubled colon still leads to the value, and an unknown property is passed over.
    const PathAttributes widths =
        OnlyPath("<svg><path style=' stroke-width :: 3 ;unknown: 1' d='M0 0'/></svg>");
    EXPECT_DOUBLE_EQ(3, widths.strokeWidth);
}

// The inner group overrides only the fill and inherits the blue stroke. When it closes, the outer
// group's red holds again for the second path. The third path lies outside both groups and gets
// the defaults, black fill and no stroke.
TEST(SVGReaderTest, GroupsPassAttributesDown)
{
    SVGPathStore store;
    Parse(store,
          "<svg><g fill='red' stroke='blue'><g fill='none'><path d='M0 0'/></g>"
          "<path d='M0 0'/></g><path d='M0 0'/></svg>");
    const std::vector<PathAttributes>& paths = store.GetPaths();
    ASSERT_EQ(3u, paths.size());
    EXPECT_FALSE(paths[0].fillFlag);
    EXPECT_TRUE(paths[0].strokeFlag);
    EXPECT_TRUE(paths[1].fillFlag);
    ExpectColour(paths[1].fillColour, 255, 0, 0, 255);
    ExpectColour(paths[2].fillColour, 0, 0, 0, 255);
    EXPECT_FALSE(paths[2].strokeFlag);
    EXPECT_EQ(0u, store.GetAttributeStackDepth());
}

TEST(SVGReaderTest, Transforms)
{
    struct Case {
        const char* transform;
        double x, y; // where the point (1, 0) goes
    };
    // The test point traced: matrix(1 2 3 4 5 6) gives x = 1 * 1 + 5 = 6 and y = 2 * 1 + 6 = 8.
    // For rotate(90 1 1) the point lies at (0, -1) from the centre, turns to (1, 0) and ends at
    // (2, 1). A word that is no function, such as "foo", is skipped.
    const Case cases[] = {
        // The rightmost function acts first: rotate, then move.
        {"translate(10) rotate(90)", 10, 1},
        {"rotate(90) translate(10)", 0, 11},
        {"translate(3, 4)", 4, 4},
        {"scale(2)", 2, 0},
        {"scale(2 3)", 2, 0},
        {"matrix(1 2 3 4 5 6)", 6, 8},
        {"rotate(90 1 1)", 2, 1},
        {"skewY(45)", 1, 1},
        {"skewX(45)", 1, 0},
        {"foo translate(1,1e1)", 2, 10},
        {"", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        const PathAttributes path = OnlyPath(std::string("<svg><path transform='") +
                                             c.transform + "' d='M0 0'/></svg>");
        double x = 1;
        double y = 0;
        path.transform.transform(&x, &y);
        // Rotations and skews go through sine, cosine and tangent, which leave tiny remainders.
        EXPECT_NEAR(c.x, x, 1e-9);
        EXPECT_NEAR(c.y, y, 1e-9);
    }
    // A group's transform applies after the element's own.
    SVGPathStore store;
    Parse(store, "<svg><g transform='scale(2)'><path transform='translate(1)' d='M0 0'/></g></svg>");
    double x = 0;
    double y = 0;
    store.GetPaths().front().transform.transform(&x, &y);
    // The origin moves to 1 and is then doubled. With the group's scale first it would end at 1.
    EXPECT_DOUBLE_EQ(2, x);
}

TEST(SVGReaderTest, ZeroSizeRectIsEmptyButTakesItsAttributes)
{
    SVGPathStore store;
    Parse(store, "<svg><rect width='0' height='10' fill='blue'/><path d='M 1 1 L 2 2'/></svg>");
    ASSERT_EQ(2u, store.GetPaths().size());
    const PathAttributes& rect = store.GetPaths()[0];
    ExpectColour(rect.fillColour, 0, 0, 255, 255);
    // The empty path ends at once instead of running into the next path.
    double x = 0;
    double y = 0;
    EXPECT_EQ(unsigned(agg::path_cmd_stop), store.GetStorage().vertex(rect.index, &x, &y));
    // An empty path still needs a start of its own; with a common index it would draw the next
    // path's vertices in the rectangle's blue.
    EXPECT_NE(rect.index, store.GetPaths()[1].index);
    // A negative width with a zero height is empty too, not an error.
    EXPECT_EQ("", ErrorOf("<svg><rect width='-5' height='0'/></svg>"));
}

TEST(SVGReaderTest, Title)
{
    SVGPathStore store;
    SVGReader reader(store);
    const std::string svg = "<svg><title>Blume\tim\nTopf</title></svg>";
    reader.Parse(svg.data(), svg.size());
    // Tab and newline each come out as a space.
    EXPECT_EQ("Blume im Topf", reader.GetTitle());

    SVGPathStore longStore;
    SVGReader longReader(longStore);
    const std::string longTitle = "<svg><title>" + std::string(300, 'a') + "</title><title>" +
                                  std::string(10, 'b') + "</title></svg>";
    longReader.Parse(longTitle.data(), longTitle.size());
    // The title ends after 255 characters, and the second title element adds nothing to it.
    EXPECT_EQ(std::string(255, 'a'), longReader.GetTitle());
}

TEST(SVGReaderTest, ViewBox)
{
    SVGPathStore store;
    SVGReader reader(store);
    // Commas and blanks may be mixed as separators, and fractions are kept.
    const std::string svg = "<svg width='10' viewBox='-50,-50 100 100.5'/>";
    reader.Parse(svg.data(), svg.size());
    EXPECT_DOUBLE_EQ(-50, reader.GetViewBox().minX);
    EXPECT_DOUBLE_EQ(-50, reader.GetViewBox().minY);
    EXPECT_DOUBLE_EQ(100, reader.GetViewBox().width);
    EXPECT_DOUBLE_EQ(100.5, reader.GetViewBox().height);
}

// Messages are compared in full, so their wording is fixed by this table. The parser's own errors
// carry the line, counted from 1, and a final newline. Running out of data after "L 1" is reported
// differently from meeting the next command too early. A single coordinate counts as too few
// before it counts as odd. The viewBox shares the argument reader of the transforms, as its
// message shows.
TEST(SVGReaderTest, Errors)
{
    struct Case {
        const char* svg;
        const char* message;
    };
    const Case cases[] = {
        {"<svg><path d='M 0 0 A 1 1 0 0 0 5 5'/></svg>", "parse_path: Command A: NOT IMPLEMENTED YET"},
        {"<svg><path d='m 0 0 a 1 1 0 0 0 5 5'/></svg>", "parse_path: Command A: NOT IMPLEMENTED YET"},
        {"<svg><path d='M 0 0 F 1'/></svg>", "parse_path: Invalid Command F"},
        {"<svg><path d='M 0 0 L 1'/></svg>", "parse_path: Unexpected end of path"},
        {"<svg><path d='M 0 0 L 1 M 2 2'/></svg>", "parse_path: Command L: bad or missing parameters"},
        {"<svg><path d='M 0 0 # 1'/></svg>", "path_tokenizer::next : Invalid Character #"},
        {"<svg><path d='M0 0'><path d='M0 0'/></path></svg>", "start_element: Nested path"},
        {"<svg><rect width='-5' height='10'/></svg>", "parse_rect: Invalid width: -5.000000"},
        {"<svg><rect width='5' height='-1.5'/></svg>", "parse_rect: Invalid height: -1.500000"},
        {"<svg><polygon points='1'/></svg>", "parse_poly: Too few coordinates"},
        {"<svg><polyline points='1 2 3'/></svg>", "parse_poly: Odd number of coordinates"},
        {"<svg><g transform='translate 5'/></svg>", "parse_transform_args: Invalid syntax"},
        {"<svg><g transform='scale(1'/></svg>", "parse_transform_args: Invalid syntax"},
        {"<svg><g transform='translate(1 2 3)'/></svg>", "parse_transform_args: Too many arguments"},
        {"<svg><g transform='matrix(1 2 3 4 5)'/></svg>", "parse_matrix: Invalid number of arguments"},
        {"<svg><g transform='rotate(1 2)'/></svg>", "parse_rotate: Invalid number of arguments"},
        {"<svg viewBox='1 2 3 4 5'/>", "parse_transform_args: Too many arguments"},
        {"<svg><path d='M 1e999 0'/></svg>", "parse_number: Number out of range"},
        {"<svg><g stroke-width='-1e400'/></svg>", "parse_number: Number out of range"},
        {"<svg><path d='M 0 0'></svg>", "mismatched tag at line 1\n"},
        {"<svg>\n<g>\n&nope;</g></svg>", "undefined entity at line 3\n"},
        {"", "no element found at line 1\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, ErrorOf(c.svg)) << c.svg;
}

TEST(SVGReaderTest, UnknownElementsAndTinyNumbersAreAccepted)
{
    SVGPathStore store;
    Parse(store,
          "<?xml version='1.0'?><!-- clip-art --><svg xmlns='http://www.w3.org/2000/svg'>"
          "<defs><circle r='5'/></defs><ellipse rx='1'/><text>x</text>"
          "<g stroke-width='inf'><path d='M 1e-400 0 L 0 -1e-999'/></g>"
          "<line x1='0x10' y1='nan'/></svg>");
    // Shapes the reader does not know give no vertices; only the path and the line remain. Numbers
    // too small for a double become 0 instead of raising the range error that too large ones do,
    // and "0x10" and "nan" read as 0 as well.
    ExpectVertices({{0, 0, kMove}, {0, 0, kLine}, {0, 0, kMove}, {0, 0, kLine}},
                   StoredVertices(store));
    ASSERT_EQ(2u, store.GetPaths().size());
    // Neither "inf" nor hexadecimal are numbers here.
    EXPECT_EQ(0, store.GetPaths()[0].strokeWidth);
}

TEST(SVGReaderTest, FailedParsesReleaseEverything)
{
    // Under LeakSanitizer a parser or path that a failure left behind is
    // reported at exit; each of these fails at a different depth.
    const char* documents[] = {
        "<svg><g><g><path d='M 0 0 A 1'/></g></g></svg>",
        "<svg><g fill='nope'><rect/></g></svg>",
        "<svg><rect width='1' height='1'/><g><polygon points='1'/></g></svg>",
        "<svg><g><path d='M0 0 L 5 5'/></g><bad",
    };
    for (const char* svg : documents) {
        // Each run sets up and abandons its own store and reader.
        for (int i = 0; i < 3; ++i)
            EXPECT_NE("", ErrorOf(svg)) << svg;
    }
}

TEST(SVGReaderTest, NumbersIgnoreTheThreadLocale)
{
    CommaLocale comma;
    if (!comma.IsOk())
        GTEST_SKIP() << "no decimal-comma locale available";
    // The locale is set inside a thread of its own, so the thread that runs the other tests keeps
    // its own.
    std::thread worker([&] {
        uselocale(comma.Handle());
        // The comma separates two coordinates here, though the thread's locale takes it for the
        // decimal sign.
        ExpectVertices({{1.5, 2.25, kMove}}, PathVertices("M 1.5,2.25"));
        EXPECT_DOUBLE_EQ(0.5, OnlyPath("<svg><path stroke-width='0.5' d='M0 0'/></svg>")
                                  .strokeWidth);
        // Numbers written into messages use the point too, not only those that are read.
        EXPECT_EQ("parse_rect: Invalid width: -5.000000",
                  ErrorOf("<svg><rect width='-5' height='10'/></svg>"));
        // After all that parsing the thread still formats with its comma, so the reader has not
        // left another locale behind.
        EXPECT_EQ("1,5", FormatOneAndAHalf());
        uselocale(LC_GLOBAL_LOCALE);
    });
    worker.join();
}

TEST(SVGReaderTest, ParseFileReadsInBlocks)
{
    ScopedTempDir dir;
    // 1024 bytes exactly: the last block read is empty and ends the parse.
    std::string svg = "<svg><path d='M 1 2 L 3 4'/><!--";
    // The 9 is the length of the closing "--></svg>", so the filler makes up exactly the rest; the
    // assertion below guards the sum.
    svg += std::string(1024 - svg.size() - 9, 'x') + "--></svg>";
    ASSERT_EQ(1024u, svg.size());
    const std::string path = dir.Write("block.svg", svg);
    SVGPathStore store;
    SVGReader reader(store);
    reader.ParseFile(wxString::FromUTF8(path));
    ExpectVertices({{1, 2, kMove}, {3, 4, kLine}}, StoredVertices(store));

    const std::string broken = dir.Write("broken.svg", std::string(700, ' ') + "<svg><g></svg>");
    SVGPathStore brokenStore;
    SVGReader brokenReader(brokenStore);
    try {
        brokenReader.ParseFile(wxString::FromUTF8(broken));
        // Reached only when nothing was thrown; without it a silent success would pass.
        ADD_FAILURE() << "no error";
    } catch (const agg::svg::exception& e) {
        EXPECT_STREQ("mismatched tag at line 1\n", e.msg());
    }

    SVGPathStore missingStore;
    SVGReader missingReader(missingStore);
    try {
        missingReader.ParseFile(dir.WxFile("fehlt.svg"));
        ADD_FAILURE() << "no error";
    } catch (const agg::svg::exception& e) {
        // The message names the full path that was asked for.
        EXPECT_EQ("Couldn't open file " + dir.File("fehlt.svg"), e.msg());
    }
}
