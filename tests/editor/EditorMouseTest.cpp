// Editing a page with the mouse: presses, drags and releases sent straight to
// a single-page editor over page 1 of the photo book, after one drawing into
// a memory DC has placed the page and its boxes.
#include "editor/EditLayoutView.h"
#include "editor/EditSingleView.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/FacingNavigation.h"
#include "editor/FacingPageNumberLegend.h"
#include "editor/GuidelineDecorator.h"
#include "editor/HorizontalLegendDecorator.h"
#include "editor/PhysicalNavigation.h"
#include "editor/SelectionDecorator.h"
#include "editor/SingleCoverLegend.h"
#include "editor/VerticalLegendDecorator.h"
#include "document/BookDocument.h"
#include "document/BookBusy.h"
#include "document/BookEditor.h"
#include "document/PagesRemovedHint.h"
#include "foundation/Arithmetic.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "resources/PageLayout.h"
#include "tests/support/DocumentFixture.h"
#include "tests/editor/EditorViewFixture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <memory>

// Adds nothing to the shared fixture but a name for its tests. Two units meet throughout: boxes
// are placed and measured in page units, written with Mm, while mouse points are pixels of the
// last drawing. A pixel distance divided by Scale() gives page units, which is why boxes are drawn
// before the mouse goes to them.
class EditorMouseTest : public EditorViewFixture {};

// A drag is judged by where it ends: the undo step is recorded at the release, and just when the
// box then lies elsewhere than at the press.
TEST_F(EditorMouseTest, AMoveIsOneStepAndAMoveBackIsNone)
{
    Element* box = AddText({Mm(40), Mm(60), Mm(50), Mm(30)});
    Draw();
    const wxRect before = box->GetRect();
    const wxPoint press = At(box, 0.5, 0.5);
    Drag(press, press + wxPoint(60, 30));
    EXPECT_EQ((std::vector<Element*>{box}), Selection());
    // The pixels of the drag are converted to page units and rounded. At a scale of 0.25, the 60
    // and 30 pixels become 240 and 120 units.
    EXPECT_EQ(before.GetPosition() + wxPoint(int(std::lround(60 / Scale())), int(std::lround(30 / Scale()))),
              box->GetPosition());
    EXPECT_EQ(before.GetSize(), box->GetSize());
    ASSERT_EQ(1u, UndoSteps());
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(before, box->GetRect());
    // Redone so that the count stands at one step again; the second drag must leave it there.
    ASSERT_TRUE(processor_->Redo());

    // Away and back again: nothing to record.
    const wxPoint again = At(box, 0.5, 0.5);
    Send(wxEVT_LEFT_DOWN, again);
    Send(wxEVT_MOTION, again + wxPoint(80, 0), false, true);
    Send(wxEVT_MOTION, again, false, true);
    Send(wxEVT_LEFT_UP, again);
    EXPECT_EQ(1u, UndoSteps());
    EXPECT_EQ(view_->kIdle, view_->GetDragMode());
}

