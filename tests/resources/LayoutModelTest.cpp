/*
 * Exercises the model of the layout templates without reading a file: small helpers build the
 * objects in code, and the tests then look things up, check validity or compare the written XML.
 * Parts are made as unique pointers and moved into their owner, and lookups hand back pointers to
 * the stored objects, or null when nothing fits. Range masks tie much of it together: frame sets
 * carry one, a content layout's range is the union of those, and a lookup asks for the bits of a
 * page kind. File order means the order of the Add or Put calls and decides between several
 * matches. The tests share no state, so they can run in any order.
 */
#include "foundation/XMLWriter.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::U8;

// Makes one frame of 10 by 10 per entry of `types`, in that order. The sizes are alike, so frame
// sets built here differ just in range, count and types.
std::unique_ptr<FrameSet> MakeFrameSet(uint32_t range, const std::vector<Frame::Type>& types)
{
    auto frameSet = std::make_unique<FrameSet>(range);
    for (Frame::Type type : types) {
        Frame frame;
        frame.type = type;
        frame.width = 10;
        frame.height = 10;
        frameSet->AddFrame(frame);
    }
    return frameSet;
}

// The name doubles as the display name. Outer sizes stay unset, which the tests of the page-size
// fallback rely on. Spines are added in the order given, not sorted, with a width of 10 plus the
// threshold: 40 pages give a spine 50 wide.
std::unique_ptr<Cover> MakeCover(const wxString& name, CoverType type,
                                 const std::vector<uint32_t>& spineThresholds)
{
    CoverFields fields;
    fields.type = type;
    fields.pageWidth = 300;
    fields.pageHeight = 400;
    auto cover = std::make_unique<Cover>(name, name, fields);
    for (uint32_t pages : spineThresholds)
        cover->AddSpineVariant(std::make_unique<SpineVariant>(pages, 10 + pages, 400));
    return cover;
}

// A page of 100 by 200 with the outer size left unset; tests change what they need before they
// build the layout.
PageLayoutFields SmallFields()
{
    PageLayoutFields fields;
    fields.width = fields.pageWidth = 100;
    fields.height = fields.pageHeight = 200;
    fields.dpi = 300;
    return fields;
}

std::string Written(const XMLExportable& object)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    EXPECT_TRUE(object.WriteXML(writer));
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    // The declaration ends in the three characters "?>\n"; skipping them lets the expected texts
    // start with the element itself.
    return bytes.substr(bytes.find("?>\n") + 3);
}

} // namespace

