// The demo client's formats as the build stages them in "resource.db": what
// the designer started from the build folder offers. The format and cover
// names are the keys that prices, template lists and demo books use.

#include "foundation/FileMD5.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/ResourceStore.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::U8;

// One cover the staged format must offer. A size of 0 by 0 means the cover brings no page of its
// own; the first test then skips its snap and margin checks.
struct CoverCase {
    const char* name;
    CoverType type;
    uint32_t pageWidth;
    uint32_t pageHeight;
};

// One expected format, in pixels at its own resolution. Page and outer size are equal except for
// "Wandkalender A3", whose page is 2480 high on a sheet of 4961. Sizes follow from millimetres:
// 210 mm at 300 dpi is 210 / 25.4 * 300 = 2480.
struct FormatCase {
    const char* name;
    ProductType product;
    uint32_t dpi;
    uint32_t pageWidth;
    uint32_t pageHeight;
    uint32_t outerWidth;
    uint32_t outerHeight;
    std::vector<CoverCase> covers;
    std::vector<std::pair<const char*, const char*>> variants; // name, module
};

// The expected formats in the order the staged file must list them, since the first test compares
// by position and not by name. The table is built on the first call and lives until the program
// ends, so the returned reference stays valid. Hard and layflat covers are 71 pixels larger than
// the page both ways, for example 2551 by 3579 around 2480 by 3508.
const std::vector<FormatCase>& Formats()
{
    static const std::vector<FormatCase> kFormats = {
        {"A4 hoch", kProductPhotoBook, 300, 2480, 3508, 2480, 3508,
         {{"Hardcover", kCoverHard, 2551, 3579},
          {"Softcover", kCoverSoft, 2480, 3508},
          {"Layflat", kCoverLayflat, 2551, 3579},
          {"Heft", kCoverPages, 0, 0}},
         {{"Standard", ""}}},
        {"XL hoch", kProductPhotoBook, 300, 2835, 4004, 2835, 4004,
         {{"Hardcover", kCoverHard, 2906, 4075}}, {{"Standard", ""}}},
        {"Quadrat 21", kProductPhotoBook, 300, 2480, 2480, 2480, 2480,
         {{"Hardcover", kCoverHard, 2551, 2551}}, {{"Standard", ""}}},
        {"A4 quer", kProductPhotoBook, 300, 3508, 2480, 3508, 2480,
         {{"Ringbindung oben", kCoverVertical, 0, 0}, {"Ohne Umschlag", kCoverNone, 0, 0}},
         {{"Standard", ""}}},
        {"Wandkalender A3", kProductCalendar, 300, 3508, 2480, 3508, 4961,
         {{"Spiralbindung", kCoverPage, 3508, 2480},
          {"Deckblatt", kCoverPage, 3508, 2480},
          {"Ohne Deckblatt", kCoverNone, 0, 0}},
         {{"Standard", "cal6"}}},
        {"Tischkalender", kProductCalendar, 300, 2835, 2126, 2835, 2126,
         {{"Spiralbindung", kCoverDuplex, 2835, 2126}, {"Aufsteller", kCoverDuplex, 2835, 2126}},
         {{"Standard", "cal8"}}},
        {"Postkarte A6", kProductPostcard, 300, 1747, 1240, 1747, 1240,
         {{"Standard", kCoverPages, 1747, 1240}, {"keine", kCoverPages, 1747, 1240}},
         {{"Standard", ""}}},
        {"Maxipostkarte", kProductPostcard, 300, 2480, 1748, 2480, 1748,
         {{"Standard", kCoverPages, 2480, 1748}, {"keine", kCoverPages, 2480, 1748}},
         {{"Standard", ""}}},
        {"Grußkarte A6", kProductGreetingCard, 300, 1240, 1748, 1240, 1748,
         {{"Standard", kCoverPages, 1240, 1748}, {"keine", kCoverPages, 1240, 1748}},
         {{"Standard", ""}}},
        {"Klappkarte quer", kProductFoldingCard, 300, 1748, 1240, 1748, 1240,
         {{"Faltung links", kCoverFacing, 0, 0}, {"keine", kCoverFacing, 0, 0}},
         {{"Standard", ""}}},
        {"Klappkarte hoch", kProductFoldingCard, 300, 1240, 1748, 1240, 1748,
         {{"Faltung oben", kCoverVertical, 0, 0}, {"keine", kCoverVertical, 0, 0}},
         {{"Standard", ""}}},
        {"Flipchart A5", kProductFlipchart, 300, 2480, 1748, 2480, 1748,
         {{"Spiralbindung", kCoverPages, 2480, 1748}}, {{"Standard", ""}}},
        {"Flipchart A4", kProductFlipchart, 300, 3508, 2480, 3508, 2480,
         {{"Spiralbindung", kCoverPages, 3508, 2480}, {"Ringbindung", kCoverPages, 3508, 2480}},
         {{"Standard", ""}}},
        {"Leinwand 40x30", kProductCanvas, 150, 2362, 1772, 2362, 1772,
         {{"Keilrahmen 2 cm", kCoverNone, 2362, 1772}, {"keine", kCoverNone, 2362, 1772}},
         {{"Standard", ""}}},
    };
    return kFormats;
}