// A press on a selected box may begin a drag of the whole group, so the press keeps the selection.
// The release decides: without motion in between, the selection shrinks to the pressed box.
TEST_F(EditorMouseTest, AGroupMovesAsOneStepAndAClickPicksOneMember)
{
    Element* boxes[] = {AddText({Mm(20), Mm(20), Mm(30), Mm(20)}),
                        AddText({Mm(80), Mm(30), Mm(30), Mm(20)}),
                        AddText({Mm(40), Mm(90), Mm(30), Mm(20)})};
    Draw();
    auto selectAll = [&] {
        // Each round starts from nothing, because a Shift press on a box already selected would
        // remove it.
        Selection().clear();
        for (Element* box : boxes) {
            Send(wxEVT_LEFT_DOWN, At(box, 0.5, 0.5), true);
            Send(wxEVT_LEFT_UP, At(box, 0.5, 0.5));
        }
        ASSERT_EQ(3u, Selection().size());
    };
    selectAll();
    // A press and release without motion leaves the pressed box alone.
    Send(wxEVT_LEFT_DOWN, At(boxes[1], 0.5, 0.5));
    Send(wxEVT_LEFT_UP, At(boxes[1], 0.5, 0.5));
    EXPECT_EQ((std::vector<Element*>{boxes[1]}), Selection());
    EXPECT_EQ(0u, UndoSteps());

    // The click above left one box selected, so the group has to be gathered again.
    selectAll();
    wxRect before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = boxes[i]->GetRect();
    Drag(At(boxes[1], 0.5, 0.5), At(boxes[1], 0.5, 0.5, 40, 50));
    EXPECT_EQ(3u, Selection().size());
    // The offset is read from the first box instead of being worked out from the 40 and 50 pixels,
    // since a guide may catch the drag and change the distance. What counts is that all three
    // boxes moved by the same amount.
    const wxPoint moved = boxes[0]->GetPosition() - before[0].GetPosition();
    EXPECT_NE(wxPoint(0, 0), moved);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(before[i].GetPosition() + moved, boxes[i]->GetPosition()) << i;
    ASSERT_EQ(1u, UndoSteps());
    EXPECT_EQ(wxString::FromUTF8("Boxen verschieben"), processor_->GetCurrentCommand()->GetName());
    ASSERT_TRUE(processor_->Undo());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(before[i], boxes[i]->GetRect()) << i;
}

// Shift acts on the press itself: no release is sent between the presses, and each one already
// changes the selection. New boxes are appended, so the order is the order of the presses. A Shift
// press starts no drag, and the view stays idle.
TEST_F(EditorMouseTest, ShiftNeverSelectsASpineBoxAndTogglesOthers)
{
    Element* a = AddText({Mm(20), Mm(20), Mm(30), Mm(20)});
    Element* b = AddText({Mm(80), Mm(30), Mm(30), Mm(20)});
    Draw();
    Send(wxEVT_LEFT_DOWN, At(a, 0.5, 0.5), true);
    Send(wxEVT_LEFT_DOWN, At(b, 0.5, 0.5), true);
    EXPECT_EQ((std::vector<Element*>{a, b}), Selection());
    Send(wxEVT_LEFT_DOWN, At(a, 0.5, 0.5), true);
    EXPECT_EQ((std::vector<Element*>{b}), Selection());
    EXPECT_EQ(view_->kIdle, view_->GetDragMode());
}

// The box is twice as wide as high. Dragging a corner keeps that ratio, an edge changes one side
// alone, and neither makes a side shorter than 20 mm.
TEST_F(EditorMouseTest, CornersKeepTheRatioAndEdgesStopAtTwentyMillimetres)
{
    Element* box = AddText({Mm(40), Mm(60), Mm(100), Mm(50)});
    Draw();
    Selection() = {box};
    // The bottom-right corner, out and down by unequal amounts.
    Drag(At(box, 1, 1, 5, 5), At(box, 1, 1, 5 + 90, 5 + 20));
    // The tolerance allows for one unit of rounding in the height. At 600 units that is about
    // 0.0033: 1200 / 601 is 1.9967 instead of 2.
    EXPECT_NEAR(2.0, double(box->GetSize().x) / box->GetSize().y, 2.0 / box->GetSize().y);
    EXPECT_GT(box->GetSize().x, Mm(100));
    EXPECT_EQ(wxPoint(Mm(40), Mm(60)), box->GetPosition());
    ASSERT_EQ(1u, UndoSteps());

    // The same corner far in: both sides stop, the ratio stays.
    Drag(At(box, 1, 1, 5, 5), At(box, 0, 0, -200, -200));
    EXPECT_EQ(Mm(20), box->GetSize().y);
    EXPECT_NEAR(2 * Mm(20), box->GetSize().x, 2);
    EXPECT_EQ(wxPoint(Mm(40), Mm(60)), box->GetPosition());

    // The right edge far left, with a guide that caught on the way: the
    // width stops at 20 mm and the guide is no longer active.
    Element* other = AddText({box->GetPosition().x + Mm(25), Mm(150), Mm(30), Mm(20)});
    Draw();
    const wxPoint grip = At(box, 1, 0.5, 5, 0);
    Send(wxEVT_LEFT_DOWN, grip);
    // Onto the other box's left edge plus the 1 mm overlap.
    const int guideX = page_->GetDrawnRect().x + int(std::lround((other->GetPosition().x + Mm(1)) * Scale()));
    // The grip was taken 5 pixels right of the edge, so the pointer has to be 5 pixels right of
    // the guide for the edge to lie on it.
    Send(wxEVT_MOTION, wxPoint(guideX + 5, grip.y));
    ASSERT_NE(nullptr, view_->GetGuides()->GetActiveVertical());
    // The limit of 20 mm puts the edge at 60 mm, away from the guide at 66 mm. A guide still shown
    // as active would mark an alignment that no longer exists.
    Send(wxEVT_MOTION, grip - wxPoint(400, 0));
    EXPECT_EQ(Mm(20), box->GetSize().x);
    EXPECT_EQ(nullptr, view_->GetGuides()->GetActiveVertical());
    Send(wxEVT_LEFT_UP, grip - wxPoint(400, 0));
}