// A row is checked in both directions: the number must give the keyword, and the keyword must
// parse back to the number.
TEST(LayoutModelTest, KeywordsBothWays)
{
    struct Case {
        const char* topic;
        int32_t number;
        const wchar_t* keyword;
    };
    // The range numbers are sums of bits: content-left is 2 + 4, content-right 1 + 8, content 15,
    // cover 16 + 32. all-left adds the front bit to content-left (6 + 16 = 22), and all-right the
    // back bit to content-right (9 + 32 = 41).
    const Case kCases[] = {
        {"product", 0, L"Vellora"},     {"product", 1, L"Kalender"},
        {"product", 2, L"Postkarte"},   {"product", 3, L"Grusskarte"},
        {"product", 4, L"Klappkarte"},  {"product", 5, L"Flipchart"},
        {"product", 6, L"Leinwand"},    {"cover", 0, L"none"},
        {"cover", 1, L"page"},          {"cover", 2, L"pages"},
        {"cover", 3, L"hard"},          {"cover", 4, L"facing"},
        {"cover", 5, L"vertical"},      {"cover", 6, L"soft"},
        {"cover", 7, L"layflat"},       {"cover", 8, L"duplex"},
        {"range", 1, L"first"},         {"range", 2, L"last"},
        {"range", 4, L"left"},          {"range", 8, L"right"},
        {"range", 6, L"content-left"},  {"range", 9, L"content-right"},
        {"range", 15, L"content"},      {"range", 16, L"front"},
        {"range", 32, L"back"},         {"range", 48, L"cover"},
        {"range", 22, L"all-left"},     {"range", 41, L"all-right"},
        {"range", 63, L"all"},          {"frame", 0, L"image"},
        {"frame", 1, L"text"},          {"background", 0, L"color"},
        {"background", 1, L"image"},    {"selection", 0, L"single"},
        {"selection", 1, L"multiple"},  {"selection", 2, L"custom"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.topic) + " " + std::to_string(c.number));
        const std::string topic = c.topic;
        wxString name;
        // No row has the number -1, so a row whose branch did not store a result can't pass by
        // chance.
        int32_t parsed = -1;
        bool ok = false;
        if (topic == "product") {
            name = PageLayout::GetProductTypeName(c.number);
            ProductType type = kProductPhotoBook;
            ok = PageLayout::ParseProductType(c.keyword, type);
            parsed = type;
        } else if (topic == "cover") {
            name = Cover::GetCoverTypeName(c.number);
            CoverType type = kCoverNone;
            ok = Cover::ParseCoverType(c.keyword, type);
            parsed = type;
        } else if (topic == "range") {
            name = RangeRestricted::GetRangeName(static_cast<uint32_t>(c.number));
            uint32_t mask = 0;
            ok = RangeRestricted::ParseRange(c.keyword, mask);
            parsed = static_cast<int32_t>(mask);
        } else if (topic == "frame") {
            name = Frame::GetFrameTypeName(c.number);
            Frame::Type type = Frame::kText;
            ok = Frame::ParseFrameType(c.keyword, type);
            parsed = type;
        } else if (topic == "background") {
            name = Background::GetBackgroundTypeName(c.number);
            Background::Type type = Background::kColour;
            ok = Background::ParseBackgroundType(c.keyword, type);
            parsed = type;
        } else {
            // This branch takes whatever topic the others don't, so a new topic in the table needs
            // a branch of its own above.
            name = UserOption::GetSelectionName(c.number);
            UserOption::Selection selection = UserOption::kSingle;
            ok = UserOption::ParseSelection(c.keyword, selection);
            parsed = selection;
        }
        EXPECT_EQ(wxString(c.keyword), name);
        EXPECT_TRUE(ok);
        EXPECT_EQ(c.number, parsed);
    }
}

TEST(LayoutModelTest, UnknownNumbersHaveNoNameAndUnknownKeywordsLeaveTheOutput)
{
    // 5 is first plus left, a possible mask, but no keyword stands for that pair. The other
    // numbers lie just past the ends of their tables, such as 7 after the last product, 6.
    EXPECT_EQ(wxString(), RangeRestricted::GetRangeName(5));
    EXPECT_EQ(wxString(), RangeRestricted::GetRangeName(0));
    EXPECT_EQ(wxString(), PageLayout::GetProductTypeName(7));
    EXPECT_EQ(wxString(), PageLayout::GetProductTypeName(-1));
    EXPECT_EQ(wxString(), Cover::GetCoverTypeName(9));
    EXPECT_EQ(wxString(), Frame::GetFrameTypeName(2));
    EXPECT_EQ(wxString(), Background::GetBackgroundTypeName(2));
    EXPECT_EQ(wxString(), UserOption::GetSelectionName(3));

    // Keywords are exact and case-sensitive; a failed parse changes nothing.
    ProductType product = kProductCanvas;
    // The outputs are set to known values beforehand, so a parser that stored a default before it
    // failed would be caught. The keywords are near misses: wrong case, a trailing blank, an empty
    // text, another spelling.
    EXPECT_FALSE(PageLayout::ParseProductType(L"vellora", product));
    EXPECT_EQ(kProductCanvas, product);
    CoverType cover = kCoverDuplex;
    EXPECT_FALSE(Cover::ParseCoverType(L"Hard", cover));
    EXPECT_EQ(kCoverDuplex, cover);
    uint32_t mask = 7;
    EXPECT_FALSE(RangeRestricted::ParseRange(L"all ", mask));
    EXPECT_EQ(7u, mask);
    Frame::Type frame = Frame::kImage;
    EXPECT_FALSE(Frame::ParseFrameType(L"", frame));
    EXPECT_EQ(Frame::kImage, frame);
    Background::Type background = Background::kImage;
    EXPECT_FALSE(Background::ParseBackgroundType(L"colour", background));
    EXPECT_EQ(Background::kImage, background);
    UserOption::Selection selection = UserOption::kCustom;
    EXPECT_FALSE(UserOption::ParseSelection(L"many", selection));
    EXPECT_EQ(UserOption::kCustom, selection);
}

