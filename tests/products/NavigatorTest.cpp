// The page navigators each work mode builds: the unlimited bar for photo
// books and calendars, the limited one for the kinds with fixed sides, both
// operations alike, each call a new bar in the given parent that pages the
// kind's preview.
#include "shell/WorkMode.h"
#include "editor/BookView.h"
#include "editor/LimitedNavigator.h"
#include "editor/UnlimitedNavigator.h"
#include "document/BookDocument.h"
#include "resources/PageLayout.h"

#include "tests/products/DemoProduct.h"
#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// Runs one table of products through the registered work modes. Each row makes a browser bar and a
// preview bar in a shared frame, checks their class, parent and name, then opens the demo product
// and lets the preview bar page a view of it. The bar is detached from the view before either is
// deleted, and the frame goes after the last row.
struct NavigatorCase {
    int type;
    DemoProduct product;
    bool unlimited;
};

// Folding cards have two rows, so the same work mode is tried with two formats and covers.
const NavigatorCase kNavigatorCases[] = {
    {kProductPhotoBook, {"A4 hoch", "", "Hardcover", 24}, true},
    {kProductCalendar, {"Wandkalender A3", "Standard", "Deckblatt", 12}, true},
    {kProductPostcard, {"Postkarte A6", "", "Standard", 2}, false},
    {kProductGreetingCard, {"Grußkarte A6", "", "Standard", 2}, false},
    {kProductFoldingCard, {"Klappkarte quer", "", "Faltung links", 2}, false},
    {kProductFoldingCard, {"Klappkarte hoch", "", "Faltung oben", 2}, false},
    {kProductFlipchart, {"Flipchart A5", "", "Spiralbindung", 12}, false},
    {kProductCanvas, {"Leinwand 40x30", "", "Keilrahmen 2 cm", 1}, false},
};

// Tests for the concrete class on both branches, so a bar of some third class fails for limited
// and unlimited rows alike. A null pointer gives false.
bool IsNavigatorOf(PageNavigator* navigator, bool unlimited)
{
    if (unlimited)
        return dynamic_cast<UnlimitedNavigator*>(navigator) != nullptr;
    return dynamic_cast<LimitedNavigator*>(navigator) != nullptr;
}

TEST(WorkModeNavigatorTest, EachKindBuildsItsBarForTheBrowserAndThePreview)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Navigatoren");
    for (const NavigatorCase& item : kNavigatorCases) {
        SCOPED_TRACE(std::string(item.product.layout) + " / " + item.product.cover);
        const WorkMode* mode = RegisteredWorkMode(item.type);
        PageNavigator* browser = mode->CreateNavigator(frame);
        PageNavigator* preview = mode->CreatePreviewNavigator(frame);
        ASSERT_NE(browser, nullptr);
        ASSERT_NE(preview, nullptr);
        EXPECT_NE(browser, preview);
        for (PageNavigator* navigator : {browser, preview}) {
            EXPECT_TRUE(IsNavigatorOf(navigator, item.unlimited));
            EXPECT_EQ(navigator->GetParent(), frame);
            EXPECT_EQ(navigator->GetName(), "PageNavigator");
        }

        BookDocument* document = OpenDemoProduct(item.product);
        BookView* view = mode->CreatePreviewView(document);
        ASSERT_NE(view, nullptr);
        preview->SetView(view);
        EXPECT_EQ(preview->GetViewCount(), view->GetViewCount());
        // This overload takes an index counted from 0, so the last view is the count less one:
        // with a single view that is 0.
        preview->SetView(view->GetViewCount() - 1);
        EXPECT_EQ(view->GetCurrentView(), view->GetViewCount() - 1);
        // Detaches the bar first, so that it holds no pointer to the view while both are being
        // deleted.
        preview->SetView(nullptr);
        delete browser;
        delete preview;
        delete view; // the document goes with its last view
    }
    delete frame;
}

} // namespace