// Spine widths by threshold.
using Spines = std::vector<std::pair<uint32_t, uint32_t>>;

// Collects the pairs of threshold and width in the cover's order and checks each spine on the way:
// it must be as high as the cover page and hold one text frame. A call therefore can fail a test
// even when the returned list matches.
Spines SpinesOf(const Cover& cover)
{
    Spines spines;
    for (const SpineVariant& spine : cover.GetSpineVariants()) {
        spines.emplace_back(spine.GetPages(), spine.GetWidth());
        EXPECT_EQ(cover.GetPageHeight(), spine.GetHeight());
        const std::vector<Frame>& frames = spine.GetFrameSet().GetFrames();
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // list, so the check only records the failure and the loop goes on.
        EXPECT_EQ(1u, frames.size()) << "one text box on every spine";
        // Needed because the check above does not stop the function: reading the first frame of an
        // empty list would be undefined.
        if (!frames.empty()) {
            EXPECT_EQ(Frame::kText, frames[0].type);
        }
    }
    return spines;
}

// Writes one letter per frame in the set's order, so that a whole set compares as a short string:
// a picture followed by a text box gives "IT". Whatever is not an image counts as T.
std::string FrameTypes(const FrameSet& frameSet)
{
    std::string types;
    for (const Frame& frame : frameSet.GetFrames())
        types += frame.type == Frame::kImage ? 'I' : 'T';
    return types;
}

// The rule by which the book factory calls a format compatible with
// another: at least as large, aspect ratios within a tenth.
bool IsCompatible(const PageLayout& candidate, const PageLayout& chosen)
{
    // Both sides must be at least as large. The square format fails here against "A4 hoch", as its
    // height of 2480 is below 3508, and its ratio is never looked at.
    if (candidate.GetPageWidth() < chosen.GetPageWidth()
        || candidate.GetPageHeight() < chosen.GetPageHeight())
        return false;
    // The cast keeps the fraction. With whole numbers, 2835 / 4004 and 2480 / 3508 would both be 0
    // and the shapes could not be told apart.
    const double a = double(candidate.GetPageWidth()) / candidate.GetPageHeight();
    const double b = double(chosen.GetPageWidth()) / chosen.GetPageHeight();
    // Both quotients are tested because one alone misses half the cases: with ratios 0.5 and 1.0
    // the first gives -0.5 and passes, the second gives 1.0 and fails. For XL against A4 the
    // ratios are about 0.708 and 0.707, a difference of well under one percent.
    return a / b - 1 <= 0.1 && b / a - 1 <= 0.1;
}