// A range matches when range & mask equals the mask, so sharing some bits is not enough: 48 holds
// the 16 of 17 but lacks the 1.
TEST(LayoutModelTest, MatchesWhenEveryBitAskedForLiesInTheRange)
{
    struct Case {
        uint32_t range;
        uint32_t mask;
        bool matches;
    };
    const Case kCases[] = {
        {63, 22, true},  // "all-left" in "all"
        {22, 63, false}, // "all" in "all-left"
        {0, 0, true},    // the empty mask matches everything
        {22, 0, true},
        {15, 1, true},
        {6, 1, false},
        {48, 16, true},
        {48, 17, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.range) + " / " + std::to_string(c.mask));
        EXPECT_EQ(c.matches, FrameSet(c.range).Matches(c.mask));
    }
}

TEST(LayoutModelTest, PageKindsMapToTheirRangeBits)
{
    EXPECT_EQ(kRangeFirst, GetPageKindRange(kPageFirst));
    EXPECT_EQ(kRangeLast, GetPageKindRange(kPageLast));
    EXPECT_EQ(kRangeLeft, GetPageKindRange(kPageLeft));
    EXPECT_EQ(kRangeRight, GetPageKindRange(kPageRight));
    EXPECT_EQ(kRangeFront, GetPageKindRange(kPageFrontCover));
    EXPECT_EQ(kRangeBack, GetPageKindRange(kPageBackCover));
    // 0 and 7 are no page kinds and give the empty mask. An empty mask matches every range, so a
    // lookup made with it takes the first entry instead of failing.
    EXPECT_EQ(0u, GetPageKindRange(0));
    EXPECT_EQ(0u, GetPageKindRange(7));
}

TEST(LayoutModelTest, FindFrameSetTakesTheFirstMatchInFileOrder)
{
    ContentLayout leftAndAll(L"a", L"a", wxString());
    leftAndAll.AddFrameSet(MakeFrameSet(kRangeContentLeft, {Frame::kImage}));
    leftAndAll.AddFrameSet(MakeFrameSet(kRangeAll, {Frame::kImage}));
    // The addresses are compared, so this checks which stored frame set was found and not just one
    // with equal contents. First is bit 1, which content-left (2 + 4) lacks, so the search goes on
    // to the second set.
    EXPECT_EQ(&leftAndAll.GetFrameSets()[1], leftAndAll.FindFrameSet(kRangeFirst));
    EXPECT_EQ(&leftAndAll.GetFrameSets()[0], leftAndAll.FindFrameSet(kRangeLeft));
    EXPECT_EQ(63u, leftAndAll.GetRange()); // the union of its frame sets

    ContentLayout contentAndFirst(L"b", L"b", wxString());
    contentAndFirst.AddFrameSet(MakeFrameSet(kRangeContent, {Frame::kImage}));
    contentAndFirst.AddFrameSet(MakeFrameSet(kRangeFirst, {Frame::kImage}));
    // The second set fits the first page exactly, but content includes that bit and comes earlier.
    // There is no search for the closest fit, so a narrow frame set has to stand before a wide one
    // to be found.
    EXPECT_EQ(&contentAndFirst.GetFrameSets()[0], contentAndFirst.FindFrameSet(kRangeFirst));
    // Content and first together make 15, which lacks the front bit 16.
    EXPECT_EQ(nullptr, contentAndFirst.FindFrameSet(kRangeFront));
    EXPECT_EQ(15u, contentAndFirst.GetRange());
}