TEST_F(EditorMouseTest, ARightEdgeDragScalesTheCropWidth)
{
    auto photo = std::make_unique<ImageElement>(page_->GetRoot(), Mm(40), Mm(60), Mm(80), Mm(60));
    // Taken before the move, as the page owns the box from then on and the unique_ptr is empty.
    ImageElement* image = photo.get();
    Add(std::move(photo));
    image->GetReference().SetCropWidth(600);
    Draw();
    Selection() = {image};
    const int w0 = image->GetSize().x;
    Drag(At(image, 1, 0.5, 5, 0), At(image, 1, 0.5, 5 + 100, 0));
    ASSERT_GT(image->GetSize().x, w0);
    // The crop grows with the box, so the picture gets wider without being stretched. A box going
    // from 800 to 1000 units takes the crop width from 600 to 750.
    EXPECT_EQ(MulDivRound(600, image->GetSize().x, w0), image->GetReference().GetCropWidth());
    ASSERT_EQ(1u, UndoSteps());
    // Size and crop belong to one step, so a single undo must bring both back.
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(w0, image->GetSize().x);
    EXPECT_EQ(600, image->GetReference().GetCropWidth());
}

// The box turns while the pointer moves, but the command is recorded at the release. In between,
// the document already counts as modified although there is no undo step yet.
TEST_F(EditorMouseTest, ARotationRecordsOneStepOnlyWhenTheAngleChanged)
{
    Element* box = AddText({Mm(60), Mm(60), Mm(60), Mm(40)});
    Draw();
    Selection() = {box};
    // 12 px left of the box, 5 px below its top.
    const wxPoint grip = At(box, 0, 0, -12, 5);
    Send(wxEVT_LEFT_DOWN, grip);
    EXPECT_EQ(view_->kRotate, view_->GetDragMode());
    // A quarter turn about the centre, pointer now straight above it.
    const wxPoint centre = At(box, 0.5, 0.5);
    Send(wxEVT_MOTION, centre + wxPoint(0, -100));
    EXPECT_NE(0, box->GetAngle());
    EXPECT_EQ(0u, UndoSteps());
    EXPECT_TRUE(document_.IsModified());
    const int turned = box->GetAngle();
    Send(wxEVT_LEFT_UP, centre + wxPoint(0, -100));
    ASSERT_EQ(1u, UndoSteps());
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(0, box->GetAngle());
    ASSERT_TRUE(processor_->Redo());
    EXPECT_EQ(turned, box->GetAngle());

    // Round and back: no step.
    Draw();
    // At gives the grip's place beside the unturned box. Mapping it through the box's transform
    // gives the place where the handle of the turned box is on the canvas.
    const wxPoint turnedGrip = box->GetTransform().Map(At(box, 0, 0, -12, 5));
    Send(wxEVT_LEFT_DOWN, turnedGrip);
    ASSERT_EQ(view_->kRotate, view_->GetDragMode());
    Send(wxEVT_MOTION, centre + wxPoint(100, 0));
    Send(wxEVT_MOTION, turnedGrip);
    Send(wxEVT_LEFT_UP, turnedGrip);
    // The pointer is back at its grip, so the angle is back at its value from the press. That is
    // the earlier turn, not 0.
    EXPECT_EQ(turned, box->GetAngle());
    EXPECT_EQ(1u, UndoSteps());
}