// Loads the staged formats anew for each test, from the folder the build passes in as
// VELLORA_STAGE_DIR. The tests only read them.
class StagedLayoutsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The store is shared by the whole process, so what an earlier test left in it has to go
        // before the folder is set and the formats are loaded from it. Loading must come last.
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
        layouts_ = LoadPageLayouts(1);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // the pointer without checking it again.
        ASSERT_NE(nullptr, layouts_);
    }
    // Runs while the loaded formats still exist, because googletest destroys the fixture's members
    // only after TearDown.
    void TearDown() override { ResourceStore::ResetForTesting(); }

    // Looks a format up by its exact key. A missing name is recorded as a failure and the first
    // format is returned instead, because a reference has to refer to something; later failures in
    // that test then describe the wrong format, so read the first message. The fallback needs a
    // list with at least one entry.
    const PageLayout& Format(const char* name) const
    {
        const PageLayout* layout = layouts_->Find(wxString::FromUTF8(name));
        EXPECT_NE(nullptr, layout) << name;
        return layout != nullptr ? *layout : layouts_->operator[](0);
    }

    // Owns the formats. The references that Format hands out, and the covers and frames reached
    // through them, are valid only as long as this map is.
    std::unique_ptr<PageLayoutMap> layouts_;
};

} // namespace

TEST_F(StagedLayoutsTest, TheFourteenFormatsWithTheirCoversAndVariants)
{
    // Has to stop the test on a mismatch, because the loop below indexes the loaded list by the
    // position in the table and would otherwise run past its end.
    ASSERT_EQ(Formats().size(), layouts_->GetCount());
    size_t index = 0;
    for (const FormatCase& expected : Formats()) {
        SCOPED_TRACE(expected.name);
        // Taken by position, so a format that moved in the file fails here although it is still
        // present.
        const PageLayout& layout = (*layouts_)[index++];
        EXPECT_EQ(expected.name, U8(layout.GetName()));
        EXPECT_TRUE(layout.IsValid());
        EXPECT_EQ(expected.product, layout.GetType());
        EXPECT_EQ(expected.dpi, layout.GetDpi());
        EXPECT_EQ(expected.pageWidth, layout.GetPageWidth());
        EXPECT_EQ(expected.pageHeight, layout.GetPageHeight());
        EXPECT_EQ(expected.outerWidth, layout.GetOuterWidth());
        EXPECT_EQ(expected.outerHeight, layout.GetOuterHeight());
        // 3 mm bleed and 5 mm snap distance at the format's resolution.
        EXPECT_EQ(expected.dpi == 300 ? 35u : 18u, layout.GetMargin());
        // Worked out from the comment above: 3 mm at 300 dpi is 35.4, rounded to 35, and at 150
        // dpi 17.7, rounded to 18. In the same way 5 mm gives 59 and 29.5, which becomes 30.
        EXPECT_EQ(expected.dpi == 300 ? 59u : 30u, layout.GetSnap());
        // Each format describes a single page that starts at the origin. The count is checked
        // fatally because the next lines read element 0.
        ASSERT_EQ(1u, layout.GetPages().size());
        EXPECT_EQ(0u, layout.GetPages()[0].GetPositionX());
        EXPECT_EQ(0u, layout.GetPages()[0].GetPositionY());

        ASSERT_EQ(expected.covers.size(), layout.GetCovers().GetCount());
        for (size_t i = 0; i < expected.covers.size(); ++i) {
            const CoverCase& cover = expected.covers[i];
            const Cover& actual = layout.GetCovers()[i];
            SCOPED_TRACE(cover.name);
            EXPECT_EQ(cover.name, U8(actual.GetName()));
            EXPECT_EQ(cover.type, actual.GetType());
            EXPECT_EQ(cover.pageWidth, actual.GetPageWidth());
            EXPECT_EQ(cover.pageHeight, actual.GetPageHeight());
            // Only covers with a page of their own need a snap distance and a margin. Just their
            // presence is tested, as the values differ between covers.
            if (cover.pageWidth != 0) {
                EXPECT_NE(0u, actual.GetSnap());
                EXPECT_NE(0u, actual.GetMargin());
            }
        }
        // Compares addresses: the default must be the very object at the head of the list, not an
        // equal one. Each format in the table has at least one cover, so element 0 exists.
        EXPECT_EQ(&layout.GetCovers()[0], layout.GetDefaultCover());

        ASSERT_EQ(expected.variants.size(), layout.GetLayoutVariants().GetCount());
        for (size_t i = 0; i < expected.variants.size(); ++i) {
            // The first of the pair is the variant's name, the second its module. The module is an
            // empty string except for the two calendars, which name "cal6" and "cal8".
            EXPECT_EQ(expected.variants[i].first, U8(layout.GetLayoutVariants()[i].GetName()));
            EXPECT_EQ(expected.variants[i].second, U8(layout.GetLayoutVariants()[i].GetModule()));
        }
    }
}

