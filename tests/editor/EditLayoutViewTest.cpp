// The spread editor on the photo book: which page a box or a background
// command belongs to, the fold, and the page guides of both editors.
#include "editor/CoverNavigation.h"
#include "editor/EditLayoutView.h"
#include "editor/EditSingleView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingNavigation.h"
#include "editor/GuidelineDecorator.h"
#include "editor/SelectionDecorator.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/TextElement.h"
#include "tests/support/DocumentFixture.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Answers the page question from a script and notes how it was asked.
class AskingLayoutView : public EditLayoutView {
public:
    using EditLayoutView::EditLayoutView;
    // What the question returns: -1 cancels it, 1 picks the right page and 2 the spine.
    int answer = -1;
    std::vector<bool> asked; // withSpine of each question

protected:
    // Returns at once instead of waiting for a user. As each call adds an entry, the size of
    // `asked` also proves when no question was put.
    int AskForPage(bool withSpine, const wxString&) override
    {
        asked.push_back(withSpine);
        return answer;
    }
};

// Reaches the page guides every editor shares.
class PageGuidesProbe : public EditSingleView {
public:
    using EditorView::AddPageGuides;
};

// Gives each test a fresh document with the demo photo book, and editors of its spreads that have
// already been drawn once. The editors point into the document, so a test keeps them as locals,
// which are gone before the fixture is.
class EditLayoutViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The pointer is kept beside the document's so that tests can count the commands
        // submitted; a count of 0 shows that an operation left no undo step.
        processor_ = document_.OnCreateCommandProcessor();
        document_.SetCommandProcessor(processor_);
        document_.SetBook(MakePhotoBook().release());
    }

    // An editor of the inner spreads (or of the cover) at view `index`.
    std::unique_ptr<AskingLayoutView> MakeView(bool cover, unsigned index)
    {
        // The selection decorator works on the editor inside the stack, so the stack has to exist
        // first; the view is then built on the finished stack.
        auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document_));
        stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
        auto view = std::make_unique<AskingLayoutView>(stack);
        // The cast is needed because the two branches have different pointer types and the
        // conditional operator does not look for their common base.
        NavigationStrategy* navigation = cover
            ? static_cast<NavigationStrategy*>(new CoverNavigation(document_.GetBook()))
            : new FacingNavigation(document_.GetBook());
        navigation->SetView(index);
        view->SetNavigation(navigation);
        // Declared before the DC so that it outlives it, as the bitmap stays selected into the DC
        // until that is destroyed. This drawing comes before a test adds boxes; a test that needs
        // the placed frame of a new box has to draw again.
        wxBitmap bitmap(1600, 1000);
        wxMemoryDC dc(bitmap);
        view->DrawPage(&dc, wxRect(0, 0, 1600, 1000));
        return view;
    }
    // Null when the current node is not a spread, so callers assert on the result before using it.
    static FacingPages* SpreadOf(EditorView& view) { return dynamic_cast<FacingPages*>(view.GetCurrentNode()); }
    // A box in the spread's box container.
    static Element* AddBox(FacingPages* spread, const wxRect& r)
    {
        // The box goes straight into the container, which owns it, and not through a command, so
        // the processor's count stays untouched. The position is in the container's coordinates.
        return spread->GetContainer()->AddElement(
            std::make_unique<TextElement>(spread->GetRoot(), r.x, r.y, r.width, r.height));
    }
    // Whether a guide lies exactly at x (y) for a selection of no size.
    static bool HasGuideX(EditorView& view, int x)
    {
        // Distance 0 lets a guide catch only at its exact position, and with a selection of no
        // size the left edge, centre and right edge coincide, so no guide is shifted by a width.
        // The decorator is new for each call and holds no guides from an earlier one.
        GuidelineDecorator guides(nullptr);
        view.AddLayoutGuides(&guides, 0, wxRect(0, 0, 0, 0));
        return guides.SnapX(x);
    }

    DocumentFixture fixture_;
    BookDocument document_;
    wxCommandProcessor* processor_ = nullptr;
};

} // namespace

TEST_F(EditLayoutViewTest, ALoneRightPageIsChosenWithoutAskingAndHasNoFold)
{
    auto view = MakeView(false, 0);
    FacingPages* spread = SpreadOf(*view);
    ASSERT_NE(nullptr, spread);
    ASSERT_EQ(nullptr, spread->GetLeftPage());
    ASSERT_NE(nullptr, spread->GetRightPage());
    // The scripted answer is still -1, so had the question been asked the result would be null.
    EXPECT_EQ(spread->GetRightPage(), view->ChoosePage("Hintergrundfarbe", true));
    EXPECT_TRUE(view->asked.empty());
    // Positions count from the right page's own left edge here, as its centre line at half its
    // width shows. A fold would lie at 0.
    EXPECT_FALSE(HasGuideX(*view, 0));
    EXPECT_TRUE(HasGuideX(*view, spread->GetRightPage()->GetSize().x / 2));

    view->GetEditor()->GetSelection() = {AddBox(spread, {100, 100, 300, 200})};
    view->PrepareSnapping();
    // Side 0 means there is no fold to cross; a box on the left page of a full spread gives 1
    // instead.
    EXPECT_EQ(0, view->GetDragSide());
}

