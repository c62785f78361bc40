// The editor arrangement each work mode builds over demo products, compared
// as a structural dump; every call builds a tree of its own, each editing
// child with its own book editor, all attached to the document.
#include "shell/WorkMode.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/EditorView.h"
#include "editor/MetaView.h"
#include "document/BookDocument.h"
#include "document/EditorActions.h"
#include "model/RenderableDecorator.h"
#include "resources/PageLayout.h"

#include "tests/products/DemoProduct.h"
#include "tests/products/ViewDump.h"
#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct EditorCase {
    int type;
    DemoProduct product;
    unsigned coverViews; // views of the cover part; 0: not checked
    const char* dump;
};

const EditorCase kEditorCases[] = {
    {kProductPhotoBook, {"A4 hoch", "", "Hardcover", 24}, 1,
     "MetaEditorView [EditLayoutView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend) selection"
     " | EditLayoutView FacingCoverNavigation HorizontalLegendDecorator(FacingPageNumberLegend) selection]"},
    {kProductPhotoBook, {"A4 hoch", "", "Layflat", 24}, 1,
     "MetaEditorView [EditLayoutView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend) selection"
     " | EditLayoutView FacingNavigation HorizontalLegendDecorator(FacingPageNumberLegend) selection]"},
    {kProductPhotoBook, {"A4 quer", "", "Ringbindung oben", 24}, 1,
     "MetaEditorView [EditLayoutView CoverNavigation VerticalLegendDecorator(FacingCoverLegend) selection"
     " | EditLayoutView FacingNavigation VerticalLegendDecorator(FacingPageNumberLegend) selection]"},
    // A cover without size or spine still builds and draws.
    {kProductPhotoBook, {"A4 hoch", "", "Heft", 24}, 1,
     "MetaEditorView [EditLayoutView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend) selection"
     " | EditLayoutView FacingNavigation HorizontalLegendDecorator(FacingPageNumberLegend) selection]"},
    // The calendar grid stays next to the page, inside the selection (a
    // calendar whose style is missing is tested with the previews).
    {kProductCalendar, {"Wandkalender A3", "Standard", "Deckblatt", 12}, 1,
     "MetaEditorView [EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend) selection"
     " | EditSingleView PhysicalNavigation HorizontalLegendDecorator(MonthNameLegend) selection calendar0]"},
    {kProductCalendar, {"Tischkalender", "Standard", "Aufsteller", 12}, 1,
     "MetaEditorView [EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend) selection"
     " | EditLayoutView FacingCalendarNavigation VerticalLegendDecorator(MonthNameLegend) selection calendar0]"},
    {kProductFoldingCard, {"Klappkarte quer", "", "Faltung links", 2}, 1,
     "MetaEditorView [EditLayoutView CoverNavigation HorizontalLegendDecorator(FacingCoverLegend) remembered"
     " selection | EditLayoutView FacingNavigation HorizontalLegendDecorator(FacingInnerLegend) selection]"},
    // Folded at the top: the outside in single pages with its back turned.
    {kProductFoldingCard, {"Klappkarte hoch", "", "Faltung oben", 2}, 2,
     "MetaEditorView [EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend) remembered"
     " selection | EditLayoutView FacingNavigation VerticalLegendDecorator(FacingInnerLegend) remembered"
     " selection]"},
    // The greeting card edits both cover pages, the postcard its front only.
    {kProductGreetingCard, {"Grußkarte A6", "", "Standard", 2}, 2,
     "MetaEditorView [EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend) selection"
     " | EditSingleView PhysicalNavigation HorizontalLegendDecorator(SinglePageNumberLegend) selection]"},
    {kProductPostcard, {"Postkarte A6", "", "Standard", 2}, 1,
     "MetaEditorView [EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend) selection"
     " | EditSingleView PhysicalNavigation HorizontalLegendDecorator(SinglePageNumberLegend) selection]"},
    {kProductCanvas, {"Leinwand 40x30", "", "Keilrahmen 2 cm", 1}, 1,
     "MetaEditorView [EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend) selection"
     " | EditSingleView PhysicalNavigation HorizontalLegendDecorator(SinglePageNumberLegend) selection]"},
    {kProductFlipchart, {"Flipchart A5", "", "Spiralbindung", 12}, 1,
     "EditSingleView PhysicalNavigation HorizontalLegendDecorator(SingleCoverLegend) selection"},
};