TEST_F(StagedLayoutsTest, BindingsSpinesPaddingsAndLimits)
{
    for (const char* name : {"A4 hoch", "XL hoch", "Quadrat 21"}) {
        SCOPED_TRACE(name);
        const PageLayout& layout = Format(name);
        EXPECT_EQ(24u, layout.GetMinPages());
        EXPECT_EQ(120u, layout.GetMaxPages());
        EXPECT_EQ(2u, layout.GetPageIncrement());
        const Cover* hard = layout.FindCover(L"Hardcover");
        ASSERT_NE(nullptr, hard);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping and
        // would split the list at its commas into several macro arguments.
        EXPECT_EQ((Spines{{0, 118}, {40, 142}, {80, 189}, {120, 236}}), SpinesOf(*hard));
        EXPECT_EQ(177u, hard->GetWrap());
        EXPECT_TRUE(hard->AcceptsBackground());
        // Only the presence of the inner paddings is checked here. Their size matters in the safe
        // line test below, which takes the larger of the two as the binding edge.
        EXPECT_NE(0u, hard->GetPaddingInside());
        EXPECT_NE(0u, hard->GetCoverInside());
        // A threshold holds until the next one is reached: 100 lies between 80 and 120, so the
        // width is that of 80, which is 189. The 236 pixels begin at 120.
        EXPECT_EQ(189u, hard->FindSpineVariant(100)->GetWidth());
        ASSERT_EQ(1u, hard->GetUserOptions().GetCount());
        const UserOption& finish = hard->GetUserOptions()[0];
        EXPECT_EQ(L"Veredelung", finish.GetName());
        EXPECT_EQ(UserOption::kSingle, finish.GetSelection());
        ASSERT_EQ(2u, finish.GetValues().GetCount());
        // Name and text differ only in their first letter, "nein" against "Nein", so the
        // comparison has to respect case to notice the two being swapped.
        EXPECT_EQ(L"nein", finish.GetValues()[0].GetName());
        EXPECT_EQ(L"Nein", finish.GetValues()[0].GetText());
        EXPECT_EQ(L"ja", finish.GetValues()[1].GetName());
        EXPECT_EQ(L"Ja", finish.GetValues()[1].GetText());
    }
    const PageLayout& a4 = Format("A4 hoch");
    // The soft cover has two steps only: 59 pixels below 60 pages and 94 from 60 on.
    EXPECT_EQ((Spines{{0, 59}, {60, 94}}), SpinesOf(*a4.FindCover(L"Softcover")));
    // A layflat cover has an empty spine list, not an entry of width 0, so code that looks for a
    // spine must cope with finding none.
    EXPECT_TRUE(a4.FindCover(L"Layflat")->GetSpineVariants().IsEmpty());
    EXPECT_TRUE(a4.FindCover(L"Softcover")->GetUserOptions().IsEmpty());
    EXPECT_FALSE(Format("A4 quer").DrawsBarcode());
    EXPECT_TRUE(a4.DrawsBarcode());

    for (const char* name : {"Wandkalender A3", "Tischkalender"}) {
        EXPECT_EQ(12u, Format(name).GetMinPages()) << name;
        EXPECT_EQ(13u, Format(name).GetMaxPages()) << name;
    }
    // Calendar cover pages share the sheet of the calendar pages.
    const Cover* sheet = Format("Wandkalender A3").FindCover(L"Deckblatt");
    // The cover page itself is 2480 high like a calendar page. The 4961 is the outer height that
    // the table above gives for the whole format.
    EXPECT_EQ(4961u, sheet->GetOuterHeight());

    const PageLayout& canvas = Format("Leinwand 40x30");
    EXPECT_EQ(3u, canvas.GetMaxScaling());
    const Cover* frame = canvas.FindCover(L"Keilrahmen 2 cm");
    // The 2 cm in the cover's name at the canvas's 150 dpi: 20 / 25.4 * 150 = 118. The cover's
    // margin equals this wrap, while the format's own margin is only the 18 pixels of the bleed.
    EXPECT_EQ(118u, frame->GetWrap());
    EXPECT_EQ(118u, frame->GetMargin());
    EXPECT_TRUE(frame->AcceptsBackground());
    // Every cover page takes a photo behind it: the front is where a
    // customer drops the first one.
    for (const PageLayout& layout : *layouts_) {
        for (const Cover& cover : layout.GetCovers()) {
            // Covers of size 0 have no page that could take a photo and are left out.
            if (cover.GetPageWidth() != 0)
                EXPECT_TRUE(cover.AcceptsBackground())
                    << U8(layout.GetName() + " / " + cover.GetName());
        }
    }

    // XL is offered the designs of A4 (same shape, larger); the square is not.
    EXPECT_TRUE(IsCompatible(Format("XL hoch"), a4));
    EXPECT_FALSE(IsCompatible(Format("Quadrat 21"), a4));
    // Only the smaller postcard carries the postage note (at most 1747 wide).
    EXPECT_LE(Format("Postkarte A6").GetPageWidth(), 1747u);
    // The small card is exactly 1747 wide, so the limit includes its own value; one pixel more
    // would lose the note. The large card is 2480 wide.
    EXPECT_GT(Format("Maxipostkarte").GetPageWidth(), 1747u);
}

