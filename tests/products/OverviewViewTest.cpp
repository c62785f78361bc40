// The page overview each work mode builds: a grid of spreads for photo
// books (beside each other or one above the other), of months for calendars,
// none for the card-like kinds; the view offset makes a double click open
// the thumbnail's own page in the kind's editor.
#include "shell/WorkMode.h"
#include "editor/MultiFacingView.h"
#include "document/BookDocument.h"
#include "resources/PageLayout.h"

#include "tests/products/DemoProduct.h"
#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>

namespace {

struct OverviewCase {
    int type;
    DemoProduct product;
    const char* viewClass; // empty: no overview
    bool vertical;
    int viewOffset;
};

const OverviewCase kOverviewCases[] = {
    {kProductPhotoBook, {"A4 hoch", "", "Hardcover", 24}, "MultiFacingView", false, 2},
    {kProductPhotoBook, {"A4 hoch", "", "Softcover", 24}, "MultiFacingView", false, 2},
    {kProductPhotoBook, {"A4 quer", "", "Ringbindung oben", 24}, "MultiFacingView", true, 2},
    {kProductCalendar, {"Wandkalender A3", "Standard", "Deckblatt", 12}, "MultiSingleView", false, 1},
    {kProductCalendar, {"Wandkalender A3", "Standard", "Ohne Deckblatt", 12}, "MultiSingleView", false, 0},
    {kProductCalendar, {"Tischkalender", "Standard", "Aufsteller", 12}, "MultiFacingCalendarView", false, 1},
    {kProductPostcard, {"Postkarte A6", "", "Standard", 2}, "", false, 0},
    {kProductGreetingCard, {"Grußkarte A6", "", "Standard", 2}, "", false, 0},
    {kProductFoldingCard, {"Klappkarte hoch", "", "Faltung oben", 2}, "", false, 0},
    {kProductFlipchart, {"Flipchart A5", "", "Spiralbindung", 12}, "", false, 0},
    {kProductCanvas, {"Leinwand 40x30", "", "Keilrahmen 2 cm", 1}, "", false, 0},
};

TEST(OverviewViewTest, EachKindBuildsItsOverviewOrNone)
{
    for (const OverviewCase& item : kOverviewCases) {
        SCOPED_TRACE(std::string(item.product.layout) + " / " + item.product.cover);
        BookDocument* document = OpenDemoProduct(item.product);
        BookView* view = RegisteredWorkMode(item.type)->CreateOverviewView(document);
        if (*item.viewClass == '\0') {
            EXPECT_EQ(view, nullptr);
            delete document;
            continue;
        }
        auto* overview = dynamic_cast<MultiPageView*>(view);
        ASSERT_NE(overview, nullptr);
        EXPECT_EQ(wxString(overview->GetClassInfo()->GetClassName()), item.viewClass);
        EXPECT_EQ(overview->GetOrientation(), 1);
        EXPECT_EQ(overview->GetViewOffset(), item.viewOffset);
        EXPECT_EQ(overview->GetDocument(), document);
        if (auto* facing = dynamic_cast<MultiFacingView*>(overview)) {
            EXPECT_EQ(facing->IsVertical(), item.vertical);
        }
        EXPECT_GT(overview->GetThumbnailCount(), 0);
        DrawEveryView(*overview);
        delete overview; // the document goes with its last view
    }
}

} // namespace
