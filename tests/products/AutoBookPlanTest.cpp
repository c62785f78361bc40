// The automatic photo book's decisions without a window: the layout table,
// the offered page counts, the resolution filter and what it tells of the
// pictures it leaves out, picture orientation and how many pictures each
// page gets.
#include "foundation/Arithmetic.h"
#include "products/AutoBookHelpers.h"
#include "products/ContentLayoutTable.h"
#include "products/PageCountOffer.h"
#include "resources/ContentLayout.h"
#include "resources/PageLayoutMap.h"

#include "tests/products/AutoBookFixtures.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The result of Find is dereferenced unchecked, so the map has to hold a format named "Auto", as
// the one from MakeAutoFormat does.
const PageLayout& AutoFormat(const PageLayoutMap& map)
{
    return *map.Find("Auto");
}

TEST(ContentLayoutTableTest, GroupsUngroupedLayoutsByTheirBoxes)
{
    const auto map = MakeAutoFormat();
    ContentLayoutTable table;
    table.Build(AutoFormat(*map));
    struct Case {
        uint32_t landscape, portrait;
        const char* names;
    };
    // The names of a list are joined in list order, so "LL2" stands for the two layouts "L" and
    // "L2" under one key, and the check covers their order too. Where Find gives null, the joined
    // text stays empty and matches "".
    const Case kCases[] = {
        {2, 0, "LL"}, {0, 1, "P"}, {1, 0, "LL2"}, {1, 1, "LP"}, {2, 2, "LLPP"},
        {0, 2, ""}, // no such layout
    };
    for (const Case& c : kCases) {
        const ContentLayoutList* list = table.Find(ContentLayoutTable::Key(c.landscape, c.portrait));
        wxString names;
        if (list)
            for (const ContentLayout* layout : *list)
                names += layout->GetName();
        EXPECT_EQ(names, c.names) << c.landscape << " " << c.portrait;
    }
    // The key keeps the portrait count above the lower 16 bits: 3 landscape and 2 portrait boxes
    // give 3 + 131072 = 131075.
    EXPECT_EQ(ContentLayoutTable::Key(3, 2), 3u + 2u * 65536u);
    // The one-box layouts "P", "L" and "L2" set the lower limit, and "LLPP" with two plus two
    // boxes sets the upper one.
    EXPECT_EQ(table.GetMinBoxes(), 1u);
    EXPECT_EQ(table.GetMaxBoxes(), 4u); // the grouped one-box layout is left out
    // This has to be an assertion that ends the test, since the next line dereferences the
    // pointer.
    ASSERT_NE(table.GetTitleLayout(), nullptr);
    EXPECT_EQ(table.GetTitleLayout()->GetName(), "Titel"); // the last text-only layout

    // Building again empties the lists instead of adding twice.
    table.Build(AutoFormat(*map));
    EXPECT_EQ(table.Find(ContentLayoutTable::Key(2, 0))->size(), 1u);
}

TEST(ContentLayoutTableTest, ASquareBoxIsPortraitAndEmptyTablesHaveNoLimits)
{
    ContentLayoutTable table;
    // With nothing added the lower limit stands above the upper one, so no box count lies between
    // them. NoLayoutWithPicturesOffersNothing passes the same pair, 1000 and 0, to the page count
    // offer.
    EXPECT_EQ(table.GetMinBoxes(), 1000u);
    EXPECT_EQ(table.GetMaxBoxes(), 0u);
    ContentLayout square("Q", "Q", "");
    auto frames = std::make_unique<FrameSet>(kRangeAll);
    Frame frame;
    frame.type = Frame::kImage;
    frame.width = 100;
    frame.height = 100;
    frames->AddFrame(frame);
    // The frame has to be in the set before this line, because the layout takes over ownership and
    // leaves `frames` null.
    square.AddFrameSet(std::move(frames));
    table.Add(square);
    // A box of 100 x 100 is not wider than high, so it is filed as no landscape and one portrait
    // box.
    ASSERT_NE(table.Find(ContentLayoutTable::Key(0, 1)), nullptr);
    EXPECT_EQ(table.Find(ContentLayoutTable::Key(0, 1))->size(), 1u);
}