TEST(LayoutModelTest, FindContentLayoutForTakesTheFirstLayoutWithAFrameSet)
{
    PageLayout layout(L"F", L"F", SmallFields());
    // The layouts go from narrow to wide, so each of the three is the first match for some page:
    // front for 16, content for 4, all for 32.
    auto front = std::make_unique<ContentLayout>(L"front", L"front", wxString());
    front->AddFrameSet(MakeFrameSet(kRangeFront, {Frame::kText}));
    layout.AddContentLayout(std::move(front));
    auto content = std::make_unique<ContentLayout>(L"content", L"content", wxString());
    content->AddFrameSet(MakeFrameSet(kRangeContent, {Frame::kImage}));
    layout.AddContentLayout(std::move(content));
    auto all = std::make_unique<ContentLayout>(L"all", L"all", wxString());
    all->AddFrameSet(MakeFrameSet(kRangeAll, {Frame::kImage}));
    layout.AddContentLayout(std::move(all));

    EXPECT_EQ(L"front", layout.FindContentLayoutFor(kRangeFront)->GetName());
    EXPECT_EQ(L"content", layout.FindContentLayoutFor(kRangeLeft)->GetName());
    EXPECT_EQ(L"all", layout.FindContentLayoutFor(kRangeBack)->GetName());
    // The empty mask fits the first frame set it meets, hence the first layout.
    EXPECT_EQ(L"front", layout.FindContentLayoutFor(0)->GetName());
    // A layout without content layouts gives null; the built-in sample layout is not used as a
    // substitute.
    EXPECT_EQ(nullptr, PageLayout(L"G", L"G", SmallFields()).FindContentLayoutFor(kRangeLeft));
}

TEST(LayoutModelTest, FindSpineVariantTakesTheLargestThresholdNotAboveThePageCount)
{
    const auto cover = MakeCover(L"H", kCoverHard, {0, 40, 80});
    struct Case {
        uint32_t pageCount;
        uint32_t threshold;
    };
    // The pairs sit on both sides of each threshold: 39 pages still use the spine for 0, and 40
    // already use the one for 40. The largest 32-bit count guards against a signed comparison,
    // which would read it as -1 and find no spine.
    const Case kCases[] = {{0, 0}, {39, 0}, {40, 40}, {79, 40}, {80, 80}, {500, 80},
                           {4294967295u, 80}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pageCount);
        const SpineVariant* variant = cover->FindSpineVariant(c.pageCount);
        ASSERT_NE(nullptr, variant);
        EXPECT_EQ(c.threshold, variant->GetPages());
    }

    // Two at 40: the first in file order wins, also when read unsorted.
    const auto twins = MakeCover(L"T", kCoverHard, {40, 0, 40});
    // Both entries for 40 fit 41 pages, so a later equal threshold must not displace the one found
    // before. At 39 pages just the middle entry, 0, is low enough.
    EXPECT_EQ(&twins->GetSpineVariants()[0], twins->FindSpineVariant(41));
    EXPECT_EQ(&twins->GetSpineVariants()[1], twins->FindSpineVariant(39));

    const auto late = MakeCover(L"L", kCoverHard, {40});
    // Below the lowest threshold there is no spine, so callers must be ready for null unless the
    // cover has an entry for 0.
    EXPECT_EQ(nullptr, late->FindSpineVariant(39));
    EXPECT_EQ(nullptr, MakeCover(L"N", kCoverPages, {})->FindSpineVariant(100));
}