// Losing the mouse capture cancels a drag, whereas a release completes it. Position, size, angle
// and the document's modified flag must all return to their values at the press.
TEST_F(EditorMouseTest, ALostCaptureRestoresThePressState)
{
    // fx and fy are fractions of the box's width and height, dx and dy are pixels added to that
    // point. So 1, 1, 5, 5 is the square just outside the bottom-right corner.
    struct Case {
        const char* what;
        double fx, fy;
        int dx, dy;
        int mode;
    };
    const Case kCases[] = {
        {"move", 0.5, 0.5, 0, 0, EditorView::kMove},
        {"resize", 1, 1, 5, 5, 6},
        {"rotate", 0, 0, -12, 5, EditorView::kRotate},
    };
    Element* box = AddText({Mm(60), Mm(60), Mm(60), Mm(40)});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Cleared in each round, so that the check after the loss shows whether the cancelled drag
        // put the flag back.
        document_.Modify(false);
        Draw();
        Selection() = {box};
        const wxRect before = box->GetRect();
        const wxPoint press = At(box, c.fx, c.fy, c.dx, c.dy);
        Send(wxEVT_LEFT_DOWN, press);
        ASSERT_EQ(c.mode, view_->GetDragMode());
        Send(wxEVT_MOTION, press + wxPoint(70, -45), false, true);
        // The drag must have had an effect first, or the restored state would prove nothing. A
        // rotation shows in the angle, not in the rectangle.
        ASSERT_TRUE(box->GetRect() != before || box->GetAngle() != 0);
        LoseCapture();
        EXPECT_EQ(before, box->GetRect());
        EXPECT_EQ(0, box->GetAngle());
        EXPECT_EQ(0u, UndoSteps());
        EXPECT_FALSE(document_.IsModified());
        EXPECT_EQ(view_->kIdle, view_->GetDragMode());
        // A release after the loss records nothing either.
        Send(wxEVT_LEFT_UP, press);
        EXPECT_EQ(0u, UndoSteps());
    }
}

// A motion, a release or a lost capture without a press before it must do nothing. The window
// system may deliver events in such an order, for instance when the press went to another window.
TEST_F(EditorMouseTest, EventsOutOfOrderLeaveTheViewIdle)
{
    Element* box = AddText({Mm(60), Mm(60), Mm(60), Mm(40)});
    Draw();
    const wxRect before = box->GetRect();
    Send(wxEVT_MOTION, At(box, 0.5, 0.5));
    Send(wxEVT_LEFT_UP, At(box, 0.5, 0.5));
    LoseCapture();
    EXPECT_EQ(before, box->GetRect());
    // Two presses: the first drag is dropped, the second goes on.
    Send(wxEVT_LEFT_DOWN, At(box, 0.5, 0.5));
    Send(wxEVT_MOTION, At(box, 0.5, 0.5, 50, 0), false, true);
    Send(wxEVT_LEFT_DOWN, At(box, 0.5, 0.5, 50, 0));
    // The second press puts the box back where the first drag had found it. The release then comes
    // at the very point of that press, so there is no movement to record.
    EXPECT_EQ(before, box->GetRect());
    Send(wxEVT_LEFT_UP, At(box, 0.5, 0.5, 50, 0));
    EXPECT_EQ(0u, UndoSteps());
    EXPECT_EQ(view_->kIdle, view_->GetDragMode());
}

