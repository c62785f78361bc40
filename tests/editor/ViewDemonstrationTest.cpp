// Renders demo products through read-only views into PNG files in the build
// folder, for review: the cover spread of the A4 hard-cover photo book, an
// inner spread with its page numbers, and the back of a card folded at the
// top, turned by half a turn under upright captions. Pixel probes check the
// band and the turn.
#include "editor/CoverNavigation.h"
#include "editor/FacingCoverLegend.h"
#include "editor/FacingCoverNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/PhysicalNavigation.h"
#include "editor/ReadonlyView.h"
#include "editor/SingleCoverLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/DecoratorStack.h"
#include "model/PrintableArea.h"
#include "tests/support/DocumentFixture.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <memory>

namespace {

const wxColour kCanvas(90, 100, 120);

// A read-only view over `nav` under a caption band of `legend`.
std::unique_ptr<ReadonlyView> MakeDemoView(NavigationStrategy* nav, LegendDecorator* band)
{
    auto* stack = new DecoratorStack;
    stack->Push(std::unique_ptr<LegendDecorator>(band));
    auto view = std::make_unique<ReadonlyView>(stack);
    view->SetNavigation(nav);
    return view;
}

wxImage PaintAndSave(ReadonlyView& view, const wxSize& size, const char* name)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kCanvas));
        dc.Clear();
        view.OnDraw(&dc);
    }
    const wxImage picture = bitmap.ConvertToImage();
    EXPECT_TRUE(picture.SaveFile(wxString(VELLORA_TEST_OUTPUT_DIR "/") + name, wxBITMAP_TYPE_PNG));
    return picture;
}

wxColour PixelAt(const wxImage& image, const wxPoint& p)
{
    return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
}

// Pixels darker than mid grey inside the rectangle (the page is white).
int DarkPixels(const wxImage& image, const wxRect& rect)
{
    int count = 0;
    for (int y = rect.y + 2; y < rect.GetBottom() - 2; ++y)
        for (int x = rect.x + 2; x < rect.GetRight() - 2; ++x)
            if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100)
                ++count;
    return count;
}

} // namespace

TEST(ViewDemonstrationTest, PhotoBookCoverAndInnerSpread)
{
    RefPtr<Book> book = MakeBook("A4 hoch", "Hardcover", 24);
    ASSERT_TRUE(book);

    auto* coverNav = new CoverNavigation(book.get());
    auto cover = MakeDemoView(coverNav, new HorizontalLegendDecorator(new FacingCoverLegend(coverNav)));
    const wxImage coverPicture = PaintAndSave(*cover, wxSize(900, 500), "view-cover.png");
    const wxRect drawn = cover->GetBuffer().GetArea();
    ASSERT_FALSE(drawn.IsEmpty());
    // The middle of the band is the canvas colour: no centre caption, no hint
    // in a read-only view.
    EXPECT_EQ(kCanvas, PixelAt(coverPicture, wxPoint(drawn.x + drawn.width / 2, drawn.y + 2)));

    auto* innerNav = new FacingCoverNavigation(book.get());
    innerNav->SetPage(3);
    auto inner = MakeDemoView(innerNav, new HorizontalLegendDecorator(new FacingPageNumberLegend(innerNav)));
    PaintAndSave(*inner, wxSize(900, 500), "view-spread.png");
    EXPECT_FALSE(inner->GetBuffer().GetArea().IsEmpty());
}

TEST(ViewDemonstrationTest, BackOfACardFoldedAtTheTopIsTurned)
{
    RefPtr<Book> card = MakeBook("Klappkarte hoch", "Faltung oben", 2);
    ASSERT_TRUE(card);
    ASSERT_GE(card->GetRoot()->GetCoverPageCount(), 2u);

    // The back is printed upside down on the sheet, barcode and all; the
    // view turns it back so the customer reads it, the captions upright.
    wxImage pictures[2];
    wxRect pages[2];
    for (bool turnBacks : {false, true}) {
        auto* nav = new PhysicalNavigation(card.get(), true, false, turnBacks);
        nav->SetPage(1);
        ASSERT_EQ(turnBacks, nav->IsUpsideDown());
        auto view = MakeDemoView(nav, new VerticalLegendDecorator(new SingleCoverLegend(nav)));
        pictures[turnBacks] =
            PaintAndSave(*view, wxSize(500, 700), turnBacks ? "view-upside-down.png" : "view-card-back-as-printed.png");
        pages[turnBacks] = nav->GetCurrentNode()->GetDrawnRect();
    }
    ASSERT_EQ(pages[0], pages[1]);
    const wxRect& a = pages[1];
    const wxRect upperQuarter(a.x, a.y, a.width, a.height / 4);
    const wxRect lowerQuarter(a.x, a.GetBottom() - a.height / 4, a.width, a.height / 4);
    EXPECT_GT(DarkPixels(pictures[0], upperQuarter), 100) << "as printed: the barcode on top";
    EXPECT_EQ(0, DarkPixels(pictures[0], lowerQuarter));
    EXPECT_GT(DarkPixels(pictures[1], lowerQuarter), 100) << "turned: the barcode at the bottom";
    EXPECT_EQ(0, DarkPixels(pictures[1], upperQuarter));
    // The bands keep the canvas colour and the caption stays at the bottom
    // left, upright.
    const wxPoint bandMiddle(a.x + a.width / 2, a.y - 3);
    EXPECT_EQ(kCanvas, PixelAt(pictures[1], bandMiddle));
}
