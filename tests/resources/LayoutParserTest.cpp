/*
 * Checks how layout XML becomes a PageLayoutMap: what is kept, defaulted, scaled, replaced or
 * dropped. A typical test fills a FormatFixture, overwrites the part under test, wraps its Xml()
 * with LayoutFile, passes the text to ParseLayouts and looks up the result by name. ParseOne does
 * this for a file with a single format. The fixture's default parts form a valid format, so a lost
 * format points to the part that was changed. Pointers and references taken from a map are used
 * only while that map is alive.
 */
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace {

using fixtures::U8;

// Lists the names in the map's own order, so a comparison with the result checks order and number
// as well as the names.
std::vector<std::string> Names(const PageLayoutMap& map)
{
    std::vector<std::string> names;
    for (const PageLayout& layout : map)
        names.push_back(U8(layout.GetName()));
    return names;
}

// The one format "F" read from a file holding only it; fails the test when
// it was dropped.
std::unique_ptr<PageLayoutMap> ParseOne(const FormatFixture& format, uint32_t scale = 1)
{
    // ASSERT_NE works only in functions that return void, so a failure is recorded with EXPECT_NE
    // and the map is returned either way, null included.
    auto map = ParseLayouts(LayoutFile({format.Xml()}), scale);
    EXPECT_NE(nullptr, map);
    if (map != nullptr) {
        EXPECT_NE(nullptr, map->Find(wxString::FromUTF8(format.name)));
    }
    return map;
}

// The Cover start tag is left open on purpose: a case can add further attributes, such as
// spine="10", before it closes the tag itself.
const char kHardCoverStart[] =
    R"(<Covers><Cover name="H" type="hard" pageWidth="300" pageHeight="400")";

} // namespace