// The editing views of a tree: the children of an editor composite, or the
// view itself.
std::vector<EditorView*> EditingViews(BookView* view)
{
    if (auto* meta = dynamic_cast<MetaView*>(view)) {
        return {dynamic_cast<EditorView*>(meta->GetFirstChild()),
                dynamic_cast<EditorView*>(meta->GetSecondChild())};
    }
    return {dynamic_cast<EditorView*>(view)};
}

TEST(EditorViewTest, EachKindBuildsItsArrangement)
{
    for (const EditorCase& item : kEditorCases) {
        SCOPED_TRACE(std::string(item.product.layout) + " / " + item.product.cover);
        BookDocument* document = OpenDemoProduct(item.product);
        ASSERT_NE(document->GetBook(), nullptr);
        const WorkMode* mode = RegisteredWorkMode(item.type);
        BookView* first = mode->CreateEditorView(document);
        BookView* second = mode->CreateEditorView(document);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Dump(first), item.dump);
        EXPECT_EQ(Dump(second), item.dump);

        // Two independent trees, every editing child with an editor of its
        // own, every view attached.
        std::vector<EditorView*> children = EditingViews(first);
        const std::vector<EditorView*> others = EditingViews(second);
        children.insert(children.end(), others.begin(), others.end());
        for (BookView* view : {first, second})
            EXPECT_EQ(view->GetDocument(), document);
        for (size_t i = 0; i < children.size(); ++i) {
            ASSERT_NE(children[i], nullptr);
            EXPECT_EQ(children[i]->GetDocument(), document);
            ASSERT_NE(children[i]->GetEditor(), nullptr);
            for (size_t j = 0; j < i; ++j) {
                EXPECT_NE(children[i], children[j]);
                EXPECT_NE(children[i]->GetEditor(), children[j]->GetEditor());
            }
        }
        if (item.coverViews != 0) {
            EXPECT_EQ(children.front()->GetViewCount(), item.coverViews);
        }
        DrawEveryView(*first);
        DeleteEditorTree(second);
        DeleteEditorTree(first);
    }
}

// The editor places some pages taller than the view (the wall calendar's
// month hangs its days below the picture page): the canvas's
// scrollable size then holds all of it, so every day can be scrolled to. A
// page that fits needs no scrolling.
TEST(EditorViewTest, TheWholePageCanBeScrolledTo)
{
    const wxSize client(900, 600);
    for (const EditorCase& item : kEditorCases) {
        SCOPED_TRACE(std::string(item.product.layout) + " / " + item.product.cover);
        BookDocument* document = OpenDemoProduct(item.product);
        ASSERT_NE(document->GetBook(), nullptr);
        BookView* tree = RegisteredWorkMode(item.type)->CreateEditorView(document);
        ASSERT_NE(tree, nullptr);
        bool scrolls = false;
        for (EditorView* view : EditingViews(tree)) {
            ASSERT_NE(view, nullptr);
            for (unsigned index = 0; index < view->GetViewCount(); ++index) {
                view->SetView(index);
                const wxSize virtualSize = view->GetVirtualSize(client);
                EditorDecoratorStack* stack = view->GetDecoratorStack();
                PrintableArea* outermost = stack->GetOutermost();
                ASSERT_NE(outermost, nullptr);
                const wxRect drawn = outermost->GetDrawnRect();
                EXPECT_TRUE(wxRect(wxPoint(0, 0), virtualSize).Contains(drawn)) << index;
                EXPECT_GE(virtualSize.x, client.x);
                EXPECT_GE(virtualSize.y, client.y);
                EXPECT_EQ(virtualSize.x, client.x) << "only the height ever grows";
                scrolls = scrolls || virtualSize != client;
            }
        }
        // The wall calendar hangs its month's days below the picture page;
        // the desk calendar's month grid is the lower sheet of a spread that
        // fits the view.
        EXPECT_EQ(scrolls, std::string(item.product.layout) == "Wandkalender A3");
        DeleteEditorTree(tree);
    }
}

} // namespace