TEST_F(EditLayoutViewTest, TwoPagesShareTheFoldAndAskOnlyWhenBothAreEditable)
{
    auto view = MakeView(false, 1);
    FacingPages* spread = SpreadOf(*view);
    ASSERT_TRUE(spread && spread->GetLeftPage() && spread->GetRightPage());
    // The left page starts at 0, so the offset of the right page is also the x of the fold.
    const wxPoint right = spread->GetRightPageOffset();
    ASSERT_GT(right.x, 0);
    EXPECT_TRUE(HasGuideX(*view, right.x));

    // A box centred exactly on the fold lies on the right page.
    Element* onFold = AddBox(spread, {right.x - 150, 100, 300, 200});
    Element* onLeft = AddBox(spread, {100, 100, 300, 200});
    ElementSelection leftBoxes, rightBoxes;
    // The return value is the page's offset in the spread, while the boxes are added to the second
    // argument. The centre decides the page: `onFold` starts 150 left of the fold and is 300 wide,
    // so its centre is exactly at right.x.
    EXPECT_EQ(wxPoint(0, 0), view->CollectPageElements(spread->GetLeftPage(), leftBoxes));
    EXPECT_EQ(right, view->CollectPageElements(spread->GetRightPage(), rightBoxes));
    EXPECT_EQ((ElementSelection{onLeft}), leftBoxes);
    EXPECT_EQ((ElementSelection{onFold}), rightBoxes);
    view->SelectAll();
    EXPECT_EQ((ElementSelection{onLeft, onFold}), view->GetEditor()->GetSelection());

    // The inner spread's question never offers a spine; cancelling it
    // changes nothing.
    spread->GetLeftPage()->SetEditable(true);
    spread->GetRightPage()->SetEditable(true);
    spread->SetSpreadBackground(false);
    EXPECT_EQ(nullptr, view->ChoosePage("Hintergrundfarbe", true));
    view->RemoveBackgroundPicture();
    // Two questions, one from ChoosePage and one from RemoveBackgroundPicture. Both came without
    // the spine, although ChoosePage was called with `true`.
    EXPECT_EQ((std::vector<bool>{false, false}), view->asked);
    EXPECT_EQ(0u, processor_->GetCommands().GetCount());
    view->answer = 1;
    EXPECT_EQ(spread->GetRightPage(), view->ChoosePage("Hintergrundfarbe", true));
    // With one editable page left there is nothing to ask. The answer is still 1, so the result
    // alone would not show this; the count staying at 3 does.
    spread->GetLeftPage()->SetEditable(false);
    EXPECT_EQ(spread->GetRightPage(), view->ChoosePage("Hintergrundfarbe", true));
    EXPECT_EQ(3u, view->asked.size());
}

TEST_F(EditLayoutViewTest, ABoxCrossesTheFoldOnlyOntoAnEditablePage)
{
    auto view = MakeView(false, 1);
    FacingPages* spread = SpreadOf(*view);
    ASSERT_TRUE(spread && spread->GetLeftPage() && spread->GetRightPage());
    Element* box = AddBox(spread, {100, 100, 300, 200});
    view->GetEditor()->GetSelection() = {box};
    view->PrepareSnapping();
    ASSERT_EQ(1, view->GetDragSide());
    // The snap area follows the neighbour page's state at the time of the call, without another
    // PrepareSnapping: the whole spread while that page is editable, otherwise only the box's own
    // container.
    spread->GetRightPage()->SetEditable(true);
    EXPECT_EQ(wxRect(wxPoint(0, 0), spread->GetSize()), view->GetSnapArea(box));
    spread->GetRightPage()->SetEditable(false);
    EXPECT_EQ(wxRect(wxPoint(0, 0), box->GetContainer()->GetSize()), view->GetSnapArea(box));
}

TEST_F(EditLayoutViewTest, TheCoverSpreadOffersItsSpine)
{
    auto view = MakeView(true, 0);
    auto* cover = SpreadOf(*view);
    ASSERT_TRUE(cover && cover->GetLeftPage() && cover->GetRightPage());
    cover->GetLeftPage()->SetEditable(true);
    cover->GetRightPage()->SetEditable(true);
    view->answer = 2;
    ElementContainer* chosen = view->ChoosePage("Hintergrundfarbe", true);
    ASSERT_EQ((std::vector<bool>{true}), view->asked);
    EXPECT_NE(nullptr, chosen);
    EXPECT_NE(cover->GetLeftPage(), chosen);
    EXPECT_NE(cover->GetRightPage(), chosen);
    // Without the spine on offer, the scripted answer 2 matches no page and the result is null.
    EXPECT_EQ(nullptr, view->ChoosePage("Hintergrundfarbe", false));
    EXPECT_EQ(false, view->asked.back());
}