// Each case changes one part of format "Bad" in a file that also holds the
// valid format "Good"; an invalid "Bad" is dropped and "Good" stays.
TEST(LayoutParserTest, InvalidFormatsAreDroppedWhole)
{
    struct Case {
        const char* what;
        // Points to the fixture string that the case overwrites. With extra the default parts stay
        // and the XML comes in addition, which shows that one invalid part spoils a format whose
        // other parts are valid.
        std::string FormatFixture::*part;
        std::string xml;
        // Whether "Bad" is expected to stay in the map.
        bool valid;
    };
    using F = FormatFixture;
    // Frames are compared by their place across the frame sets of a content layout: number and
    // type must match, and a frame without a type counts as text, so "alike frame sets" passes. A
    // hard cover needs a spine variant at 0 pages, from a Spine child or from the spine attribute;
    // one from 40 pages is not enough. Format options need values unless their selection is
    // custom, while options of a cover may go without. An unknown element is skipped with its
    // content, so the wrapped covers count as missing.
    const Case kCases[] = {
        {"no pages", &F::pages, "", false},
        {"empty Pages", &F::pages, "<Pages/>", false},
        {"no backgrounds", &F::backgrounds, "", false},
        {"no content layouts", &F::contentLayouts, "", false},
        {"no covers", &F::covers, "", false},
        {"frame counts differ", &F::contentLayouts,
         R"(<ContentLayouts><ContentLayout name="L">)"
         R"(<Frameset for="left"><Frame type="image" width="1" height="1"/></Frameset>)"
         R"(<Frameset for="right"><Frame type="image" width="1" height="1"/>)"
         R"(<Frame type="image" width="1" height="1"/></Frameset></ContentLayout></ContentLayouts>)",
         false},
        {"frame 2 is an image and a text", &F::contentLayouts,
         R"(<ContentLayouts><ContentLayout name="L">)"
         R"(<Frameset for="left"><Frame type="image" width="1" height="1"/>)"
         R"(<Frame type="image" width="1" height="1"/></Frameset>)"
         R"(<Frameset for="right"><Frame type="image" width="1" height="1"/>)"
         R"(<Frame type="text" width="1" height="1"/></Frameset></ContentLayout></ContentLayouts>)",
         false},
        {"alike frame sets", &F::contentLayouts,
         R"(<ContentLayouts><ContentLayout name="L">)"
         R"(<Frameset for="left"><Frame type="image" width="1" height="1"/>)"
         R"(<Frame width="1" height="1"/></Frameset>)"
         R"(<Frameset for="right"><Frame type="image" width="1" height="1"/>)"
         R"(<Frame type="text" width="1" height="1"/></Frameset></ContentLayout></ContentLayouts>)",
         true},
        {"a second, invalid content layout", &F::extra,
         R"(<ContentLayouts><ContentLayout name="Empty"/></ContentLayouts>)", false},
        {"a frame set of unknown range leaves the layout without any", &F::contentLayouts,
         R"(<ContentLayouts><ContentLayout name="L"><Frameset for="middle">)"
         R"(<Frame type="image" width="1" height="1"/></Frameset></ContentLayout></ContentLayouts>)",
         false},
        {"hard cover with spines from 40", &F::covers,
         std::string(kHardCoverStart) + R"(><Spine pages="40" width="20"/></Cover></Covers>)",
         false},
        {"hard cover with a spine at 0", &F::covers,
         std::string(kHardCoverStart)
             + R"(><Spine pages="40" width="20"/><Spine pages="0" width="10"/></Cover></Covers>)",
         true},
        {"hard cover with the spine attribute", &F::covers,
         std::string(kHardCoverStart) + R"( spine="10"/></Covers>)", true},
        {"soft cover without spine", &F::covers,
         R"(<Covers><Cover name="S" type="soft"/></Covers>)", false},
        {"an invalid cover beside a valid one", &F::extra,
         R"(<Covers><Cover name="S" type="soft"/></Covers>)", false},
        {"format option without values", &F::extra,
         R"(<UserOptions><Option name="o" selection="single"/></UserOptions>)", false},
        {"format option of unknown selection without values", &F::extra,
         R"(<UserOptions><Option name="o" selection="any"/></UserOptions>)", false},
        {"multiple format option without values", &F::extra,
         R"(<UserOptions><Option name="o" selection="multiple"/></UserOptions>)", false},
        {"custom format option without values", &F::extra,
         R"(<UserOptions><Option name="o" selection="custom"/></UserOptions>)", true},
        {"cover option without values", &F::covers,
         R"(<Covers><Cover name="C"><UserOptions><Option name="o"/></UserOptions></Cover></Covers>)",
         true},
        {"background without for", &F::backgrounds,
         R"(<Backgrounds><Background name="B" content="ffffff"/></Backgrounds>)", false},
        {"background of unknown range", &F::backgrounds,
         R"(<Backgrounds><Background name="B" content="ffffff" for="every"/></Backgrounds>)",
         false},
        {"background without content", &F::backgrounds,
         R"(<Backgrounds><Background name="B" for="all"/></Backgrounds>)", false},
        {"cover without name", &F::covers, R"(<Covers><Cover type="pages"/></Covers>)", false},
        {"content layout without name", &F::contentLayouts,
         R"(<ContentLayouts><ContentLayout><Frameset for="all"/></ContentLayout></ContentLayouts>)",
         false},
        {"parts inside an unknown element", &F::covers,
         R"(<Wrapper><Covers><Cover name="C"/></Covers></Wrapper>)", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FormatFixture bad("Bad");
        // Replaces the whole part and leaves the other parts at their valid defaults, so the case
        // alone decides the outcome.
        bad.*(c.part) = c.xml;
        const auto map = ParseLayouts(LayoutFile({bad.Xml(), FormatFixture("Good").Xml()}));
        ASSERT_NE(nullptr, map);
        // "Bad" stands first in the file and therefore first in the expected list when it is kept.
        const std::vector<std::string> expected =
            c.valid ? std::vector<std::string>{"Bad", "Good"} : std::vector<std::string>{"Good"};
        EXPECT_EQ(expected, Names(*map));
    }
}

TEST(LayoutParserTest, FormatsWithoutTheirRequiredAttributesAreSkipped)
{
    // Each entry breaks one thing: a required attribute is missing, dpi is 0, a number does not
    // parse, or maxScaling is present but unusable. A missing maxScaling would be fine and give 2;
    // a present one of "0" or "x" is not replaced by that default and costs the format.
    const char* const kCases[] = {
        R"(width="100" height="200" pageWidth="100" pageHeight="200")",           // no dpi
        R"(height="200" pageWidth="100" pageHeight="200" dpi="300")",             // no width
        R"(width="100" pageWidth="100" pageHeight="200" dpi="300")",              // no height
        R"(width="100" height="200" pageHeight="200" dpi="300")",                 // no pageWidth
        R"(width="100" height="200" pageWidth="100" dpi="300")",                  // no pageHeight
        R"(width="100" height="200" pageWidth="100" pageHeight="200" dpi="0")",
        R"(width="x100" height="200" pageWidth="100" pageHeight="200" dpi="300")",
        R"(width="100" height="200" pageWidth="100" pageHeight="200" dpi="300" maxScaling="0")",
        R"(width="100" height="200" pageWidth="100" pageHeight="200" dpi="300" maxScaling="x")",
    };
    for (const char* attributes : kCases) {
        SCOPED_TRACE(attributes);
        FormatFixture bad("Bad");
        bad.attributes = attributes;
        FormatFixture nameless("");
        // Put together by hand, from the attributes and parts alone, so that the start tag has no
        // name attribute.
        const std::string noName = "<PageLayout " + nameless.attributes + ">" + nameless.pages
                                   + nameless.covers + nameless.contentLayouts
                                   + nameless.backgrounds + "</PageLayout>";
        // Two unusable formats in a row stand between two valid ones, which shows that reading
        // goes on after each dropped format and that the order of the rest is kept.
        const auto map = ParseLayouts(
            LayoutFile({FormatFixture("Before").Xml(), bad.Xml(), noName,
                        FormatFixture("After").Xml()}));
        ASSERT_NE(nullptr, map);
        EXPECT_EQ((std::vector<std::string>{"Before", "After"}), Names(*map));
    }
}

TEST(LayoutParserTest, FormatAttributesAndTheirDefaults)
{
    FormatFixture plain;
    // The format's own size, 90 by 80, differs from the page size, 100 by 200, so the test can
    // tell which of the two the missing outer size is taken from.
    plain.attributes = R"(width="90" height="80" pageWidth="100" pageHeight="200" dpi="300")";
    auto map = ParseOne(plain);
    const PageLayout* layout = map->Find(L"F");
    EXPECT_EQ(L"F", layout->GetDisplayName());
    EXPECT_EQ(kProductPhotoBook, layout->GetType());
    EXPECT_EQ(90u, layout->GetWidth());
    EXPECT_EQ(80u, layout->GetHeight());
    // The outer size defaults to the page size, not to width and height.
    EXPECT_EQ(100u, layout->GetOuterWidth());
    EXPECT_EQ(200u, layout->GetOuterHeight());
    EXPECT_EQ(0u, layout->GetMargin());
    EXPECT_EQ(0u, layout->GetSnap());
    EXPECT_EQ(2u, layout->GetMaxScaling());
    EXPECT_EQ(1u, layout->GetMinPages());
    EXPECT_EQ(1000u, layout->GetMaxPages());
    EXPECT_EQ(1u, layout->GetPageIncrement());
    EXPECT_TRUE(layout->DrawsBarcode());

    FormatFixture full;
    // The page numbers are stored as written: 13 cannot be reached from 12 in steps of 2, and
    // still it is kept. drawBarcode="no" reads as false, and the unknown attribute does no harm.
    full.attributes = R"(displayName="Groß" type="Kalender" width="1" height="2" )"
                      R"(pageWidth="3508" pageHeight="2480" outerWidth="3508" )"
                      R"(outerHeight="4961" margin="35" snap="59" dpi="300" maxScaling="3" )"
                      R"(minPages="12" maxPages="13" pageIncrement="2" drawBarcode="no" )"
                      R"(unknown="ignored")";
    // The assignment destroys the first map together with its formats, so layout has to be fetched
    // again before its next use.
    map = ParseOne(full);
    layout = map->Find(L"F");
    EXPECT_EQ("Groß", U8(layout->GetDisplayName()));
    EXPECT_EQ(kProductCalendar, layout->GetType());
    EXPECT_EQ(3508u, layout->GetOuterWidth());
    EXPECT_EQ(4961u, layout->GetOuterHeight());
    EXPECT_EQ(35u, layout->GetMargin());
    EXPECT_EQ(59u, layout->GetSnap());
    EXPECT_EQ(3u, layout->GetMaxScaling());
    EXPECT_EQ(12u, layout->GetMinPages());
    EXPECT_EQ(13u, layout->GetMaxPages());
    EXPECT_EQ(2u, layout->GetPageIncrement());
    EXPECT_FALSE(layout->DrawsBarcode());

    // Either outer size alone gives both from the page; an unknown product
    // keyword gives the photo book.
    for (const char* outer : {R"(outerWidth="500")", R"(outerHeight="500")",
                              R"(outerWidth="500" outerHeight="0")"}) {
        SCOPED_TRACE(outer);
        FormatFixture half;
        half.attributes = std::string(R"(type="Poster" width="1" height="1" pageWidth="100" )")
                          + R"(pageHeight="200" dpi="300" )" + outer;
        map = ParseOne(half);
        layout = map->Find(L"F");
        // The 500 is given up in all three cases. An outerHeight of "0" counts as missing, so the
        // third case also ends at the page's 100 by 200.
        EXPECT_EQ(100u, layout->GetOuterWidth());
        EXPECT_EQ(200u, layout->GetOuterHeight());
        EXPECT_EQ(kProductPhotoBook, layout->GetType());
    }
}

TEST(LayoutParserTest, PagesCoversAndTheirDefaults)
{
    FormatFixture format;
    // Two Pages containers in one format add up: two pages from the first and one from the second
    // make the three expected below. The attribute x is unknown and must not be taken for
    // positionX.
    format.pages = R"(<Pages><Page/><Page positionX="100" positionY="7" x="1"/></Pages>)"
                   R"(<Pages><Page positionX="-5"/></Pages>)";
    // Full numbers its lengths from 1 to 17 without a repeat, so two fields mixed up by the reader
    // would show. It is a layflat cover without a spine, which is allowed, unlike for a hard or
    // soft cover.
    format.covers =
        R"(<Covers><Cover name="Plain"/>)"
        R"(<Cover name="Full" displayName="Voll" type="layflat" width="1" height="2" )"
        R"(pageWidth="3" pageHeight="4" outerWidth="5" outerHeight="6" wrap="7" margin="8" )"
        R"(snap="9" background="yes" paddingInside="10" paddingOutside="11" paddingTop="12" )"
        R"(paddingBottom="13" coverInside="14" coverOutside="15" coverTop="16" )"
        R"(coverBottom="17"/>)"
        R"(<Cover name="Odd" type="Hard" pageWidth="30" pageHeight="40" outerWidth="50"/>)"
        R"(</Covers>)";
    const auto map = ParseOne(format);
    const PageLayout* layout = map->Find(L"F");

    ASSERT_EQ(3u, layout->GetPages().size());
    EXPECT_EQ(0u, layout->GetPages()[0].GetPositionX());
    EXPECT_EQ(0u, layout->GetPages()[0].GetPositionY());
    EXPECT_EQ(100u, layout->GetPages()[1].GetPositionX());
    EXPECT_EQ(7u, layout->GetPages()[1].GetPositionY());
    // The field has 32 bits without a sign, so -5 becomes 4294967296 - 5 = 4294967291.
    EXPECT_EQ(4294967291u, layout->GetPages()[2].GetPositionX()); // unsigned, as the file says

    ASSERT_EQ(3u, layout->GetCovers().GetCount());
    const Cover* plain = layout->FindCover(L"Plain");
    EXPECT_EQ(L"Plain", plain->GetDisplayName());
    // A cover with nothing but a name is valid: its type is "none", which asks for no spine
    // variant, and its lengths stay 0.
    EXPECT_EQ(kCoverNone, plain->GetType());
    EXPECT_EQ(0u, plain->GetPageWidth());
    EXPECT_EQ(0u, plain->GetOuterWidth());
    EXPECT_FALSE(plain->AcceptsBackground());
    EXPECT_TRUE(plain->GetSpineVariants().IsEmpty());

    const Cover* full = layout->FindCover(L"Full");
    const CoverFields& f = full->GetFields();
    EXPECT_EQ(L"Voll", full->GetDisplayName());
    EXPECT_EQ(kCoverLayflat, f.type);
    // The order is that of the fields in actual, which in turn follows the numbering in the XML
    // above; a new field has to go to the same place in all three.
    const uint32_t expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const uint32_t actual[] = {f.width, f.height, f.pageWidth, f.pageHeight, f.outerWidth,
                               f.outerHeight, f.wrap, f.margin, f.snap, f.paddingInside,
                               f.paddingOutside, f.paddingTop, f.paddingBottom, f.coverInside,
                               f.coverOutside, f.coverTop, f.coverBottom};
    EXPECT_EQ(std::vector<uint32_t>(std::begin(expected), std::end(expected)),
              std::vector<uint32_t>(std::begin(actual), std::end(actual)));
    EXPECT_TRUE(full->AcceptsBackground());

    // An unknown cover keyword ("Hard" is not "hard") gives "none"; one outer
    // size alone gives both from the cover page.
    const Cover* odd = layout->FindCover(L"Odd");
    // As "none" it needs no spine variant either; read as a hard cover it would have made the
    // whole format invalid.
    EXPECT_EQ(kCoverNone, odd->GetType());
    EXPECT_EQ(30u, odd->GetOuterWidth());
    EXPECT_EQ(40u, odd->GetOuterHeight());
}

TEST(LayoutParserTest, FramesDirectlyInACoverGoToTheSpineAttributesVariantOnly)
{
    struct Case {
        const char* what;
        const char* cover;
        std::vector<std::vector<uint32_t>> spineFrameWidths; // per variant in file order
    };
    // The spine attribute opens a variant at 0 pages that takes the cover's direct frames until
    // the first Spine child; a Frame after that child is lost, hence {5} and {7} without the 8. In
    // "Spine children only" the first Spine has no pages attribute and counts as 0, which the hard
    // cover needs. The Spine nested in it is skipped, and those with a missing or zero width make
    // no variant, so only {7} is left. The last case uses layflat because a hard cover without a
    // variant would lose the format.
    const Case kCases[] = {
        {"no spine attribute: ignored",
         R"(<Cover name="C" type="pages"><Frame width="5" height="5"/></Cover>)", {}},
        {"spine attribute: to its variant",
         R"(<Cover name="C" type="hard" spine="20"><Frame width="5" height="5"/>)"
         R"(<Frame width="6" height="6"/></Cover>)",
         {{5, 6}}},
        {"after a Spine child: ignored",
         R"(<Cover name="C" type="hard" spine="20"><Frame width="5" height="5"/>)"
         R"(<Spine pages="40" width="30"><Frame width="7" height="7"/></Spine>)"
         R"(<Frame width="8" height="8"/></Cover>)",
         {{5}, {7}}},
        {"Spine children only",
         R"(<Cover name="C" type="hard"><Frame width="5" height="5"/>)"
         R"(<Spine width="30"><Frame width="7" height="7"/><Spine width="1"/></Spine>)"
         R"(<Spine pages="9"/><Spine pages="10" width="0"/></Cover>)",
         {{7}}},
        {"spine attribute 0 makes no variant",
         R"(<Cover name="C" type="layflat" spine="0"><Frame width="5" height="5"/></Cover>)", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FormatFixture format;
        format.covers = std::string("<Covers>") + c.cover + "</Covers>";
        const auto map = ParseOne(format);
        const Cover* cover = map->Find(L"F")->FindCover(L"C");
        ASSERT_NE(nullptr, cover);
        std::vector<std::vector<uint32_t>> widths;
        for (const SpineVariant& variant : cover->GetSpineVariants()) {
            // Adds a list even for a variant without frames, so that it differs from a variant
            // that was never made.
            widths.emplace_back();
            for (const Frame& frame : variant.GetFrameSet().GetFrames())
                widths.back().push_back(frame.width);
        }
        EXPECT_EQ(c.spineFrameWidths, widths);
    }
}

TEST(LayoutParserTest, SpineVariantsTakeTheCoverPageHeight)
{
    FormatFixture format;
    // Neither spine gives a height. Both variants must take 3579 from the cover's pageHeight,
    // whether they come from the attribute or from a Spine child.
    format.covers = R"(<Covers><Cover name="H" type="hard" pageWidth="2551" pageHeight="3579" )"
                    R"(spine="118"><Spine pages="40" width="142"/></Cover></Covers>)";
    const auto map = ParseOne(format);
    const Cover* cover = map->Find(L"F")->FindCover(L"H");
    ASSERT_EQ(2u, cover->GetSpineVariants().GetCount());
    // The variant of the spine attribute comes first and applies from 0 pages; the Spine children
    // follow it.
    const SpineVariant& first = cover->GetSpineVariants()[0];
    EXPECT_EQ(0u, first.GetPages());
    EXPECT_EQ(118u, first.GetWidth());
    EXPECT_EQ(3579u, first.GetHeight());
    const SpineVariant& second = cover->GetSpineVariants()[1];
    EXPECT_EQ(40u, second.GetPages());
    EXPECT_EQ(142u, second.GetWidth());
    EXPECT_EQ(3579u, second.GetHeight());
}

TEST(LayoutParserTest, FramesAndFrameSets)
{
    FormatFixture format;
    // The first frame set keeps three of its six frames: those with a zero width, without a height
    // or without any size are dropped, and the unknown element is skipped. The sets with an
    // unknown range and without one disappear with their frames. The remaining "right" set has to
    // be image, text, text as well, or the format would be dropped for unlike frame sets.
    format.contentLayouts =
        R"(<ContentLayouts><ContentLayout name="L" displayName="Ell" groupName="G">)"
        R"(<Frameset for="content-left"><Frame type="image" positionX="-35" positionY="12" )"
        R"(width="100" height="50" angle="370"/><Frame width="3" height="4"/>)"
        R"(<Frame type="box" width="3" height="4"/><Frame type="image" width="0" height="4"/>)"
        R"(<Frame type="image" width="4"/><Frame/><Other/></Frameset>)"
        R"(<Frameset for="bogus"><Frame type="image" width="9" height="9"/></Frameset>)"
        R"(<Frameset><Frame type="image" width="9" height="9"/></Frameset>)"
        R"(<Frameset for="right"><Frame type="image" width="1" height="1"/>)"
        R"(<Frame type="text" width="1" height="1"/><Frame type="text" width="1" height="1"/>)"
        R"(</Frameset></ContentLayout></ContentLayouts>)";
    const auto map = ParseOne(format);
    const ContentLayout* layout = map->Find(L"F")->FindContentLayout(L"L");
    ASSERT_NE(nullptr, layout);
    EXPECT_EQ(L"Ell", layout->GetDisplayName());
    EXPECT_EQ(L"G", layout->GetGroupName());
    // The range of a content layout is the union of the ranges of the frame sets it kept; the two
    // dropped sets add nothing.
    EXPECT_EQ(kRangeContentLeft | kRangeRight, layout->GetRange());
    ASSERT_EQ(2u, layout->GetFrameSets().GetCount());
    const std::vector<Frame>& frames = layout->GetFrameSets()[0].GetFrames();
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(Frame::kImage, frames[0].type);
    EXPECT_EQ(-35, frames[0].positionX);
    EXPECT_EQ(12, frames[0].positionY);
    EXPECT_EQ(100u, frames[0].width);
    EXPECT_EQ(50u, frames[0].height);
    EXPECT_EQ(370u, frames[0].angle); // kept; the element normalises it
    EXPECT_EQ(Frame::kText, frames[1].type); // no type: a text box
    EXPECT_EQ(Frame::kText, frames[2].type); // unknown type: a text box
}

TEST(LayoutParserTest, Backgrounds)
{
    FormatFixture format;
    // Seven backgrounds are written and six are kept. The one without a range is left out by
    // itself, and the format stays valid because others remain.
    format.backgrounds =
        R"(<Backgrounds><Background name="Rot" content="ff0000" for="all" displayName="Red"/>)"
        R"(<Background name="Leer" content="" for="content"/>)"
        R"(<Background name="Odd" type="pattern" content="00ff80" for="cover"/>)"
        R"(<Background name="Papier" type="image" content="backgrounds\papier.jpg" for="content"/>)"
        R"(<Background name="Up" type="image" content="../shared/./x.jpg" for="all"/>)"
        R"(<Background name="Abs" type="image" content="/srv/y.jpg" for="all"/>)"
        R"(<Background name="NoFor" content="ffffff"/></Backgrounds>)";
    const auto map = ParseOne(format);
    const PageLayout* layout = map->Find(L"F");
    EXPECT_EQ(6u, layout->GetBackgrounds().GetCount());

    const Background* red = layout->FindBackground(L"Rot");
    EXPECT_EQ(L"Red", red->GetDisplayName());
    EXPECT_EQ(Background::kColour, red->GetType());
    EXPECT_EQ(wxColour(255, 0, 0), red->GetColour());
    // A colour background holds its value only as a colour; the content string is filled for
    // images.
    EXPECT_EQ(wxString(), red->GetContent());
    EXPECT_EQ(kRangeAll, red->GetRange());

    EXPECT_FALSE(layout->FindBackground(L"Leer")->GetColour().IsOk());
    const Background* odd = layout->FindBackground(L"Odd");
    // The unknown type "pattern" falls back to a colour, so the content is read as hex digits: 00,
    // ff and 80 give 0, 255 and 128.
    EXPECT_EQ(Background::kColour, odd->GetType());
    EXPECT_EQ(wxColour(0, 255, 128), odd->GetColour());

    struct Case {
        const wchar_t* name;
        const char* path;
    };
    // Relative paths are resolved against /opt/vellora. The backslash in "backgrounds\papier.jpg"
    // becomes a slash, "../shared/./x.jpg" climbs one directory and loses its "./" to give
    // /opt/shared/x.jpg, and an absolute path is kept as it is.
    const Case kImages[] = {
        {L"Papier", "/opt/vellora/backgrounds/papier.jpg"},
        {L"Up", "/opt/shared/x.jpg"},
        {L"Abs", "/srv/y.jpg"},
    };
    for (const Case& c : kImages) {
        const Background* image = layout->FindBackground(c.name);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(Background::kImage, image->GetType());
        EXPECT_EQ(c.path, U8(image->GetContent()));
        // An image has no colour of its own and reports black.
        EXPECT_EQ(*wxBLACK, image->GetColour());
    }
    EXPECT_EQ(nullptr, layout->FindBackground(L"NoFor"));
}

TEST(LayoutParserTest, OptionsValuesAndVariants)
{
    FormatFixture format;
    format.covers =
        R"(<Covers><Cover name="C"><UserOptions><Option name="Veredelung" displayName="Lack">)"
        R"(<Value name="ja">Ja</Value></Option></UserOptions></Cover></Covers>)";
    // Parts without their required attribute are left out one by one without harm to the format:
    // the value and the option that have no name, and the layout variant that has no module. That
    // leaves two options, two values for "Papier" and two variants.
    format.extra =
        R"(<UserOptions><Option name="Papier" selection="multiple">)"
        R"(<Value name="glanz">Hoch<!-- split -->glanz &amp; <![CDATA[<mehr>]]> </Value>)"
        R"(<Value>no name</Value><Value name="leer"/>)"
        R"(<Heading>Pa<b>ignored</b>pier</Heading><Description> Oberfl&#228;che </Description>)"
        R"(</Option><Option name="Widmung" selection="custom"/><Option/></UserOptions>)"
        R"(<LayoutVariants><LayoutVariant name="Klassisch" module="cal1"/>)"
        R"(<LayoutVariant name="Standard" displayName="Std" module=""/>)"
        R"(<LayoutVariant name="NoModule"/></LayoutVariants>)";
    const auto map = ParseOne(format);
    const PageLayout* layout = map->Find(L"F");

    ASSERT_EQ(2u, layout->GetUserOptions().GetCount());
    const UserOption& paper = layout->GetUserOptions()[0];
    EXPECT_EQ(L"Papier", paper.GetName());
    EXPECT_EQ(UserOption::kMultiple, paper.GetSelection());
    ASSERT_EQ(2u, paper.GetValues().GetCount());
    EXPECT_EQ(L"glanz", paper.GetValues()[0].GetName());
    EXPECT_EQ(L"glanz", paper.GetValues()[0].GetDisplayName());
    // The comment splits the text into "Hoch" and "glanz ", the entity adds "&", and the CDATA
    // section adds its angle brackets literally. The blank before the end tag is kept.
    EXPECT_EQ(L"Hochglanz & <mehr> ", paper.GetValues()[0].GetText()); // pieces joined, untrimmed
    EXPECT_EQ(L"leer", paper.GetValues()[1].GetName());
    EXPECT_EQ(wxString(), paper.GetValues()[1].GetText());
    // The text inside the nested element is skipped, and "Pa" and "pier" on either side of it are
    // joined.
    EXPECT_EQ(L"Papier", paper.GetHeading());
    EXPECT_EQ(wxString::FromUTF8(" Oberfläche "), paper.GetDescription());
    // This option has no values and is still valid, because its selection is custom. The nameless
    // option after it was not added.
    EXPECT_EQ(UserOption::kCustom, layout->GetUserOptions()[1].GetSelection());

    // An option inside a cover belongs to the cover.
    const Cover* cover = layout->FindCover(L"C");
    ASSERT_EQ(1u, cover->GetUserOptions().GetCount());
    EXPECT_EQ(L"Lack", cover->GetUserOptions()[0].GetDisplayName());
    // The option names no selection, which means single.
    EXPECT_EQ(UserOption::kSingle, cover->GetUserOptions()[0].GetSelection());
    EXPECT_EQ(L"Ja", cover->GetUserOptions()[0].GetValues()[0].GetText());

    ASSERT_EQ(2u, layout->GetLayoutVariants().GetCount());
    // The default is the first variant in the file, although the second one is named "Standard".
    EXPECT_EQ(L"Klassisch", layout->GetDefaultVariant()->GetName());
    EXPECT_EQ(L"Klassisch", layout->GetDefaultVariant()->GetDisplayName());
    EXPECT_EQ(L"cal1", layout->GetDefaultVariant()->GetModule());
    // A displayName of its own wins; the first variant has none and shows its name instead.
    EXPECT_EQ(L"Std", layout->FindLayoutVariant(L"Standard")->GetDisplayName());
    EXPECT_EQ(wxString(), layout->FindLayoutVariant(L"Standard")->GetModule());
}

TEST(LayoutParserTest, LaterNamesReplaceEarlierOnesAtTheirPlace)
{
    FormatFixture first("A");
    first.attributes += R"( displayName="first")";
    FormatFixture second("A");
    second.attributes += R"( displayName="second")";
    // The same rule is tested one level down: "L" comes twice with "M" between, and the second "L"
    // must end up at index 0. Frame sets without frames are enough here, since a content layout
    // needs a frame set but the set may be empty.
    second.contentLayouts =
        R"(<ContentLayouts><ContentLayout name="L" displayName="one"><Frameset for="all"/>)"
        R"(</ContentLayout><ContentLayout name="M"><Frameset for="all"/></ContentLayout>)"
        R"(<ContentLayout name="L" displayName="two"><Frameset for="left"/></ContentLayout>)"
        R"(</ContentLayouts>)";
    const auto map = ParseLayouts(LayoutFile({first.Xml(), FormatFixture("B").Xml(), second.Xml()}));
    ASSERT_NE(nullptr, map);
    // The file order is A, B, A. The second "A" takes the place of the first and is not appended,
    // so the list is not B, A.
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Names(*map));
    const PageLayout* a = map->Find(L"A");
    EXPECT_EQ(L"second", a->GetDisplayName());
    ASSERT_EQ(2u, a->GetContentLayouts().GetCount());
    EXPECT_EQ(L"two", a->GetContentLayouts()[0].GetDisplayName());
    // The range is that of the second "L" alone; replacing does not merge it with the "all" of the
    // first.
    EXPECT_EQ(kRangeLeft, a->GetContentLayouts()[0].GetRange());
    EXPECT_EQ(L"M", a->GetContentLayouts()[1].GetName());
}

TEST(LayoutParserTest, FilesThatYieldNoFormatGiveNull)
{
    const std::string valid = FormatFixture().Xml();
    FormatFixture noPages;
    noPages.pages = "";
    struct Case {
        const char* what;
        std::string xml;
    };
    // The root element must be exactly "PageLayouts", case included. An XML error anywhere
    // discards the whole result: in "XML error after a valid format" the format was complete
    // before the error, and the answer is null all the same.
    const Case kCases[] = {
        {"empty", ""},
        {"wrong root", "<Layouts>" + valid + "</Layouts>"},
        {"root in lower case", "<pagelayouts>" + valid + "</pagelayouts>"},
        {"no format", "<PageLayouts/>"},
        {"only invalid formats", LayoutFile({noPages.Xml(), noPages.Xml()})},
        {"XML error after a valid format", LayoutFile({valid}) + "<trailing>"},
        {"cut off", LayoutFile({valid}).substr(0, 120)},
        {"mismatched tag", "<PageLayouts>" + valid + "</PageLayout>"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nullptr, ParseLayouts(c.xml));
    }
    // Counter-check: the same format in an intact file does parse, so the nulls above come from
    // the damage and not from the fixture.
    ASSERT_NE(nullptr, ParseLayouts(LayoutFile({valid})));
}

TEST(LayoutParserTest, ScaleMultipliesLengthsAndDpiOnly)
{
    FormatFixture format;
    // At scale 2 lengths and dpi double, so 150 becomes 300. maxScaling and the page numbers are
    // not lengths and must come out unchanged.
    format.attributes =
        R"(width="10" height="20" pageWidth="30" pageHeight="40" margin="5" snap="6" dpi="150" )"
        R"(maxScaling="3" minPages="24" maxPages="120" pageIncrement="2")";
    format.pages = R"(<Pages><Page positionX="7" positionY="8"/></Pages>)";
    // The Frame directly in the cover belongs to the variant of spine="8", so the test follows
    // scaling through a cover, its spine variants and their frames.
    format.covers =
        R"(<Covers><Cover name="H" type="hard" width="1" height="2" pageWidth="3" pageHeight="4" )"
        R"(wrap="5" margin="6" snap="7" spine="8" paddingInside="9" coverBottom="10">)"
        R"(<Frame positionX="-1" width="2" height="3" angle="90"/>)"
        R"(<Spine pages="40" width="11"/></Cover></Covers>)";
    format.contentLayouts =
        R"(<ContentLayouts><ContentLayout name="L"><Frameset for="all">)"
        R"(<Frame type="image" positionX="-35" positionY="12" width="100" height="50" angle="45"/>)"
        R"(</Frameset></ContentLayout></ContentLayouts>)";
    const auto map = ParseOne(format, 2);
    const PageLayout* layout = map->Find(L"F");
    EXPECT_EQ(20u, layout->GetWidth());
    EXPECT_EQ(40u, layout->GetHeight());
    EXPECT_EQ(60u, layout->GetPageWidth());
    EXPECT_EQ(80u, layout->GetPageHeight());
    EXPECT_EQ(60u, layout->GetOuterWidth()); // defaulted before scaling, then scaled
    EXPECT_EQ(80u, layout->GetOuterHeight());
    EXPECT_EQ(10u, layout->GetMargin());
    EXPECT_EQ(12u, layout->GetSnap());
    EXPECT_EQ(300u, layout->GetDpi());
    EXPECT_EQ(3u, layout->GetMaxScaling());
    EXPECT_EQ(24u, layout->GetMinPages());
    EXPECT_EQ(120u, layout->GetMaxPages());
    EXPECT_EQ(2u, layout->GetPageIncrement());
    EXPECT_EQ(14u, layout->GetPages()[0].GetPositionX());
    EXPECT_EQ(16u, layout->GetPages()[0].GetPositionY());
    // The full page frame is built from the scaled page width, 2 * 30, and is not scaled a second
    // time.
    EXPECT_EQ(60u, layout->GetFullPageFrame().width);

    const Frame& frame = layout->FindContentLayout(L"L")->GetFrameSets()[0].GetFrames()[0];
    // Positions have a sign and are scaled with it: -35 * 2 = -70. The angle below stays at 45.
    EXPECT_EQ(-70, frame.positionX);
    EXPECT_EQ(24, frame.positionY);
    EXPECT_EQ(200u, frame.width);
    EXPECT_EQ(100u, frame.height);
    EXPECT_EQ(45u, frame.angle);

    const Cover* cover = layout->FindCover(L"H");
    const CoverFields& f = cover->GetFields();
    // The fifth and sixth numbers are the outer size. The cover gives none, so they come from its
    // page size of 3 by 4 and appear scaled as 6 and 8.
    EXPECT_EQ((std::vector<uint32_t>{2, 4, 6, 8, 6, 8, 10, 12, 14, 18, 20}),
              (std::vector<uint32_t>{f.width, f.height, f.pageWidth, f.pageHeight, f.outerWidth,
                                     f.outerHeight, f.wrap, f.margin, f.snap, f.paddingInside,
                                     f.coverBottom}));
    ASSERT_EQ(2u, cover->GetSpineVariants().GetCount());
    const SpineVariant& atZero = cover->GetSpineVariants()[0];
    EXPECT_EQ(0u, atZero.GetPages());
    EXPECT_EQ(16u, atZero.GetWidth());
    EXPECT_EQ(8u, atZero.GetHeight()); // the scaled cover page height
    const Frame& spineFrame = atZero.GetFrameSet().GetFrames()[0];
    EXPECT_EQ(-2, spineFrame.positionX);
    EXPECT_EQ(4u, spineFrame.width);
    EXPECT_EQ(90u, spineFrame.angle);
    // The 40 is a number of pages and stays, while the width goes from 11 to 22. The height is
    // again the scaled cover page height, 2 * 4.
    EXPECT_EQ(40u, cover->GetSpineVariants()[1].GetPages());
    EXPECT_EQ(22u, cover->GetSpineVariants()[1].GetWidth());
    EXPECT_EQ(8u, cover->GetSpineVariants()[1].GetHeight());
}

TEST(LayoutParserTest, ScaledLengthsSaturateInsteadOfWrapping)
{
    FormatFixture format;
    // At scale 3 both sizes exceed 32 bits. 2147483648 * 3 is 6442450944, which would wrap back to
    // 2147483648 and look like a plausible length; the reader has to stop at 4294967295 instead.
    format.attributes = R"(width="4294967295" height="2147483648" pageWidth="100" )"
                        R"(pageHeight="200" dpi="300")";
    format.contentLayouts =
        R"(<ContentLayouts><ContentLayout name="L"><Frameset for="all">)"
        R"(<Frame positionX="-2147483648" positionY="2147483647" width="1" height="1"/>)"
        R"(</Frameset></ContentLayout></ContentLayouts>)";
    const auto map = ParseOne(format, 3);
    const PageLayout* layout = map->Find(L"F");
    EXPECT_EQ(4294967295u, layout->GetWidth());
    EXPECT_EQ(4294967295u, layout->GetHeight());
    const Frame& frame = layout->FindContentLayout(L"L")->GetFrameSets()[0].GetFrames()[0];
    EXPECT_EQ(INT32_MIN, frame.positionX);
    EXPECT_EQ(INT32_MAX, frame.positionY);
}

TEST(LayoutParserTest, ReaderStopsPartsWhereTheyDoNotBelong)
{
    // Pages, covers and frames outside their containers, and nested formats,
    // are skipped with their content.
    FormatFixture format;
    // The inner Page with positionX="3" sits inside another Page. The outer one counts as a page
    // and the inner one is skipped, and its position must not leak into the outer one.
    format.extra =
        R"(<Page positionX="9"/><Cover name="Stray"/><Frame width="1" height="1"/>)"
        R"(<PageLayout name="Nested" width="1" height="1" pageWidth="1" pageHeight="1" dpi="1"/>)"
        R"(<Pages><Frame width="1" height="1"/><Page><Page positionX="3"/></Page></Pages>)"
        R"(<Covers><Spine width="3"/></Covers>)";
    const auto map = ParseOne(format);
    const PageLayout* layout = map->Find(L"F");
    // The nested format has all the sizes and the dpi it needs, yet it must not enter the map as a
    // format of its own.
    EXPECT_EQ(1u, map->GetCount());
    // One page comes from the fixture's default part and one from the extra Pages container; the
    // stray Page directly in the format adds none.
    EXPECT_EQ(2u, layout->GetPages().size());
    EXPECT_EQ(0u, layout->GetPages()[1].GetPositionX());
    EXPECT_EQ(nullptr, layout->FindCover(L"Stray"));
}

TEST(LayoutParserTest, ComputeLayoutHashIsTheMD5OfTheBytes)
{
    const std::string bytes = LayoutFile({FormatFixture().Xml()});
    // Hashing reads a stream to its end, so the repeated calculation needs a second stream over
    // the same bytes.
    wxMemoryInputStream first(bytes.data(), bytes.size());
    wxMemoryInputStream again(bytes.data(), bytes.size());
    const wxString digest = ComputeLayoutHash(first);
    // An MD5 digest has 16 bytes, written as two hex digits each.
    EXPECT_EQ(32u, digest.length());
    EXPECT_EQ(digest, ComputeLayoutHash(again));

    std::string changed = bytes;
    // Flips a single bit in the middle of the file, the smallest change that the hash has to
    // notice.
    changed[changed.size() / 2] ^= 1;
    wxMemoryInputStream other(changed.data(), changed.size());
    EXPECT_NE(digest, ComputeLayoutHash(other));

    wxMemoryInputStream empty("", 0);
    // The known MD5 digest of zero bytes. The checks above would pass with other hash functions of
    // this length too; this one ties the result to MD5 and to lower-case digits.
    EXPECT_EQ(L"d41d8cd98f00b204e9800998ecf8427e", ComputeLayoutHash(empty));
}