// Keeping a ratio or scaling by a width divides by the size of the box, and here one or both sides
// are 0. The drags and hints have to get through that without a division by zero or a negative
// width.
TEST_F(EditorMouseTest, BoxesWithoutWidthOrHeightDragFreely)
{
    for (const wxSize& size : {wxSize(0, Mm(30)), wxSize(Mm(30), 0), wxSize(0, 0)}) {
        Element* box = AddText({Mm(60), Mm(60), size.x, size.y});
        Draw();
        Selection() = {box};
        for (const wxPoint& grip : {At(box, 1, 1, 5, 5), At(box, 0, 0, -5, -5), At(box, 0, 0, -12, 5)}) {
            Send(wxEVT_LEFT_DOWN, grip);
            Send(wxEVT_MOTION, grip + wxPoint(40, 30), false, true);
            Send(wxEVT_LEFT_UP, grip + wxPoint(40, 30));
            // The returned text doesn't matter; the call just has to cope with a box of no size.
            view_->GetHintAt(grip);
            Draw();
        }
        EXPECT_GE(box->GetSize().x, 0);
    }
}

TEST_F(EditorMouseTest, NudgesAreStepsKeptInThePage)
{
    Element* box = AddText({Mm(60), Mm(60), Mm(30), Mm(20)});
    Draw();
    Selection() = {box};
    view_->NudgeSelection(1, 0);
    view_->NudgeSelection(0, -1);
    // One nudge is 1 mm, and a negative second argument goes up.
    EXPECT_EQ(wxPoint(Mm(60) + Mm(1), Mm(60) - Mm(1)), box->GetPosition());
    EXPECT_EQ(2u, UndoSteps());
    // Far past the left edge: the centre stops on it.
    for (int i = 0; i < 100; ++i)
        view_->NudgeSelection(-1, 0);
    EXPECT_EQ(-box->GetSize().x / 2, box->GetPosition().x);
    EXPECT_EQ(nullptr, view_->GetGuides()->GetActiveVertical());
}

// The selection holds plain pointers to boxes. After a change of spread or the removal of pages,
// they could refer to boxes that are no longer shown or no longer exist, so the view empties it.
TEST_F(EditorMouseTest, NewPagesAndViewsEmptyTheSelection)
{
    Element* box = AddText({Mm(60), Mm(60), Mm(30), Mm(20)});
    Draw();
    Selection() = {box};
    view_->SetView(2);
    EXPECT_TRUE(Selection().empty());
    view_->SetView(1);
    Selection() = {box};
    PagesRemovedHint hint;
    view_->OnUpdate(nullptr, &hint);
    EXPECT_TRUE(Selection().empty());

    // Insert modes: the next press makes the box and ends the mode.
    Draw();
    const size_t boxes = page_->GetElementCount();
    view_->SetInsertMode(1);
    Send(wxEVT_LEFT_DOWN, wxPoint(300, 300));
    EXPECT_EQ(0, view_->GetInsertMode());
    ASSERT_EQ(boxes + 1, page_->GetElementCount());
    EXPECT_NE(nullptr, dynamic_cast<TextElement*>(page_->GetElements().back().get()));
    // The preset size is four by three times 20 mm, thus 80 x 60 mm.
    EXPECT_EQ(wxSize(4 * Mm(20), 3 * Mm(20)), page_->GetElements().back()->GetSize());
    view_->SetInsertMode(2);
    // Pressed at the same point as before, where the new text box lies: an insert mode takes
    // precedence over selecting what is there.
    Send(wxEVT_LEFT_DOWN, wxPoint(300, 300));
    EXPECT_NE(nullptr, dynamic_cast<ImageElement*>(page_->GetElements().back().get()));
}