// Every count priced at 10 cents per page, except those listed as unpriced.
PriceText PricesExcept(std::vector<uint32_t> unpriced = {})
{
    // The list is captured by value, because the returned function outlives the parameter it came
    // from.
    return [unpriced](uint32_t pages) -> std::optional<wxString> {
        for (uint32_t u : unpriced)
            if (u == pages)
                return std::nullopt;
        // The page count itself becomes the amount, so 24 pages read "24,00 EUR" and a label shows
        // which count its price was asked for.
        return wxString::Format("%u,00 EUR", pages);
    };
}

// Both ends are included when the steps meet `to`: Range(10, 70, 2) gives the 31 counts 10, 12 and
// so on to 70. The step must not be 0, or the loop would not end.
std::vector<uint32_t> Range(uint32_t from, uint32_t to, uint32_t step = 1)
{
    std::vector<uint32_t> counts;
    for (uint32_t p = from; p <= to; p += step)
        counts.push_back(p);
    return counts;
}

TEST(PageCountOfferTest, SelfDesignShowsTheFirstThirtyPricedCounts)
{
    // The range runs from 24 to 92 and has 35 counts. Without the unpriced 26 there are 34 left,
    // more than the thirty rows shown.
    const auto rows = OfferPricedPageCounts(Range(24, 24 + 2 * 34, 2), PricesExcept({26}));
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[0].pages, 24u);
    EXPECT_EQ(rows[0].label, "24 Seiten (24,00 EUR)");
    EXPECT_EQ(rows[1].pages, 28u); // unpriced 26 uses no row
    // From row 1 on, row n holds 26 + 2n pages because 26 is skipped, so row 29 holds 84.
    EXPECT_EQ(rows[29].pages, 24u + 2 * 30);
    EXPECT_TRUE(OfferPricedPageCounts({}, PricesExcept()).empty());
}

TEST(PageCountOfferTest, SixtyPicturesOnOneToFourBoxes)
{
    // Four pictures a page at most need 60 / 4 = 15 pages, and one a page at least fills no more
    // than 60. Of the even counts from 10 to 70 that leaves 16 to 60, less the unpriced 30.
    const PageCountOffer offer = OfferAutoBookPageCounts(60, 1, 4, false, Range(10, 70, 2),
                                                         PricesExcept({30}));
    ASSERT_FALSE(offer.rows.empty());
    EXPECT_EQ(offer.rows.front().pages, 16u); // 15 pages at least
    EXPECT_LE(offer.rows.back().pages, 60u);
    for (const PageCountRow& row : offer.rows)
        EXPECT_NE(row.pages, 30u);
    // The row is used as an index next, and -1 would mean that there is no default.
    ASSERT_GE(offer.defaultRow, 0);
    // 18 pages at three pictures each hold only 54, while 20 hold exactly 60.
    EXPECT_EQ(offer.rows[offer.defaultRow].pages, 20u); // first with 3 x pages >= 60
    EXPECT_TRUE(offer.message.empty());
    // 60 pictures on 16 pages are 3.75 each, which the label rounds to 4.
    EXPECT_EQ(offer.rows.front().label, "16 Seiten (16,00 EUR)\nca. 4 Bilder pro Seite");
}

TEST(PageCountOfferTest, CountedCoverLabelsTheEntryButComputesWithContentPages)
{
    struct Case {
        uint32_t images;
        const char* label;
    };
    const Case kCases[] = {
        {30, "26 Seiten (26,00 EUR)\nca. 1 Bild pro Seite"},   // 30 / 24 rounds to 1
        {36, "26 Seiten (26,00 EUR)\nca. 2 Bilder pro Seite"}, // 1.5 rounds up
    };
    for (const Case& c : kCases) {
        // The counted cover takes 2 of the 26 pages. The average is therefore taken over 24
        // content pages, while the page count and the price in the label stay those of the entry,
        // 26.
        const PageCountOffer offer = OfferAutoBookPageCounts(c.images, 1, 4, true, {26},
                                                             PricesExcept());
        ASSERT_EQ(offer.rows.size(), 1u) << c.images;
        EXPECT_EQ(offer.rows[0].pages, 26u);
        EXPECT_EQ(offer.rows[0].label, c.label);
    }
    // 100 pictures need 25 content pages: 26 with a counted cover has 24.
    EXPECT_TRUE(OfferAutoBookPageCounts(100, 1, 4, true, {26}, PricesExcept()).rows.empty());
    // Without a counted cover all 26 pages take pictures, up to 4 x 26 = 104, so the 100 fit.
    EXPECT_EQ(OfferAutoBookPageCounts(100, 1, 4, false, {26}, PricesExcept()).rows.size(), 1u);
}