// Checks that every format carries the same six content layouts in a fixed order, that photo books
// add eleven more, and that each kind of page finds at least one layout. The exact geometry is
// tested only for the full-page picture and the pair of pictures.
TEST_F(StagedLayoutsTest, ContentLayoutsServeEveryPageKind)
{
    // One expected content layout. The frame sets pair a range name with the letters that
    // FrameTypes writes, in the order the sets are stored.
    struct ContentCase {
        const char* name;
        const char* group;
        std::vector<std::pair<std::string, std::string>> frameSets; // range, frame types
    };
    const std::vector<ContentCase> kContents = {
        {"Vollbild", "Ein Bild", {{"all", "I"}}},
        {"Bild mit Titel", "Ein Bild", {{"all", "IT"}}},
        {"Zwei Bilder", "Mehrere Bilder", {{"content-left", "II"}, {"content-right", "II"}}},
        {"Vier Bilder", "Mehrere Bilder", {{"content-left", "IIII"}, {"content-right", "IIII"}}},
        {"Nur Text", "", {{"all", "T"}}},
        {"Titelseite", "", {{"front", "IT"}, {"back", "IT"}}},
    };
    // Photo books add the automatic book's layouts after the six: for one to
    // four pictures all landscape (L), all portrait (P) and one mix, on left
    // and right pages; their title page is grouped, so that only layouts for
    // content pages stay ungrouped.
    const std::vector<std::string> kAutoMixes = {"L",   "P",   "LL",   "PP",   "LP",  "LLL",
                                                 "PPP", "LLP", "LLLL", "PPPP", "LPPL"};
    for (const PageLayout& layout : *layouts_) {
        SCOPED_TRACE(U8(layout.GetName()));
        const bool photoBook = layout.GetType() == kProductPhotoBook;
        // 6 + 11 = 17 layouts for a photo book, 6 for the others. The check is fatal because both
        // loops below index by these counts.
        ASSERT_EQ(kContents.size() + (photoBook ? kAutoMixes.size() : 0),
                  layout.GetContentLayouts().GetCount());
        for (size_t i = 0; i < kAutoMixes.size() && photoBook; ++i) {
            // The automatic layouts follow the six general ones, so the first mix, "L", is at
            // index 6 and the last, "LPPL", at index 16.
            const ContentLayout& content = layout.GetContentLayouts()[kContents.size() + i];
            EXPECT_TRUE(content.GetGroupName().empty());
            ASSERT_EQ(2u, content.GetFrameSets().GetCount());
            for (const uint32_t side : {uint32_t(kRangeLeft), uint32_t(kRangeRight)}) {
                std::string mix;
                // Rebuilds the mix from the frame shapes. A picture must be wider than high to
                // count as L, so a square one gives P. A text box gives T, which no expected mix
                // contains, and so fails the comparison.
                for (const Frame& frame : content.FindFrameSet(side)->GetFrames())
                    mix += frame.type != Frame::kImage ? 'T' : frame.width > frame.height ? 'L' : 'P';
                EXPECT_EQ(kAutoMixes[i], mix) << U8(content.GetName());
            }
        }
        for (size_t i = 0; i < kContents.size(); ++i) {
            const ContentLayout& content = layout.GetContentLayouts()[i];
            EXPECT_EQ(kContents[i].name, U8(content.GetName()));
            // One side must be a std::string. Two plain character pointers would compare their
            // addresses instead of the text.
            const bool titlePage = kContents[i].name == std::string("Titelseite");
            // The title page alone changes its group with the product: "Titel" in photo books and
            // none elsewhere. The other five have the same group in every format.
            EXPECT_EQ(photoBook && titlePage ? "Titel" : kContents[i].group,
                      U8(content.GetGroupName()));
            std::vector<std::pair<std::string, std::string>> frameSets;
            for (const FrameSet& frameSet : content.GetFrameSets())
                frameSets.emplace_back(U8(RangeRestricted::GetRangeName(frameSet.GetRange())),
                                       FrameTypes(frameSet));
            // Compares the lists as a whole, so a missing, additional or reordered frame set fails
            // as well as a wrong one.
            EXPECT_EQ(kContents[i].frameSets, frameSets);
        }
        // Walks the page kinds by their number, so both ends of the loop and all values between
        // them must be valid kinds. A kind without a layout would have no frames to offer.
        for (int32_t kind = kPageFirst; kind <= kPageBackCover; ++kind)
            EXPECT_NE(nullptr, layout.FindContentLayoutFor(GetPageKindRange(kind))) << kind;

        // The full-page picture covers the bleed; the left page mirrors the
        // right one.
        const Frame& full = layout.FindContentLayout(L"Vollbild")->GetFrameSets()[0].GetFrames()[0];
        // The cast comes before the minus sign, since negating an unsigned 35 would wrap to a huge
        // positive number. For "A4 hoch" the picture starts at -35 and is 2480 + 70 = 2550 wide,
        // which reaches 35 pixels past the right edge as well.
        EXPECT_EQ(-static_cast<int32_t>(layout.GetMargin()), full.positionX);
        EXPECT_EQ(layout.GetPageWidth() + 2 * layout.GetMargin(), full.width);
        const ContentLayout* two = layout.FindContentLayout(L"Zwei Bilder");
        const std::vector<Frame>& left = two->FindFrameSet(kRangeLeft)->GetFrames();
        const std::vector<Frame>& right = two->FindFrameSet(kRangeRight)->GetFrames();
        for (size_t i = 0; i < left.size(); ++i) {
            // Mirrors the frame about the page's centre line. On a page 2480 wide, a right frame
            // at 200 with a width of 1000 ends 1280 before the page's right edge, so its left
            // counterpart must start at 1280. Signed numbers are used so that a frame beyond the
            // edge gives a negative position and no wrap.
            EXPECT_EQ(static_cast<int32_t>(layout.GetPageWidth()) - right[i].positionX
                          - static_cast<int32_t>(right[i].width),
                      left[i].positionX);
            EXPECT_EQ(right[i].width, left[i].width);
        }
    }
}