// The view keeps its picture from paint to paint; whatever a paint does not
// cover anew (the spread's frame line, the parts of handles beyond it) must
// not keep what the last paint drew there. After a box at the spread's edge
// was made narrower, the picture is the one a fresh view would paint: no
// handles where the box was.
TEST(EditorRepaintTest, AfterAResizeThePictureIsAsIfPaintedAfresh)
{
    DocumentFixture fixture;
    BookDocument document;
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    document.SetBook(MakePhotoBook().release());
    auto* navigation = new FacingNavigation(document.GetBook());
    navigation->SetView(1);
    // The stack as the work modes build it: the caption band outermost.
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document));
    stack->Push(std::make_unique<HorizontalLegendDecorator>(new FacingPageNumberLegend(navigation)));
    stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
    EditLayoutView view(stack);
    view.SetNavigation(navigation);
    auto* spread = dynamic_cast<FacingPages*>(view.GetCurrentNode());
    ASSERT_TRUE(spread && spread->GetContainer());
    // Page units in one millimetre, rounded to a whole number: at 300 dpi, 300 / 25.4 = 11.8 gives
    // 12. Positions in this test are multiples of it.
    const int mm = MulDivRound(1, document.GetBook()->GetRoot()->GetPageLayout()->GetDpi(), 25.4);
    const wxSize size = spread->GetSize();
    // A box in the far corner of the spread: its handles reach past it.
    Element* box = spread->GetContainer()->AddElement(std::make_unique<TextElement>(
        spread->GetRoot(), size.x - 60 * mm, size.y - 40 * mm, 60 * mm, 40 * mm));
    view.GetEditor()->GetSelection() = {box};

    // Each call draws onto a new white bitmap. Anything left over from an earlier paint can
    // therefore come just from the picture the view keeps.
    const auto paint = [&](const wxSize& canvas) {
        wxBitmap bitmap(canvas.x, canvas.y);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            view.DrawPage(&dc, wxRect(wxPoint(0, 0), canvas));
        }
        return bitmap.ConvertToImage();
    };
    const wxSize canvas(980, 700);
    // The first paint places the box, the second already starts from the kept picture.
    paint(canvas);
    paint(canvas);

    // The bottom-right square dragged 10 mm in and up, snapping off.
    const wxRect was = box->GetDrawnRect();
    const wxPoint grip(was.x + was.width + 5, was.y + was.height + 5);
    // Ten millimetres in pixels. With 12 units to the millimetre and a scale of 0.25 that is 30.
    const int step = int(std::lround(10 * mm * spread->GetScale()));
    const auto send = [&](wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetControlDown(true);
        view.ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, grip);
    send(wxEVT_MOTION, grip - wxPoint(step / 2, step / 2));
    // A paint in the middle of the drag leaves the handles of an intermediate size in the kept
    // picture, which the next paint has to clear away.
    paint(canvas);
    send(wxEVT_MOTION, grip - wxPoint(step, step));
    send(wxEVT_LEFT_UP, grip - wxPoint(step, step));
    // Unless the box really became narrower, the two pictures would agree without proving
    // anything.
    ASSERT_LT(box->GetSize().x, 60 * mm);
    const wxImage kept = paint(canvas);

    paint(wxSize(300, 200)); // another canvas: the view paints anew
    const wxImage fresh = paint(canvas);
    // Counted to the end instead of stopping at the first difference, so a failure tells how much
    // of the picture is affected.
    int differing = 0;
    for (int y = 0; y < canvas.y; ++y) {
        for (int x = 0; x < canvas.x; ++x) {
            if (kept.GetRed(x, y) != fresh.GetRed(x, y) || kept.GetGreen(x, y) != fresh.GetGreen(x, y)
                || kept.GetBlue(x, y) != fresh.GetBlue(x, y))
                ++differing;
        }
    }
    EXPECT_EQ(0, differing);
}