TEST(PageCountOfferTest, EntriesBelowTheCoverPagesCountAsTooFew)
{
    // An entry of 1 or 2 pages with a counted cover has no content pages;
    // it must not wrap around into a huge count.
    const PageCountOffer offer = OfferAutoBookPageCounts(10, 1, 4, true, {1, 2}, PricesExcept());
    EXPECT_TRUE(offer.rows.empty());
    // Zero content pages must lead to the message for too many pictures, not to the one for too
    // few. Only its beginning is compared.
    EXPECT_NE(offer.message.Find("Nicht alle der 10 Bilder"), wxNOT_FOUND);
}

TEST(PageCountOfferTest, AtMostThirtyRows)
{
    // At one to four pictures a page, 200 pictures fit on 50 to 200 pages, so all 151 counts would
    // do and only the row limit cuts the list.
    const PageCountOffer offer =
        OfferAutoBookPageCounts(200, 1, 4, false, Range(50, 200), PricesExcept());
    EXPECT_EQ(offer.rows.size(), 30u);
}

TEST(PageCountOfferTest, MessagesWhenNoCountFits)
{
    struct Case {
        uint32_t images;
        std::vector<uint32_t> counts;
        const wchar_t* message;
    };
    // With one to four pictures a page, 20 pages hold at most 80 of 100 pictures, and 10 pictures
    // fill at most 10 of 20 pages. In the case of 30 pictures, 4 pages hold only 16 while 40 pages
    // need 40, so neither message would be true of the whole table.
    const Case kCases[] = {
        {100, {10, 20}, L"Nicht alle der 100 Bilder können auf den verfügbaren 20 Seiten plaziert werden."},
        // Too few pictures: how many pages those taken fill is said too.
        {10, {20, 30}, L"10 Bilder reichen nicht aus, um mindestens 20 Seiten zu füllen. Diese "
                       L"Bilder füllen höchstens 10 Seiten."},
        {1, {20, 30}, L"1 Bilder reichen nicht aus, um mindestens 20 Seiten zu füllen. Diese "
                      L"Bilder füllen höchstens 1 Seite."},
        {30, {4, 40}, L""},  // both too few and too many: nothing to say
        {30, {}, L""},       // an empty table
        {0, {10, 20}, L""},  // no pictures yet
    };
    for (const Case& c : kCases) {
        const PageCountOffer offer =
            OfferAutoBookPageCounts(c.images, 1, 4, false, c.counts, PricesExcept());
        EXPECT_TRUE(offer.rows.empty()) << c.images;
        EXPECT_EQ(offer.message, c.message) << c.images;
        // Without rows there is nothing to preselect, and -1 says so.
        EXPECT_EQ(offer.defaultRow, -1);
    }
}

TEST(PageCountOfferTest, NoLayoutWithPicturesOffersNothing)
{
    // These are the limits an empty layout table reports. They have to lead to a message of their
    // own, since neither more nor fewer pictures would help.
    const PageCountOffer offer = OfferAutoBookPageCounts(60, 1000, 0, false, Range(10, 70),
                                                         PricesExcept());
    EXPECT_TRUE(offer.rows.empty());
    EXPECT_EQ(offer.message, NoAutoLayoutMessage());
}