TEST_F(EditLayoutViewTest, PagesGetCentreLinesAndGoldenSectionsOfTheLongerSide)
{
    struct Case {
        wxSize page;
        std::vector<int> x, y;
    };
    // The golden sections lie at about 0.382 and 0.618 of the longer side: 3000 gives 1146 and
    // 1854. The shorter side gets its centre only, and so do both sides of a square page.
    const Case kCases[] = {
        {{3000, 2000}, {1500, 1146, 1854}, {1000}},
        {{2000, 3000}, {1000}, {1500, 1146, 1854}},
        {{2000, 2000}, {1000}, {1000}},
    };
    for (const Case& c : kCases) {
        GuidelineDecorator guides(nullptr);
        PageGuidesProbe::AddPageGuides(&guides, 0, wxRect(0, 0, 0, 0), c.page, wxPoint(0, 0), wxPoint(0, 0));
        for (int x : c.x)
            EXPECT_TRUE(guides.SnapX(x)) << x;
        for (int y : c.y)
            EXPECT_TRUE(guides.SnapY(y)) << y;
        // 764 and 1236 would be the golden sections of a 2000 side, which must not appear. 1145
        // and 1855 are one unit beside real lines and must not catch at distance 0.
        for (int other : {764, 1236, 1145, 1855}) {
            EXPECT_FALSE(guides.SnapX(other)) << c.page.x << " " << other;
            EXPECT_FALSE(guides.SnapY(other)) << c.page.y << " " << other;
        }
    }
}

TEST_F(EditLayoutViewTest, WithoutNodeEveryOperationDoesNothing)
{
    // No navigation is set and nothing is drawn, so the view has no current node. Each call below
    // has to cope with that and leave neither a question nor a command behind.
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document_));
    AskingLayoutView view(stack);
    view.SelectAll();
    view.PasteBoxes();
    view.NewTextBox();
    view.NewImageBox();
    view.RemoveBackgroundPicture();
    view.PrepareSnapping();
    EXPECT_EQ(nullptr, view.ChoosePage("Hintergrundfarbe", true));
    EXPECT_EQ(nullptr, view.FindPageAt(wxPoint(10, 10)));
    EXPECT_EQ(wxSize(0, 0), view.GetNodeSize(nullptr));
    EXPECT_EQ(wxRect(0, 0, 0, 0), view.GetSnapArea(nullptr));
    EXPECT_FALSE(HasGuideX(view, 0));
    EXPECT_TRUE(view.asked.empty());
    EXPECT_EQ(0u, processor_->GetCommands().GetCount());
}

TEST_F(EditLayoutViewTest, OnALoneRightPageTheLineLiesOnTheOtherBoxsEdge)
{
    auto view = MakeView(false, 0);
    FacingPages* spread = SpreadOf(*view);
    ASSERT_TRUE(spread && !spread->GetLeftPage() && spread->GetRightPage());
    // The offset between container and spread must not be zero here, or a guide line drawn without
    // it would still land in the right place.
    ASSERT_NE(0, spread->GetContainerOffset().x);
    Element* moved = AddBox(spread, {200, 300, 400, 300});
    Element* other = AddBox(spread, {900, 1500, 500, 400});
    // A box with neither border nor background offers only its centre lines, so the border is what
    // makes the left edge a guide.
    other->SetBorderWidth(4);
    // Drawn again because the new boxes get their place on screen only now, and the press point
    // below is read from the transform.
    wxBitmap bitmap(1600, 1000);
    wxMemoryDC dc(bitmap);
    view->DrawPage(&dc, wxRect(0, 0, 1600, 1000));
    view->GetEditor()->GetSelection() = {moved};

    // The moved box's left edge to 10 units right of the other's.
    const double scale = spread->GetScale();
    const wxPoint press = moved->GetTransform().GetCentre();
    // Box positions are in document units and the mouse in pixels, hence the scale: the distance
    // is 900 + 10 - 200 = 710 units.
    const wxPoint to = press + wxPoint(int(std::lround((other->GetPosition().x + 10 - moved->GetPosition().x) * scale)), 0);
    // There is no release, so the drag is still under way and its active guide can be read
    // afterwards.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_MOTION}) {
        wxMouseEvent event(type);
        event.m_x = type == wxEVT_LEFT_DOWN ? press.x : to.x;
        event.m_y = press.y;
        view->ProcessEvent(event);
    }
    const Guideline* guide = view->GetGuides()->GetActiveVertical();
    ASSERT_NE(nullptr, guide);
    // The pointer asked for 910, but the guide at 900 caught the edge and the box lies exactly on
    // it.
    EXPECT_EQ(other->GetPosition().x, moved->GetPosition().x);
    // The drawing position counts from the spread's drawn left edge, not from the container's. One
    // pixel of tolerance covers the separate rounding of line and box.
    const int lineX = spread->GetDrawnRect().x + int(std::lround(guide->drawingPosition * scale));
    EXPECT_NEAR(other->GetDrawnRect().x, lineX, 1);
}
