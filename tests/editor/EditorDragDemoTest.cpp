// A picture for review: the demo photo book's second spread in the spread
// editor, a turned box selected and being dragged onto a guide line. Left
// in the build folder as "editor-drag.png".
#include "editor/EditLayoutView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/GuidelineDecorator.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/SelectionDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "foundation/Arithmetic.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/FacingPages.h"
#include "model/TextElement.h"
#include "render/TextBlock.h"
#include "resources/PageLayout.h"
#include "tests/support/DocumentFixture.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

const wxColour kDragCanvas(90, 100, 120);

int Luminance(const wxImage& image, const wxPoint& p)
{
    return (image.GetRed(p.x, p.y) + image.GetGreen(p.x, p.y) + image.GetBlue(p.x, p.y)) / 3;
}

wxImage PaintEditor(EditorView& view, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kDragCanvas));
        dc.Clear();
        view.OnDraw(&dc);
    }
    return bitmap.ConvertToImage();
}

} // namespace

TEST(EditorDragDemoTest, ATurnedBoxDraggedOntoAGuide)
{
    DocumentFixture fixture;
    BookDocument document;
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    Book* book = document.LoadBookFrom(wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR "/Fotobuch A4 Hardcover.vl"));
    ASSERT_NE(nullptr, book);
    document.SetBook(book);

    auto* navigation = new FacingNavigation(book);
    navigation->SetView(1);
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document));
    stack->Push(std::make_unique<HorizontalLegendDecorator>(new FacingPageNumberLegend(navigation)));
    stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
    EditLayoutView view(stack);
    view.SetNavigation(navigation);
    auto* spread = dynamic_cast<FacingPages*>(view.GetCurrentNode());
    ASSERT_TRUE(spread && spread->GetContainer());

    // A caption turned by 12 degrees, and a framed box below it to align to.
    const int mm = MulDivRound(1, book->GetRoot()->GetPageLayout()->GetDpi(), 25.4);
    auto caption = std::make_unique<TextElement>(book->GetRoot(), 40 * mm, 50 * mm, 80 * mm, 30 * mm);
    caption->GetTextBlock().SetText("Sommer am See");
    caption->SetBackgroundColour(wxColour(255, 250, 220));
    caption->SetBorderWidth(mm / 2);
    caption->SetAngle(12);
    Element* turned = spread->GetContainer()->AddElement(std::move(caption));
    auto frame = std::make_unique<TextElement>(book->GetRoot(), 110 * mm, 180 * mm, 60 * mm, 40 * mm);
    frame->SetBorderWidth(mm);
    Element* target = spread->GetContainer()->AddElement(std::move(frame));

    const wxSize canvas(1600, 1000);
    PaintEditor(view, canvas);
    view.GetEditor()->GetSelection() = {turned};
    const double scale = spread->GetScale();
    const wxPoint press = turned->GetTransform().GetCentre();
    const int dx = int(std::lround((target->GetPosition().x + 2 * mm - turned->GetPosition().x) * scale));
    auto send = [&](wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        view.ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, press);
    send(wxEVT_MOTION, press + wxPoint(dx / 2, 0));
    send(wxEVT_MOTION, press + wxPoint(dx, 0));
    const Guideline* guide = view.GetGuides()->GetActiveVertical();
    ASSERT_NE(nullptr, guide);
    ASSERT_TRUE(view.IsDragging());

    const wxImage picture = PaintEditor(view, canvas);
    EXPECT_TRUE(picture.SaveFile(wxString(VELLORA_TEST_OUTPUT_DIR "/editor-drag.png"), wxBITMAP_TYPE_PNG));

    // The handles: the top-left square, turned with the box, is black.
    ElementTransform turn = turned->GetTransform();
    turn.SetScale(1.0, 1.0);
    turn.SetOffset(wxPoint(0, 0));
    const wxRect placed = turned->GetDrawnRect();
    for (const wxPoint& square : {wxPoint(placed.x - 6, placed.y - 6), wxPoint(placed.GetRight() + 7, placed.y - 6),
                                  wxPoint(placed.x - 6, placed.GetBottom() + 7)}) {
        const wxPoint at = turn.Map(square);
        EXPECT_LT(Luminance(picture, at), 60) << at.x << "," << at.y;
    }

    // The guide: a black line between two white ones, in the gap between
    // the two boxes.
    const wxRect area = spread->GetDrawnRect();
    const int x = area.x + int(std::lround((spread->GetContainerOffset().x + guide->drawingPosition) * scale));
    const int y = (turned->GetDrawnRect().GetBottom() + target->GetDrawnRect().y) / 2 + 10;
    // The lines are one pixel wide on whole coordinates, so each covers
    // two pixels half: the darkest pixel near x has a much lighter one
    // within two pixels on either side.
    auto lum = [&](int at) { return Luminance(picture, wxPoint(at, y)); };
    int darkest = x - 3;
    for (int at = x - 3; at <= x + 3; ++at)
        if (lum(at) < lum(darkest))
            darkest = at;
    const int lighterLeft = std::max(lum(darkest - 1), lum(darkest - 2));
    const int lighterRight = std::max(lum(darkest + 1), lum(darkest + 2));
    std::string row;
    for (int at = x - 4; at <= x + 4; ++at)
        row += " " + std::to_string(lum(at));
    EXPECT_LT(lum(darkest), 110) << row;
    EXPECT_GT(lighterLeft, lum(darkest) + 60) << row;
    EXPECT_GT(lighterRight, lum(darkest) + 50) << row;

    send(wxEVT_LEFT_UP, press + wxPoint(dx, 0));
    EXPECT_EQ(1u, document.GetCommandProcessor()->GetCommands().GetCount());
}
