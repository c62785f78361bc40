// The preview arrangement each work mode builds over demo products: the
// tree of views, strategies, captions and calendar decorators, compared as
// a structural dump; and a calendar whose style is not registered, in its
// preview and its editor.
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "document/BookDocument.h"
#include "foundation/ObjectDirectory.h"
#include "calendar/CalendarDecorator.h"
#include "calendar/CalendarRenderers.h"
#include "resources/PageLayout.h"

#include "tests/products/DemoProduct.h"
#include "tests/products/ViewDump.h"
#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>

namespace {

// Builds the view tree of a work mode for a demo product and compares its Dump text with a
// literal. Each table row pairs the kind that selects the WorkMode with the product to open and
// the expected text, and the first test opens, builds, dumps, draws and deletes row by row. The
// second test replaces a calendar renderer in the object directory with null, checks that preview
// and editor both come up without the calendar part, and then registers the renderer again, since
// the other calendar cases rely on it.
struct PreviewCase {
    // Selects the registered work mode. It has to match the kind of the layout named in `product`,
    // as the two are looked up separately.
    int type;
    DemoProduct product;
    // Compared as a whole, so spacing and order count. In the two-part trees " | " separates the
    // first view from the second, and a trailing "calendar1" marks the calendar decorator.
    const char* dump;
};

// The calendar test below takes row 1 by index, so the wall calendar must stay the second entry.
// Rows with the same layout differ by cover: "A4 hoch" gives FacingCoverNavigation for its pages
// with "Hardcover", but FacingNavigation with "Layflat".
const PreviewCase kPreviewCases[] = {
    {kProductPhotoBook, {"A4 hoch", "", "Hardcover", 24},
     "MetaEditorView owns [ReadonlyView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend)"
     " | ReadonlyView FacingCoverNavigation HorizontalLegendDecorator(FacingPageNumberLegend)]"},
    {kProductCalendar, {"Wandkalender A3", "Standard", "Deckblatt", 12},
     "MetaEditorView owns [ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"
     " | ReadonlyView PhysicalNavigation HorizontalLegendDecorator(MonthNameLegend) calendar1]"},
    {kProductFoldingCard, {"Klappkarte quer", "", "Faltung links", 2},
     "MetaFacingView owns [ReadonlyView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend)"
     " | ReadonlyView FacingNavigation HorizontalLegendDecorator(FacingInnerLegend)]"},
    {kProductFoldingCard, {"Klappkarte hoch", "", "Faltung oben", 2},
     "MetaFacingView owns [ReadonlyView CoverNavigation VerticalLegendDecorator(FacingCoverLegend)"
     " | ReadonlyView FacingNavigation VerticalLegendDecorator(FacingInnerLegend)]"},
    {kProductGreetingCard, {"Grußkarte A6", "", "Standard", 2},
     "MetaFacingView owns [ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"
     " | ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)]"},
    {kProductPostcard, {"Postkarte A6", "", "Standard", 2},
     "MetaFacingView owns [ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"
     " | ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)]"},
    {kProductCanvas, {"Leinwand 40x30", "", "Keilrahmen 2 cm", 1},
     "ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"},
    {kProductFlipchart, {"Flipchart A5", "", "Spiralbindung", 12},
     "ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"},
    // The page part follows the root: a soft cover is bound like a hard
    // one (its first pages take no cover padding), a layflat book is not.
    {kProductPhotoBook, {"A4 hoch", "", "Softcover", 24},
     "MetaEditorView owns [ReadonlyView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend)"
     " | ReadonlyView FacingCoverNavigation HorizontalLegendDecorator(FacingPageNumberLegend)]"},
    {kProductPhotoBook, {"A4 hoch", "", "Layflat", 24},
     "MetaEditorView owns [ReadonlyView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend)"
     " | ReadonlyView FacingNavigation HorizontalLegendDecorator(FacingPageNumberLegend)]"},
    // A cover without size or spine still builds and draws.
    {kProductPhotoBook, {"A4 hoch", "", "Heft", 24},
     "MetaEditorView owns [ReadonlyView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend)"
     " | ReadonlyView FacingNavigation HorizontalLegendDecorator(FacingPageNumberLegend)]"},
    // Pages one above the other: captions beside them.
    {kProductPhotoBook, {"A4 quer", "", "Ringbindung oben", 24},
     "MetaEditorView owns [ReadonlyView CoverNavigation VerticalLegendDecorator(FacingCoverLegend)"
     " | ReadonlyView FacingNavigation VerticalLegendDecorator(FacingPageNumberLegend)]"},
    {kProductCalendar, {"Tischkalender", "Standard", "Aufsteller", 12},
     "MetaEditorView owns [ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"
     " | ReadonlyView FacingCalendarNavigation VerticalLegendDecorator(MonthNameLegend) calendar1]"},
};



TEST(PreviewViewTest, EachKindBuildsItsArrangement)
{
    for (const PreviewCase& item : kPreviewCases) {
        SCOPED_TRACE(item.product.layout);
        BookDocument* document = OpenDemoProduct(item.product);
        // Stops at a product that could not be opened, before the work mode is given a document
        // without a book.
        ASSERT_NE(document->GetBook(), nullptr);
        const WorkMode* mode = RegisteredWorkMode(item.type);
        BookView* preview = mode->CreatePreviewView(document);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(Dump(preview), item.dump);
        EXPECT_EQ(preview->GetDocument(), document);
        // The dump only shows the structure; drawing also runs each view's paint code on the demo
        // book.
        DrawEveryView(*preview);
        // Every call builds a new tree.
        BookView* second = mode->CreatePreviewView(document);
        // Compared while both trees are alive: after a delete the allocator could hand out the
        // same address again, and the check would mean nothing.
        EXPECT_NE(second, preview);
        // CreatePreviewView leaves the tree to the caller, so both roots are deleted here.
        delete second;
        delete preview;
    }
}

TEST(PreviewViewTest, CalendarWithoutItsStyleShowsAndEditsTheMonthsWithoutCalendar)
{
    const wxString style = "cal6"; // the demo wall calendar's "Standard"
    // Fetched before the entry is overwritten, because this pointer is the only way to put it back
    // at the end.
    CalendarDecorator* prototype = FindCalendarRenderer(style);
    ASSERT_NE(prototype, nullptr);
    // Registering null under the same name hides the renderer, so the calendar's style finds
    // nothing.
    RegisterObject(kCalendarCategory, style, nullptr);

    BookDocument* document = OpenDemoProduct(kPreviewCases[1].product);
    BookView* preview = RegisteredWorkMode(kProductCalendar)->CreatePreviewView(document);
    ASSERT_NE(preview, nullptr);
    // The same text as in table row 1 apart from the missing " calendar1": the month captions and
    // the navigation do not depend on the renderer.
    EXPECT_EQ(Dump(preview),
              "MetaEditorView owns [ReadonlyView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"
              " | ReadonlyView PhysicalNavigation HorizontalLegendDecorator(MonthNameLegend)]");
    DrawEveryView(*preview);
    delete preview;

    // The editor gets a freshly opened document, after the preview of the first one has been
    // deleted.
    document = OpenDemoProduct(kPreviewCases[1].product);
    BookView* editor = RegisteredWorkMode(kProductCalendar)->CreateEditorView(document);
    ASSERT_NE(editor, nullptr);
    // Unlike the preview's, this text has no "owns", and each part carries a selection; the tree
    // is also taken down with DeleteEditorTree instead of a plain delete of the root.
    EXPECT_EQ(Dump(editor),
              "MetaEditorView [EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend)"
              " selection | EditSingleView PhysicalNavigation HorizontalLegendDecorator(MonthNameLegend)"
              " selection]");
    DrawEveryView(*editor);
    DeleteEditorTree(editor);

    // The directory outlives this test, so without this step later calendar views in the same run
    // would lack their calendar.
    RegisterObject(kCalendarCategory, style, prototype);
}

} // namespace