TEST(LayoutModelTest, ValidityOfContentLayoutsCoversAndOptions)
{
    using T = Frame::Type;
    struct Case {
        const char* what;
        std::vector<std::vector<T>> frameSets;
        bool valid;
    };
    // A content layout needs at least one frame set, and its sets must agree in the number of
    // frames and in the type at each position. Two sets without frames agree as well, so "all
    // empty" is valid.
    const Case kCases[] = {
        {"no frame set", {}, false},
        {"one frame set", {{T::kImage, T::kText}}, true},
        {"alike sets", {{T::kImage, T::kText}, {T::kImage, T::kText}}, true},
        {"counts differ", {{T::kImage, T::kText}, {T::kImage}}, false},
        {"frame 2 image and text", {{T::kImage, T::kImage}, {T::kImage, T::kText}}, false},
        {"all empty", {{}, {}}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ContentLayout layout(L"L", L"L", wxString());
        for (const auto& types : c.frameSets)
            layout.AddFrameSet(MakeFrameSet(kRangeAll, types));
        EXPECT_EQ(c.valid, layout.IsValid());
    }

    // Hard and soft covers need a spine for 0 pages, which gives FindSpineVariant an answer for
    // every page count. Where it stands in the list doesn't matter, as {40, 0} shows.
    EXPECT_FALSE(MakeCover(L"H", kCoverHard, {40})->IsValid());
    EXPECT_TRUE(MakeCover(L"H", kCoverHard, {40, 0})->IsValid());
    EXPECT_FALSE(MakeCover(L"S", kCoverSoft, {})->IsValid());
    EXPECT_TRUE(MakeCover(L"S", kCoverSoft, {0})->IsValid());
    // The other seven cover types are valid without a spine.
    for (CoverType type : {kCoverNone, kCoverPage, kCoverPages, kCoverFacing, kCoverVertical,
                           kCoverLayflat, kCoverDuplex})
        EXPECT_TRUE(MakeCover(L"X", type, {})->IsValid()) << type;

    // Single and multiple need at least one value to choose from; custom does without.
    EXPECT_FALSE(UserOption(L"o", L"o", UserOption::kSingle).IsValid());
    EXPECT_FALSE(UserOption(L"o", L"o", UserOption::kMultiple).IsValid());
    EXPECT_TRUE(UserOption(L"o", L"o", UserOption::kCustom).IsValid());
    UserOption withValue(L"o", L"o", UserOption::kSingle);
    withValue.AddValue(std::make_unique<UserOptionValue>(L"v"));
    EXPECT_TRUE(withValue.IsValid());
}

TEST(LayoutModelTest, DefaultsAreTheFirstInFileOrderAndLaterPutsReplaceInPlace)
{
    PageLayout layout(L"F", L"F", SmallFields());
    EXPECT_EQ(nullptr, layout.GetDefaultVariant());
    EXPECT_EQ(nullptr, layout.GetDefaultCover());
    EXPECT_EQ(nullptr, layout.GetDefaultBackground());

    // The names go against the alphabet (b before a, z before y, n before m), so a container that
    // sorted them would return the wrong defaults.
    layout.AddLayoutVariant(std::make_unique<LayoutVariant>(L"b", L"B", L"cal4"));
    layout.AddLayoutVariant(std::make_unique<LayoutVariant>(L"a", L"A", L"cal1"));
    layout.AddCover(MakeCover(L"z", kCoverPages, {}));
    layout.AddCover(MakeCover(L"y", kCoverPages, {}));
    layout.AddBackground(
        std::make_unique<Background>(L"n", L"n", Background::kColour, L"000000", kRangeAll));
    layout.AddBackground(
        std::make_unique<Background>(L"m", L"m", Background::kColour, L"ffffff", kRangeAll));
    EXPECT_EQ(L"b", layout.GetDefaultVariant()->GetName());
    EXPECT_EQ(L"z", layout.GetDefaultCover()->GetName());
    EXPECT_EQ(L"n", layout.GetDefaultBackground()->GetName());

    // A second "b" replaces the first at its place.
    layout.AddLayoutVariant(std::make_unique<LayoutVariant>(L"b", L"B2", L"cal7"));
    // The count stays 2 and the new entry is still the default, so it took over the old place and
    // was not appended after "a".
    ASSERT_EQ(2u, layout.GetLayoutVariants().GetCount());
    EXPECT_EQ(L"B2", layout.GetDefaultVariant()->GetDisplayName());
    EXPECT_EQ(L"cal7", layout.FindLayoutVariant(L"b")->GetModule());
    EXPECT_EQ(L"a", layout.GetLayoutVariants()[1].GetName());

    // Lookups are exact and case-sensitive.
    EXPECT_EQ(nullptr, layout.FindLayoutVariant(L"B"));
    EXPECT_EQ(nullptr, layout.FindCover(L"Z"));
    EXPECT_EQ(nullptr, layout.FindBackground(L"n "));
    EXPECT_NE(nullptr, layout.FindCover(L"y"));
    // "y" is a cover here. The kinds of parts are looked up separately, so a name used by one is
    // not found in another.
    EXPECT_EQ(nullptr, layout.FindContentLayout(L"y"));
}

TEST(LayoutModelTest, SamplesAndFullAreaFramesComeWithTheirOwners)
{
    PageLayoutFields fields = SmallFields();
    fields.outerWidth = 150; // without outerHeight: both take the page size
    const PageLayout layout(L"F", L"F", fields);
    EXPECT_EQ(100u, layout.GetOuterWidth());
    EXPECT_EQ(200u, layout.GetOuterHeight());
    EXPECT_EQ(L"<sample>", layout.GetSampleContentLayout().GetName());
    // A content layout's range is the union of its frame sets, and the sample has none. The sample
    // background, in contrast, covers all ranges.
    EXPECT_EQ(0u, layout.GetSampleContentLayout().GetRange());
    EXPECT_TRUE(layout.GetSampleContentLayout().GetFrameSets().IsEmpty());
    EXPECT_EQ(L"<sample>", layout.GetSampleBackground().GetName());
    EXPECT_EQ(kRangeAll, layout.GetSampleBackground().GetRange());
    EXPECT_EQ(*wxWHITE, layout.GetSampleBackground().GetColour());
    // The full-page frame starts at 0, 0 and takes the page size, 100 by 200, not the 150 set as
    // outer width.
    const Frame& page = layout.GetFullPageFrame();
    EXPECT_EQ(Frame::kImage, page.type);
    EXPECT_EQ(0, page.positionX);
    EXPECT_EQ(0, page.positionY);
    EXPECT_EQ(100u, page.width);
    EXPECT_EQ(200u, page.height);
    EXPECT_EQ(0u, page.angle);

    // MakeCover sets neither outer size, so both come from the page, 300 by 400.
    const auto cover = MakeCover(L"C", kCoverHard, {0});
    EXPECT_EQ(300u, cover->GetOuterWidth());
    EXPECT_EQ(400u, cover->GetOuterHeight());
    EXPECT_EQ(Frame::kImage, cover->GetFullAreaFrame().type);
    EXPECT_EQ(300u, cover->GetFullAreaFrame().width);
    EXPECT_EQ(400u, cover->GetFullAreaFrame().height);

    const SpineVariant spine(40, 142, 3579);
    // A spine brings a frame set with the cover range, front plus back, without being given one.
    EXPECT_EQ(kRangeCover, spine.GetFrameSet().GetRange());
    EXPECT_EQ(Frame::kImage, spine.GetFullAreaFrame().type);
    EXPECT_EQ(142u, spine.GetFullAreaFrame().width);
    EXPECT_EQ(3579u, spine.GetFullAreaFrame().height);
}

TEST(LayoutModelTest, ColourAndImageBackgrounds)
{
    const Background red(L"r", L"r", Background::kColour, L"ff0000", kRangeAll);
    EXPECT_EQ(wxColour(255, 0, 0), red.GetColour());
    EXPECT_EQ(wxString(), red.GetContent());

    const Background unset(L"u", L"u", Background::kColour, wxString(), kRangeAll);
    // An empty colour text gives a colour that is not valid, neither black nor white, so callers
    // have to test IsOk before they paint with it.
    EXPECT_FALSE(unset.GetColour().IsOk());

    const Background image(L"i", L"i", Background::kImage, L"/opt/a.jpg", kRangeContent);
    EXPECT_EQ(L"/opt/a.jpg", image.GetContent());
    // An image background answers black, which is a valid colour, so a valid colour does not tell
    // the two types apart.
    EXPECT_EQ(*wxBLACK, image.GetColour());
    EXPECT_EQ(kRangeContent, image.GetRange());
}

TEST(LayoutModelTest, WriteXMLPutsTheAttributesInTheirOrder)
{
    const Page page(12, 34);
    EXPECT_EQ("<Page positionX=\"12\" positionY=\"34\"/>\n", Written(page));

    const SpineVariant spine(40, 142, 3579);
    EXPECT_EQ("<Spine pages=\"40\" width=\"142\" height=\"3579\"/>\n", Written(spine));

    // The snap value, the background flag and a display name unlike the name are set to see which
    // of them get written: the flag appears, while snap and display name do not. The outer size is
    // left unset and comes out as the page size, 2551 by 3579.
    CoverFields coverFields;
    coverFields.type = kCoverHard;
    coverFields.width = 5575;
    coverFields.height = 3933;
    coverFields.pageWidth = 2551;
    coverFields.pageHeight = 3579;
    coverFields.margin = 35;
    coverFields.wrap = 177;
    coverFields.snap = 59;
    coverFields.background = true;
    Cover cover(L"Hard & \"Soft\"", L"shown", coverFields);
    cover.AddSpineVariant(std::make_unique<SpineVariant>(0, 118, 3579));
    cover.AddSpineVariant(std::make_unique<SpineVariant>(40, 142, 3579));
    // The whole text is compared, so attribute order and line breaks count as well. The first
    // child follows the opening tag directly, and a line break comes after a closed element. The
    // ampersand and the quotes in the name are escaped.
    EXPECT_EQ("<Cover name=\"Hard &amp; &quot;Soft&quot;\" type=\"hard\" width=\"5575\" "
              "height=\"3933\" pageWidth=\"2551\" pageHeight=\"3579\" outerWidth=\"2551\" "
              "outerHeight=\"3579\" margin=\"35\" wrap=\"177\" background=\"true\">"
              "<Spine pages=\"0\" width=\"118\" height=\"3579\"/>\n"
              "<Spine pages=\"40\" width=\"142\" height=\"3579\"/>\n"
              "</Cover>\n",
              Written(cover));

    // Product type, snap, barcode flag and display name are set here but missing from the expected
    // text, so WriteXML leaves them out.
    PageLayoutFields fields = SmallFields();
    fields.type = kProductCalendar;
    // With both outer sizes given they are kept: the height is written as 420, not as the page's
    // 200.
    fields.outerWidth = 100;
    fields.outerHeight = 420;
    fields.margin = 35;
    fields.snap = 59;
    fields.maxScaling = 3;
    fields.drawBarcode = false;
    // The two escaped bytes are one character in UTF-8. The expected text holds the same two
    // bytes, so the writer must put out UTF-8 and no character reference.
    PageLayout layout(wxString::FromUTF8("Gro\xC3\x9F"), L"shown", fields);
    layout.AddPage(Page(0, 0));
    layout.AddPage(Page(100, 0));
    EXPECT_EQ("<PageLayout name=\"Gro\xC3\x9F\" width=\"100\" height=\"200\" dpi=\"300\" "
              "maxScaling=\"3\" pageWidth=\"100\" pageHeight=\"200\" outerWidth=\"100\" "
              "outerHeight=\"420\" margin=\"35\">"
              "<Page positionX=\"0\" positionY=\"0\"/>\n"
              "<Page positionX=\"100\" positionY=\"0\"/>\n"
              "</PageLayout>\n",
              Written(layout));
}

TEST(LayoutModelTest, PageLayoutMapKeepsFileOrderAndReplacesInPlace)
{
    PageLayoutMap map;
    map.Put(std::make_unique<PageLayout>(L"b", L"first b", SmallFields()));
    map.Put(std::make_unique<PageLayout>(L"a", L"a", SmallFields()));
    // The second "b" takes the place of the first, so the order becomes "second b", "a" and not
    // "a", "second b".
    map.Put(std::make_unique<PageLayout>(L"b", L"second b", SmallFields()));
    std::vector<std::string> order;
    for (const PageLayout& layout : map)
        order.push_back(U8(layout.GetDisplayName()));
    // The extra parentheses keep the commas of the braced list from being read as separators of
    // the macro's arguments.
    EXPECT_EQ((std::vector<std::string>{"second b", "a"}), order);
    EXPECT_EQ(L"second b", map.Find(L"b")->GetDisplayName());
    // Names are compared with their case, so "A" does not find "a" and gives null.
    EXPECT_EQ(nullptr, map.Find(L"A"));
}
