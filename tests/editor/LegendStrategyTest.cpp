// The caption texts each legend strategy gives for the view its navigation
// shows.
#include "editor/CoverNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingInnerLegend.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/MonthNameLegend.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SingleCoverLegend.h"
#include "editor/SinglePageNumberLegend.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "tests/editor/ViewTestRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the left, centre and right caption of a legend and compares all three at once with the
// expected German texts. Each case builds a test book, a navigation over it and a legend over that
// navigation, then moves the navigation and reads the captions. The legend takes the position from
// its navigation at the time of reading, so a page or view has to be set before Read is called.
struct Captions {
    std::string left, centre, right;
    bool operator==(const Captions& other) const
    {
        return left == other.left && centre == other.centre && right == other.right;
    }
};

// Gives gtest a readable form of all three captions when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Captions& c)
{
    return out << '"' << c.left << "\" \"" << c.centre << "\" \"" << c.right << '"';
}

Captions Read(LegendStrategy& legend)
{
    return {legend.GetLeftCaption().utf8_string(), legend.GetCenterCaption().utf8_string(),
            legend.GetRightCaption().utf8_string()};
}

} // namespace

TEST(LegendStrategyTest, CoverCaptionsNameTheSpineOnlyWhenThereIsOne)
{
    for (bool spine : {true, false}) {
        auto book = MakeViewTestBook({4, 2, true, spine});
        CoverNavigation nav(book.get());
        FacingCoverLegend legend(&nav);
        // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas between the captions would otherwise split the macro's arguments.
        EXPECT_EQ((Captions{"Rückseite", spine ? "Buchrücken" : "", "Vorderseite"}), Read(legend));
        EXPECT_TRUE(legend.GetCenterCaption().empty() != spine);
    }
}

TEST(LegendStrategyTest, InnerCaptionsFollowTheWayTheCardFolds)
{
    // Two cover types give left and right captions, the other two top and bottom ones. The upper
    // caption travels in the left slot and the lower one in the right slot; the centre stays
    // empty.
    struct Case {
        CoverType type;
        Captions captions;
    };
    const Case kCases[] = {
        {kCoverPages, {"Innenseite links", "", "Innenseite rechts"}},
        {kCoverFacing, {"Innenseite links", "", "Innenseite rechts"}},
        {kCoverVertical, {"Innenseite oben", "", "Innenseite unten"}},
        {kCoverDuplex, {"Innenseite oben", "", "Innenseite unten"}},
    };
    for (const Case& c : kCases) {
        ViewTestRootSetup setup{2, 2, true, false};
        setup.coverType = c.type;
        auto book = MakeViewTestBook(setup);
        FacingNavigation nav(book.get());
        FacingInnerLegend legend(&nav);
        EXPECT_EQ(c.captions, Read(legend)) << "cover type " << int(c.type);
    }
}

TEST(LegendStrategyTest, PageNumbersOfTheSpreadShown)
{
    // Pages count from 0 while captions count from 1. With 8 unpadded pages the spreads are 0 | 1
    // 2 | 3 4 | 5 6 | 7, so page 1 reads 2 and 3, and page 7 stands alone. With 7 pages the last
    // spread 5 6 is full.
    struct Case {
        bool padded;
        unsigned pages, page;
        Captions captions;
    };
    const Case kCases[] = {
        // The first page stands alone on the right, the last alone on the left.
        {false, 8, 0, {"", "", "Seite 1"}},
        {false, 8, 1, {"Seite 2", "", "Seite 3"}},
        {false, 8, 7, {"Seite 8", "", ""}},
        {false, 7, 5, {"Seite 6", "", "Seite 7"}},
        {true, 8, 0, {"Seite 1", "", "Seite 2"}},
        {true, 8, 7, {"Seite 7", "", "Seite 8"}},
    };
    for (const Case& c : kCases) {
        auto book = MakeViewTestBook({c.pages, 2, c.padded, false});
        std::unique_ptr<NavigationStrategy> nav;
        // A padded book starts with a full spread and an unpadded one with a lone page, and each
        // needs the navigation that counts its spreads that way.
        if (c.padded)
            nav = std::make_unique<FacingNavigation>(book.get());
        else
            nav = std::make_unique<FacingCoverNavigation>(book.get());
        nav->SetPage(c.page);
        FacingPageNumberLegend legend(nav.get());
        EXPECT_EQ(c.captions, Read(legend)) << "padded " << c.padded << ", page " << c.page;
    }
}

TEST(LegendStrategyTest, MonthNamesRunOnIntoTheNextYear)
{
    // Months count from 0 and the view is added to the start month, wrapping after 11: 11 + 1 and
    // 9 + 3 both give 12 and so "Januar", while 9 + 2 = 11 is "Dezember". 4000000000 fits an
    // unsigned 32-bit number but not a signed one.
    struct Case {
        unsigned month, year, view;
        std::string caption;
    };
    const Case kCases[] = {
        {0, 2025, 0, "Januar"},   {11, 2024, 0, "Dezember"}, {11, 2024, 1, "Januar"},
        {9, 2024, 3, "Januar"},   {9, 2024, 2, "Dezember"},
        {0, 0, 0, ""},            // no such year: no month
        {4000000000u, 2024, 0, ""}, // a month no date can hold
    };
    for (const Case& c : kCases) {
        // One view shows one page, so 24 pages leave room for every view in the table.
        auto book = MakeViewTestBook({24, 2, true, false});
        book->GetRoot()->SetMonth(c.month);
        book->GetRoot()->SetYear(c.year);
        PhysicalNavigation nav(book.get(), false, false, false);
        nav.SetView(c.view);
        // A view out of range is ignored, so without this check a book that is too short would
        // quietly test view 0.
        ASSERT_EQ(c.view, nav.GetCurrentView());
        MonthNameLegend legend(&nav);
        EXPECT_EQ((Captions{c.caption, "", ""}), Read(legend)) << c.month << "/" << c.year << " view " << c.view;
    }
}

TEST(LegendStrategyTest, SinglePagesReadFrontBackAndPageNumbers)
{
    auto card = MakeViewTestBook({3, 2, true, false});
    PhysicalNavigation sides(card.get(), true, false, false);
    // Limited to a single cover view, this navigation has only page 0. SetPage(1) below is
    // therefore ignored and its legend keeps saying "Vorderseite", while the other one moves on to
    // "Rückseite".
    PhysicalNavigation single(card.get(), true, true, false);
    SingleCoverLegend sidesLegend(&sides);
    SingleCoverLegend singleLegend(&single);
    EXPECT_EQ((Captions{"Vorderseite", "", ""}), Read(sidesLegend));
    sides.SetPage(1);
    single.SetPage(1);
    EXPECT_EQ((Captions{"Rückseite", "", ""}), Read(sidesLegend));
    EXPECT_EQ((Captions{"Vorderseite", "", ""}), Read(singleLegend));

    PhysicalNavigation pages(card.get(), false, false, false);
    SinglePageNumberLegend pageLegend(&pages);
    EXPECT_EQ((Captions{"Seite 1", "", ""}), Read(pageLegend));
    // The same legend object follows the navigation: page index 2 reads as "Seite 3".
    pages.SetPage(2);
    EXPECT_EQ((Captions{"Seite 3", "", ""}), Read(pageLegend));
}