TEST(AutoBookHelpersTest, ResolutionFilterAtPageSizeOverMaxScaling)
{
    // Pages of 1000 x 800 layout pixels, enlarged at most twice.
    struct Case {
        wxSize size;
        bool accepted;
    };
    // Both edges have to reach the minimum in the same position, upright or turned. 400 x 499
    // fails upright for want of 500 in width, and turned it is one pixel short of 400 x 500.
    const Case kCases[] = {
        {{500, 400}, true},   // exactly page size / maxScaling
        {{499, 400}, false},
        {{500, 399}, false},
        {{400, 500}, true},   // covers the page turned by a quarter
        {{400, 499}, false},
        {{-1, -1}, false},    // undecodable: no usable size
        {{0, 0}, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(HasPrintResolution(c.size, 2, 1000, 800), c.accepted) << c.size.x << "x" << c.size.y;
}

TEST(AutoBookHelpersTest, MinimumPrintSizeRoundsUp)
{
    EXPECT_EQ(MinimumPrintSize(2, 2480, 3508), wxSize(1240, 1754));
    // 2481 / 3 is exactly 827, but 1772 / 3 is 590.67 and becomes 591. Rounded down, the size
    // named to the user would be one that the filter refuses.
    EXPECT_EQ(MinimumPrintSize(3, 2481, 1772), wxSize(827, 591));
    EXPECT_EQ(MinimumPrintSize(0, 1000, 800), wxSize(1000, 800)); // no usable maxScaling: 1
}

TEST(AutoBookHelpersTest, RefusedPicturesAreNamedWithWhatTheyHave)
{
    const wxString head = L"Bilder hatten nicht die erforderliche Auflösung für die Verwendung "
                          L"in einem Vellora und wurden nicht hinzugefügt.\n";
    const wxString need = L"\n\nJedes Bild braucht mindestens 1240 × 1754 Pixel, hoch oder quer.";
    // With nothing refused the text is empty, without even the head or the closing sentence.
    EXPECT_EQ(RefusedPicturesMessage({}, wxSize(1240, 1754)), wxString());
    // Sizes of -1 and of 0 both count as unreadable, so such entries get words in place of pixel
    // numbers.
    EXPECT_EQ(RefusedPicturesMessage({{"klein.jpg", {1600, 1200}}, {"kaputt.jpg", {-1, -1}},
                                      {"leer.png", {0, 0}}},
                                     wxSize(1240, 1754)),
              "3 " + head + L"\nklein.jpg: 1600 × 1200 Pixel\nkaputt.jpg: kein lesbares Bild"
                            L"\nleer.png: kein lesbares Bild" + need);

    // A long list names the first ones and counts the rest.
    std::vector<RefusedPicture> many;
    // Three entries more than are named, so the closing count has a known value.
    for (int n = 1; n <= int(kMaxNamedRefusals) + 3; ++n)
        many.push_back({wxString::Format("bild-%02d.jpg", n), {800, 600}});
    const wxString told = RefusedPicturesMessage(many, wxSize(1240, 1754));
    // The number in front counts all refused pictures, including those that are not named.
    EXPECT_TRUE(told.StartsWith(wxString::Format("%zu ", many.size()) + head)) << told;
    EXPECT_NE(told.Find(wxString::Format("bild-%02zu.jpg", kMaxNamedRefusals)), wxNOT_FOUND);
    // The first entry past the limit must be missing. Together with the line before, this fixes
    // where the list of names stops.
    EXPECT_EQ(told.Find(wxString::Format("bild-%02zu.jpg", kMaxNamedRefusals + 1)), wxNOT_FOUND);
    EXPECT_TRUE(told.EndsWith(L"\n… und 3 weitere" + need)) << told;
}

TEST(AutoBookHelpersTest, OrientationFollowsExifQuarterTurns)
{
    struct Case {
        wxSize size;
        int orientation;
        bool landscape;
    };
    // Orientations 5 to 8 include a quarter turn and swap the edges: 300 x 200 with 6 is shown as
    // 200 x 300, a portrait. A square counts as portrait when unturned or only flipped, as with 1
    // and 4, but as landscape with a quarter turn, as with 5 and 8.
    const Case kCases[] = {
        {{300, 200}, 1, true},  {{200, 300}, 1, false}, {{300, 200}, 6, false},
        {{200, 300}, 8, true},  {{200, 200}, 1, false}, {{200, 200}, 4, false},
        {{200, 200}, 5, true},  {{200, 200}, 8, true},
    };
    for (const Case& c : kCases) {
        SizedProxy proxy(c.size, c.orientation);
        EXPECT_EQ(IsLandscapeImage(proxy), c.landscape) << c.orientation;
    }
}

// The sum may stay below `images`, so this does not prove that every picture is used. It suits
// only cases with at least pages x low pictures: 5 pictures on 20 pages of one each would break
// either the lower limit or the sum.
void ExpectWithinLimits(const std::vector<uint32_t>& counts, uint32_t images, uint32_t pages,
                        uint32_t low, uint32_t high)
{
    ASSERT_EQ(counts.size(), pages);
    for (uint32_t c : counts) {
        EXPECT_GE(c, low);
        EXPECT_LE(c, high);
    }
    EXPECT_LE(std::accumulate(counts.begin(), counts.end(), 0u), images);
}

TEST(DistributeImageCountsTest, UniformAtTheEnds)
{
    // At or beyond either end there is nothing left to draw. 5 pictures on 20 pages still plan one
    // a page, so the sum of 20 exceeds the pictures at hand, and 95 pictures are cut to 20 x 4 =
    // 80.
    EXPECT_EQ(DistributeImageCounts(20, 20, 1, 4, ConstantDraw(100)), std::vector<uint32_t>(20, 1));
    EXPECT_EQ(DistributeImageCounts(5, 20, 1, 4, ConstantDraw(100)), std::vector<uint32_t>(20, 1));
    EXPECT_EQ(DistributeImageCounts(80, 20, 1, 4, ConstantDraw(100)), std::vector<uint32_t>(20, 4));
    EXPECT_EQ(DistributeImageCounts(95, 20, 1, 4, ConstantDraw(100)), std::vector<uint32_t>(20, 4));
}

TEST(DistributeImageCountsTest, RandomSpreadsStayWithinTheLimits)
{
    struct Case {
        uint32_t images, pages, low, high;
    };
    // Each case lies strictly between pages x low and pages x high, where the pages can differ.
    // For 20 pages of one to four the ends are 20 and 80, so 21 and 79 are the tightest cases.
    const Case kCases[] = {
        {60, 20, 1, 4}, {21, 20, 1, 4}, {79, 20, 1, 4}, {500, 150, 1, 4},
        {45, 12, 2, 5}, {7, 3, 1, 4},
    };
    for (const Case& c : kCases) {
        // Extreme draws: all weights 0 (nothing to share the rest by) and
        // all 100 (a search that overshoots).
        for (int32_t value : {0, 32767, 16000}) {
            SCOPED_TRACE(testing::Message() << c.images << " on " << c.pages << ", draw " << value);
            ExpectWithinLimits(DistributeImageCounts(c.images, c.pages, c.low, c.high,
                                                     ConstantDraw(value)),
                               c.images, c.pages, c.low, c.high);
        }
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // Seeding before each run makes the draws repeatable, so a failure can be replayed
            // from the seed in its trace.
            SeedRandomIntForTesting(seed);
            SCOPED_TRACE(testing::Message() << c.images << " on " << c.pages << ", seed " << seed);
            ExpectWithinLimits(DistributeImageCounts(c.images, c.pages, c.low, c.high,
                                                     DefaultRandomDraw()),
                               c.images, c.pages, c.low, c.high);
        }
    }
}

TEST(DistributeImageCountsTest, EvenSpreadWithoutWeightsUsesThePictures)
{
    // 50 pictures on 20 pages are 2.5 each, so the pages cannot all be equal. Even without weights
    // the remainder has to be dealt out in full, which the looser sum check of ExpectWithinLimits
    // would not show.
    const auto counts = DistributeImageCounts(50, 20, 1, 4, ConstantDraw(0));
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0u), 50u);
}

} // namespace