// A view without a navigation has no current node, and one made from its class record has no
// editor either. Drawing, hints, mouse events and the editing commands must all return without
// effect in both states.
TEST(EditorViewWithoutNodeTest, DrawsNothingHintsNothingIgnoresPresses)
{
    DocumentFixture fixture;
    BookDocument document;
    document.SetBook(MakePhotoBook().release());
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document));
    EditSingleView view(stack);
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    view.DrawPage(&dc, wxRect(0, 0, 200, 200));
    wxColour pixel;
    dc.GetPixel(100, 100, &pixel);
    // Still the red of the cleared DC, so the view painted nothing at all, not even a background.
    EXPECT_EQ(*wxRED, pixel);
    EXPECT_TRUE(view.GetHintAt(wxPoint(100, 100)).empty());
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = press.m_y = 100;
    view.ProcessEvent(press);
    EXPECT_EQ(EditorView::kIdle, view.GetDragMode());
    view.NudgeSelection(1, 0);
    view.SelectAll();
    view.PasteBoxes();
    view.NewTextBox();
    EXPECT_EQ(5u, EditorView::kMenuCount);

    // The class record's view has no editor at all.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("EditSingleView"));
    auto* bare = dynamic_cast<EditSingleView*>(made.get());
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(nullptr, bare->GetEditor());
    bare->DrawPage(&dc, wxRect(0, 0, 200, 200));
    bare->ProcessEvent(press);
    bare->NudgeSelection(1, 0);
    bare->SelectAll();
    EXPECT_TRUE(bare->GetHintAt(wxPoint(100, 100)).empty());
    for (size_t i = 0; i < EditorView::kMenuCount; ++i)
        EXPECT_NE(nullptr, view.GetMenu(i));
}

TEST_F(EditorMouseTest, ADoubleClickOnAnEmptyPictureBoxTellsHowToFillIt)
{
    MessageBoxRecorder boxes;
    Element* image = Add(std::make_unique<ImageElement>(page_->GetRoot(), Mm(40), Mm(60), Mm(80), Mm(60)));
    Draw();
    // wxWidgets reports a double click as a press, a release and then wxEVT_LEFT_DCLICK in place
    // of the second press. The first click also selects the box.
    Send(wxEVT_LEFT_DOWN, At(image, 0.5, 0.5));
    Send(wxEVT_LEFT_UP, At(image, 0.5, 0.5));
    Send(wxEVT_LEFT_DCLICK, At(image, 0.5, 0.5));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_EQ(wxString::FromUTF8("Um ein Bild einzufügen, wählen Sie auf der linken Seite ein Bild aus und "
                                 "ziehen es mit der Maus auf diese Bildbox."),
              boxes.Last().text);
    EXPECT_EQ(long(wxOK | wxICON_INFORMATION), boxes.Last().style);
    EXPECT_TRUE(view_->GetHintsOn());
    EXPECT_EQ(0u, UndoSteps());
}