// The frames of the layouts for inner pages stay inside the blue safe lines
// of every cover bound at the side, the binding's wider one included; only
// the full-page picture runs to the edges on purpose.
TEST_F(StagedLayoutsTest, InnerPageFramesKeepInsideTheSafeLines)
{
    for (const PageLayout& layout : *layouts_) {
        // Signed, because wxRect counts in int and the subtractions below may go below zero.
        const int32_t width = int32_t(layout.GetPageWidth());
        const int32_t height = int32_t(layout.GetPageHeight());
        for (const Cover& cover : layout.GetCovers()) {
            const CoverType type = cover.GetType();
            // Going by the table above, this lets in the three formats with hard covers as well as
            // postcards, greeting cards and flipcharts, which use kCoverPages. Calendars, folding
            // cards, canvases and "A4 quer" have other cover types only and are skipped.
            if (type != kCoverHard && type != kCoverSoft && type != kCoverLayflat
                && type != kCoverPages)
                continue;
            // The first and last pages of some bindings keep the cover's.
            const int32_t inside = int32_t(std::max(cover.GetPaddingInside(), cover.GetCoverInside()));
            // Each edge takes the larger of the two paddings, so a frame that fits the resulting
            // rectangle respects both. With 30 and 50 the line is at 50.
            const int32_t outside = int32_t(std::max(cover.GetPaddingOutside(), cover.GetCoverOutside()));
            const int32_t top = int32_t(std::max(cover.GetPaddingTop(), cover.GetCoverTop()));
            const int32_t bottom = int32_t(std::max(cover.GetPaddingBottom(), cover.GetCoverBottom()));
            // A right page is bound at its left edge, a left page at its right.
            const wxRect right(inside, top, width - inside - outside, height - top - bottom);
            // The same rectangle with the two side margins swapped. With a width of 2480, 100
            // inside and 50 outside, a right page is free from 100 to 2430 and a left page from 50
            // to 2380, both 2330 wide.
            const wxRect left(outside, top, right.width, right.height);
            for (const ContentLayout& content : layout.GetContentLayouts()) {
                if (content.GetName() == L"Vollbild")
                    continue;
                for (const FrameSet& frameSet : content.GetFrameSets()) {
                    for (const auto& [bits, safe] :
                         {std::pair<uint32_t, wxRect>{kRangeContentRight, right},
                          std::pair<uint32_t, wxRect>{kRangeContentLeft, left}}) {
                        // A range is a set of bits. A frame set may serve both sides and is then
                        // held against both rectangles; one that serves neither side's inner pages
                        // is not checked here.
                        if ((frameSet.GetRange() & bits) == 0)
                            continue;
                        for (const Frame& frame : frameSet.GetFrames()) {
                            const wxRect box(frame.positionX, frame.positionY, int(frame.width),
                                             int(frame.height));
                            // Contains accepts a frame that touches the line from within and
                            // refuses one that crosses it by a single pixel. The message carries
                            // the frame's position and size to find it in the layout file.
                            EXPECT_TRUE(safe.Contains(box))
                                << U8(layout.GetName()) << ", " << U8(cover.GetName()) << ", "
                                << U8(content.GetName()) << " on a "
                                << (bits == kRangeContentRight ? "right" : "left") << " page: "
                                << box.x << "," << box.y << " " << box.width << "x"
                                << box.height;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(StagedLayoutsTest, BackgroundsAndOptions)
{
    const std::string stage = VELLORA_STAGE_DIR;
    // Ends the folder with exactly one slash, however the build wrote it, because the paths below
    // are compared as text.
    const std::string folder = stage.back() == '/' ? stage : stage + "/";
    for (const PageLayout& layout : *layouts_) {
        const std::string name = U8(layout.GetName());
        SCOPED_TRACE(name);
        // The three formats with a hard cover offer a fifth background, "Leinen", which is meant
        // for covers only. The other formats must not have it.
        const bool bound = name == "A4 hoch" || name == "XL hoch" || name == "Quadrat 21";
        ASSERT_EQ(bound ? 5u : 4u, layout.GetBackgrounds().GetCount());
        const Background& white = layout.GetBackgrounds()[0];
        EXPECT_EQ("Weiß", U8(white.GetName()));
        // The default is compared by address, so it must be the first entry itself.
        EXPECT_EQ(&white, layout.GetDefaultBackground());
        // wxWHITE is a pointer to a stock colour; it is dereferenced to compare the colour values.
        EXPECT_EQ(*wxWHITE, white.GetColour());
        EXPECT_EQ(kRangeAll, white.GetRange());
        const Background* sand = layout.FindBackground(L"Sand");
        EXPECT_EQ(wxColour(0xe8, 0xdc, 0xc4), sand->GetColour());
        EXPECT_EQ(kRangeContent, sand->GetRange());
        const Background* night = layout.FindBackground(L"Nacht");
        EXPECT_EQ(wxColour(0x1b, 0x2a, 0x41), night->GetColour());
        EXPECT_EQ(kRangeAll, night->GetRange());

        const Background* paper = layout.FindBackground(L"Papier");
        EXPECT_EQ(Background::kImage, paper->GetType());
        EXPECT_EQ(kRangeContent, paper->GetRange());
        // The loaded content is a full path below the staged folder, not the bare name. The next
        // check makes sure the build has put the picture there too.
        EXPECT_EQ(folder + "backgrounds/papier.jpg", U8(paper->GetContent()));
        EXPECT_TRUE(FileExists(U8(paper->GetContent())));
        const Background* linen = layout.FindBackground(L"Leinen");
        // Demands the linen cover exactly where it belongs: a missing one fails for the three
        // bound formats, a surplus one for all others. The check does not stop the test, hence the
        // guard that follows.
        EXPECT_EQ(bound, linen != nullptr);
        if (linen != nullptr) {
            EXPECT_EQ(kRangeCover, linen->GetRange());
            EXPECT_EQ(folder + "backgrounds/leinen.jpg", U8(linen->GetContent()));
            EXPECT_TRUE(FileExists(U8(linen->GetContent())));
        }
    }

    // "A4 quer" belongs here although it is not among the three bound formats above: the paper and
    // dedication options go with the photo book product, not with the cover.
    for (const char* name : {"A4 hoch", "XL hoch", "Quadrat 21", "A4 quer"}) {
        SCOPED_TRACE(name);
        const OwnedList<UserOption>& options = Format(name).GetUserOptions();
        ASSERT_EQ(2u, options.GetCount());
        EXPECT_EQ(L"Papier", options[0].GetName());
        EXPECT_EQ(UserOption::kSingle, options[0].GetSelection());
        ASSERT_EQ(2u, options[0].GetValues().GetCount());
        EXPECT_EQ(L"matt", options[0].GetValues()[0].GetName());
        EXPECT_EQ(L"Seidenmatt", options[0].GetValues()[0].GetText());
        EXPECT_EQ(L"glanz", options[0].GetValues()[1].GetName());
        EXPECT_EQ(L"Hochglanz", options[0].GetValues()[1].GetText());
        EXPECT_EQ(L"Widmung", options[1].GetName());
        EXPECT_EQ(UserOption::kCustom, options[1].GetSelection());
        // A custom option comes without a list of values, so code that shows options must not
        // expect a first entry.
        EXPECT_TRUE(options[1].GetValues().IsEmpty());
    }
    const OwnedList<UserOption>& hanging = Format("Leinwand 40x30").GetUserOptions();
    ASSERT_EQ(1u, hanging.GetCount());
    EXPECT_EQ("Aufhängung", U8(hanging[0].GetName()));
    EXPECT_EQ(UserOption::kMultiple, hanging[0].GetSelection());
    // Which ways of hanging exist is left open; the test only wants a choice to be there.
    EXPECT_FALSE(hanging[0].GetValues().IsEmpty());
    EXPECT_TRUE(Format("Postkarte A6").GetUserOptions().IsEmpty());
}

TEST_F(StagedLayoutsTest, TheLayoutHashIsTheMD5OfTheDemoFile)
{
    const wxString expected = GetFileMD5(wxString::FromUTF8(VELLORA_DEMO_LAYOUT));
    // Rules out a match of two empty strings, should neither side be able to read its file. An MD5
    // written in hexadecimal has 32 characters.
    ASSERT_EQ(32u, expected.length());
    // The hash computed through the store has to equal that of the demo file itself, so the two
    // must agree byte for byte. SetUp has already pointed the store at the staged folder.
    EXPECT_EQ(expected, ComputeLayoutHash());
}