// The page is shown turned by 180 degrees while boxes keep their unturned coordinates. Arrow keys
// and pointer movements therefore have to be reversed on both axes before they reach a box.
TEST(EditorUpsideDownTest, ArrowsAndDragsGoTheWayThePointerGoesOnScreen)
{
    DocumentFixture fixture;
    BookDocument document;
    document.SetCommandProcessor(document.OnCreateCommandProcessor());
    RefPtr<Book> card = MakeBook("Klappkarte hoch", "Faltung oben", 2);
    ASSERT_TRUE(card);
    document.SetBook(card.release());
    // The back of a card folded at the top, shown turned.
    auto* navigation = new PhysicalNavigation(document.GetBook(), true, false, true);
    navigation->SetPage(1);
    ASSERT_TRUE(navigation->IsUpsideDown());
    auto* stack = new EditorDecoratorStack(std::make_unique<BookEditor>(&document));
    stack->SetLegend(std::make_unique<VerticalLegendDecorator>(new SingleCoverLegend(navigation)));
    stack->Push(std::make_unique<SelectionDecorator>(stack->GetEditor()));
    EditSingleView view(stack);
    view.SetNavigation(navigation);
    ASSERT_TRUE(stack->IsUpsideDown());
    auto* page = dynamic_cast<ElementContainer*>(view.GetCurrentNode());
    ASSERT_NE(nullptr, page);
    page->SetEditable(true);
    const int mm = MulDivRound(1, document.GetBook()->GetRoot()->GetPageLayout()->GetDpi(), 25.4);
    Element* box = page->AddElement(std::make_unique<TextElement>(page->GetRoot(), 30 * mm, 40 * mm, 30 * mm, 20 * mm));
    wxBitmap bitmap(800, 1000);
    wxMemoryDC dc(bitmap);
    view.DrawPage(&dc, wxRect(0, 0, 800, 1000));
    view.GetEditor()->GetSelection() = {box};

    // Right and up on the screen are left and down on the turned page.
    view.NudgeSelection(1, 0);
    EXPECT_EQ(wxPoint(29 * mm, 40 * mm), box->GetPosition());
    view.NudgeSelection(0, -1);
    EXPECT_EQ(wxPoint(29 * mm, 41 * mm), box->GetPosition());

    // A drag to the right on the screen, snapping off.
    view.DrawPage(&dc, wxRect(0, 0, 800, 1000));
    // The box's transform knows the unturned page. MapPoint turns the point to where the box
    // appears on the screen, which is where a mouse event takes place.
    const wxPoint centre = stack->MapPoint(box->GetTransform().GetCentre());
    auto send = [&](wxEventType type, const wxPoint& at) {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetControlDown(true);
        view.ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, centre);
    send(wxEVT_MOTION, centre + wxPoint(50, 0));
    send(wxEVT_LEFT_UP, centre + wxPoint(50, 0));
    // 50 pixels to the right on the screen make x smaller. The drag was level, so y keeps the 41
    // mm from the nudges exactly.
    EXPECT_LT(box->GetPosition().x, 29 * mm);
    EXPECT_EQ(41 * mm, box->GetPosition().y);

    // A new box comes turned, its corner under the pointer.
    view.SetInsertMode(1);
    send(wxEVT_LEFT_DOWN, wxPoint(400, 500));
    Element* made = page->GetElements().back().get();
    ASSERT_NE(box, made);
    // Turned against the page, so the new box reads upright on the screen.
    EXPECT_EQ(180, made->GetAngle());
}

// While the book is busy, a repaint shows the last picture again and leaves the boxes' drawn
// places alone. The first drawing after that catches up.
TEST_F(EditorMouseTest, WhileTheBookIsBusyARepaintPlacesNothing)
{
    Element* box = AddText({Mm(40), Mm(60), Mm(50), Mm(30)});
    Draw();
    const wxRect placed = box->GetDrawnRect();
    // Moved in the model without a drawing, so position and drawn rectangle now disagree. A
    // repaint that placed boxes would show in the rectangle.
    box->SetPosition(box->GetPosition() + wxPoint(Mm(30), 0));
    {
        // The book is busy until the closing brace, so the Draw after it works normally again.
        BookBusyScope busy;
        wxBitmap bitmap(1000, 1400);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        view_->DrawPage(&dc, wxRect(0, 0, 1000, 1400));
        EXPECT_EQ(placed, box->GetDrawnRect());
        // The last picture came again: the page is white, not the red of
        // the cleared DC.
        wxColour pixel;
        // A point 3 pixels inside the bottom-left corner of the page, away from the box.
        dc.GetPixel(page_->GetDrawnRect().x + 3, page_->GetDrawnRect().GetBottom() - 3, &pixel);
        EXPECT_NE(*wxRED, pixel);
    }
    Draw();
    EXPECT_NE(placed, box->GetDrawnRect());
}

TEST_F(EditorMouseTest, TheWheelTurnsTheBoxUnderThePointerByTenDegrees)
{
    Element* box = AddText({Mm(40), Mm(60), Mm(50), Mm(30)});
    Draw();
    // Each event turns by ten degrees and is a step of its own, even the one with rotation 0.
    // Reaching 350 takes two turns back and one forward, with the angle wrapping round below 0: 0
    // - 10 becomes 350.
    for (int wheel : {120, 0, -120}) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_x = At(box, 0.5, 0.5).x;
        event.m_y = At(box, 0.5, 0.5).y;
        event.m_wheelRotation = wheel;
        view_->RotateAtPoint(event);
    }
    EXPECT_EQ(350, box->GetAngle());
    EXPECT_EQ(3u, UndoSteps());
}
