/*
 * Turns mouse and key input on the shown page into changes of boxes, and draws the page through
 * the decorator stack. A press picks a selection and a drag mode and records the press state; each
 * motion recomputes the boxes from that state and changes them directly; the release submits one
 * undoable command, while a lost capture puts the old state back. Pointer positions go through the
 * stack's MapPoint, and drag distances are then converted from canvas pixels to document units.
 * New boxes, dialogs and snapping guides work on the same editor and current node.
 */
#include "editor/EditorView.h"

#include "shell/Application.h"
#include "shell/MainWindowInterface.h"
#include "dialogs/ColourPick.h"
#include "dialogs/CropDialog.h"
#include "dialogs/GraphicDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "dialogs/TextEntryDialog.h"
#include "editor/DragGeometry.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/GuidelineDecorator.h"
#include "editor/NavigationStrategy.h"
#include "editor/NewBoxPlace.h"
#include "editor/PageEditor.h"
#include "editor/SelectionHandles.h"
#include "document/BookBusy.h"
#include "document/BookDocument.h"
#include "document/BookEditor.h"
#include "document/CompoundCommand.h"
#include "document/DefaultBoxStyles.h"
#include "document/EditorActions.h"
#include "document/PagesRemovedHint.h"
#include "document/RotateCommand.h"
#include "document/TransformCommand.h"
#include "document/TransformImageCommand.h"
#include "foundation/Arithmetic.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramEvents.h"
#include "model/BookRoot.h"
#include "model/ClipArtGraphics.h"
#include "model/ElementContainer.h"
#include "model/GraphicsElement.h"
#include "model/ImageElement.h"
#include "model/Spine.h"
#include "model/TextElement.h"
#include "render/AGGContext.h"
#include "render/RectHelpers.h"
#include "resources/PageLayout.h"

#include <wx/cmdproc.h>
#include <wx/dc.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

wxIMPLEMENT_ABSTRACT_CLASS(EditorView, BookView);

namespace {

bool IsOnSpine(const Element* box)
{
    return dynamic_cast<Spine*>(box->GetContainer()) != nullptr;
}

// Only a text box without border and background has no frame to align to.
bool HasVisibleFrame(Element* box)
{
    auto* text = dynamic_cast<TextElement*>(box);
    return !text || text->GetBorderWidth() != 0 || text->GetBackgroundColour().IsOk();
}

// Gives 0 for a box that is no picture, the value CropFollowsWidth reads as nothing to scale.
int CropWidthOf(Element* box)
{
    auto* image = dynamic_cast<ImageElement*>(box);
    return image ? image->GetReference().GetCropWidth() : 0;
}

void SetCropWidth(Element* box, int width)
{
    if (auto* image = dynamic_cast<ImageElement*>(box))
        image->GetReference().SetCropWidth(width);
}

int RoundedDegrees(const wxPoint& from, const wxPoint& to)
{
    // With y growing downwards the angle grows clockwise on the screen: a pointer right of the
    // centre gives 0, one below it 90, one above it -90.
    return int(std::lround(RadiansToDegrees(std::atan2(double(to.y - from.y), double(to.x - from.x)))));
}

// Canvas pixels to document units at the container's scale.
wxPoint ToUnits(const wxPoint& pixels, double scale)
{
    // At scale 0.5 a drag of 10 pixels is 20 units. The scale must be above 0, which the callers
    // check first because a container that was never drawn has none.
    return wxPoint(int(std::lround(pixels.x / scale)), int(std::lround(pixels.y / scale)));
}

// The golden section of a length: 38.2 %.
int GoldenSection(int length)
{
    return int(std::lround(length * 0.38196601125));
}

} // namespace

// Takes over the stack, and with it the book editor; editor_ and guides_ are plain pointers into
// it. A null stack is replaced by one without editor, so stack_ can be used unchecked, whereas
// editor_ stays null in a view that does not edit and has to be tested.
EditorView::EditorView(EditorDecoratorStack* stack) : stack_(stack)
{
    if (!stack_)
        stack_ = std::make_unique<EditorDecoratorStack>(nullptr);
    editor_ = stack_->GetEditor();
    for (size_t i = 0; i < kMenuCount; ++i)
        menus_.push_back(std::make_unique<wxMenu>());
    BuildContextMenus();
    auto guides = std::make_unique<GuidelineDecorator>(editor_ ? editor_->GetBookRoot() : nullptr);
    guides_ = guides.get();
    stack_->InsertBelowOverlays(std::move(guides));

    Bind(wxEVT_LEFT_DOWN, &EditorView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &EditorView::OnLeftUp, this);
    Bind(wxEVT_MOTION, &EditorView::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &EditorView::OnCaptureLost, this);
    Bind(wxEVT_LEFT_DCLICK, &EditorView::OnLeftDClick, this);
    Bind(wxEVT_RIGHT_DOWN, &EditorView::OnRightDown, this);
    Bind(EVT_EDITOR_ACTION, &EditorView::OnEditorAction, this);
}

EditorView::~EditorView()
{
    // The order is fixed here rather than left to the member declarations: the navigation goes
    // while the stack and its editor still exist, and editor_ and guides_ dangle once the stack is
    // gone.
    navigation_.reset();
    stack_.reset();
    menus_.clear();
}

void EditorView::SetNavigation(NavigationStrategy* navigation)
{
    navigation_.reset(navigation);
}

PrintableArea* EditorView::GetCurrentNode()
{
    return navigation_ ? navigation_->GetCurrentNode() : nullptr;
}

VisibleBookNode* EditorView::HitTest(const wxPoint& point)
{
    PrintableArea* node = GetCurrentNode();
    return node ? node->HitTest(point) : nullptr;
}

// Mode 1 makes the next press place a text box, mode 2 an image box, and 0 returns to selecting.
// The mode lasts for one box, since NewBoxAt sets it back to 0.
void EditorView::SetInsertMode(int mode)
{
    insertMode_ = mode;
    if (mode != 0)
        ClearSelection();
}

void EditorView::ClearSelection()
{
    if (editor_)
        editor_->GetSelection().clear();
    Refresh();
}

int EditorView::Millimetres(double mm) const
{
    BookRoot* root = editor_ ? editor_->GetBookRoot() : nullptr;
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    // For example 20 mm at 254 dpi are 200 units. Without editor, book or layout the result is 0,
    // so steps and minimum sizes derived from it vanish too.
    return layout ? MulDivRound(mm, layout->GetDpi(), 25.4) : 0;
}

int EditorView::GetMaxScaling() const
{
    BookRoot* root = editor_ ? editor_->GetBookRoot() : nullptr;
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    return int(layout ? layout->GetMaxScaling() : PageLayoutFields().maxScaling);
}

// --- drawing and hints

void EditorView::DrawPage(wxDC* dc, const wxRect& area)
{
    PrintableArea* node = NodeToPaint(dc, navigation_.get(), buffer_);
    if (!node)
        return;
    // Guide lines show only while boxes are moved or resized; dragging_ stays false during a
    // rotation, so that shows none.
    guides_->SetArea(dragging_ ? node : nullptr);
    stack_->SetTarget(node);
    PaintNode(dc, area, stack_->GetOutermost() ? stack_->GetOutermost() : node, RenderPass::kEditor,
              buffer_);
}

wxSize EditorView::GetVirtualSize(const wxSize& clientSize)
{
    PrintableArea* node = IsBookBusy() ? nullptr : GetCurrentNode();
    if (!node)
        return clientSize;
    // Measuring lays out the chain for real: the decorators get the node as target and are placed
    // in the client area, so their rectangles change with this call.
    stack_->SetTarget(node);
    PrintableArea* outermost = stack_->GetOutermost() ? stack_->GetOutermost() : node;
    outermost->Place(wxRect(wxPoint(0, 0), clientSize));
    const wxRect drawn = outermost->GetDrawnRect();
    // The right edge of a wxRect is the last pixel inside it, so a page drawn from 0 to 799 needs
    // 799 + 1 = 800.
    return wxSize(std::max(clientSize.x, drawn.GetRight() + 1),
                  std::max(clientSize.y, drawn.GetBottom() + 1));
}

wxString EditorView::GetHintAt(const wxPoint& point)
{
    PrintableArea* node = GetCurrentNode();
    if (!node || !editor_)
        return wxString();
    const wxPoint mapped = stack_->MapPoint(point);
    VisibleBookNode* target = nullptr;
    const ElementSelection& selection = editor_->GetSelection();
    // A single selected box takes the hint before whatever lies under the pointer, even when
    // another box covers it or the pointer is on a handle outside its rectangle. Its drawn
    // rectangle is unturned, so the pointer is turned back by the box's transform instead.
    if (selection.size() == 1) {
        Element* box = selection.front();
        const wxPoint unturned = box->GetTransform().Unmap(mapped);
        if (box->GetDrawnRect().Contains(unturned) || HitTestHandles(box->GetDrawnRect(), unturned) != kIdle)
            target = box;
    }
    if (!target)
        target = node->HitTest(mapped);

    if (auto* text = dynamic_cast<TextElement*>(target)) {
        if (text->IsEmpty())
            return wxString::FromUTF8("Doppelklicken Sie, um Text einzufügen.");
        if (!text->CheckQuality())
            return wxString::FromUTF8("Der Text paßt nicht in die Box. Bitte vergrößern Sie die Box "
                                      "oder kürzen Sie den Text.");
        return hintsOn_ ? wxString::FromUTF8("Doppelklicken Sie, um den Text zu bearbeiten.") : wxString();
    }
    if (auto* image = dynamic_cast<ImageElement*>(target)) {
        if (image->IsEmpty())
            return wxString::FromUTF8("Wählen Sie auf der linken Seite ein Bild aus und ziehen Sie es "
                                      "auf diese Bildbox.");
        if (!image->CheckQuality())
            return wxString::FromUTF8("Das Bild hat nicht die nötige Qualität für den Druck. Bitte "
                                      "verkleinern Sie die Box.");
        if (PrintableArea* container = image->GetContainer()) {
            const wxSize room = container->GetSize();
            const Margins margins = container->GetMargins();
            if (image->GetSize().x > room.x - margins.left - margins.right
                && image->GetSize().y > room.y - margins.top - margins.bottom)
                return wxString::FromUTF8("Sie können Ihre Fotos auch als Hintergrund auf die Seite "
                                          "ziehen, um einen Hintergrund einzurichten.");
        }
        return hintsOn_ ? wxString::FromUTF8("Doppelklicken Sie, um das Bild zu bearbeiten.") : wxString();
    }
    if (auto* page = dynamic_cast<ElementContainer*>(target)) {
        ImageElement* background = page->GetBackgroundElement();
        if (background && !background->IsEmpty())
            return hintsOn_ ? wxString::FromUTF8("Doppelklicken Sie, um das Bild zu bearbeiten.") : wxString();
        // A page whose binding takes no background pictures refuses the drop:
        // its hint offers only what it does take, a colour.
        if (page->IsEditable() && !page->AllowsBackground())
            return wxString::FromUTF8("Doppelklicken Sie, um die Hintergrundfarbe zu ändern.");
        if (page->IsEditable())
            return wxString::FromUTF8("Ziehen Sie ein Bild auf diese Seite, um einen Hintergrund "
                                      "einzurichten oder doppelklicken Sie, um die Hintergrundfarbe "
                                      "zu ändern.");
        return wxString::FromUTF8("Diese Seite können Sie nicht gestalten.");
    }
    return wxString();
}

void EditorView::OnUpdate(wxView* sender, wxObject* hint)
{
    if (editor_ && dynamic_cast<PagesRemovedHint*>(hint)) {
        // The boxes may be gone with their pages.
        pressStates_.clear();
        EndDrag();
        editor_->GetSelection().clear();
    }
    BookView::OnUpdate(sender, hint);
}

// --- navigation

Navigation* EditorView::GetNavigationTarget()
{
    return navigation_.get();
}

void EditorView::AfterNavigation()
{
    if (editor_)
        editor_->GetSelection().clear();
    BookView::OnUpdate(nullptr, nullptr);
}

// --- commands

std::unique_ptr<Command> EditorView::MakeTransformCommand(Element* box, const wxPoint& oldPosition,
                                                          const wxSize& oldSize,
                                                          const wxPoint& newPosition,
                                                          const wxSize& newSize)
{
    return std::make_unique<TransformCommand>(editor_->GetDocument(), box, oldPosition, oldSize,
                                              newPosition, newSize);
}

std::unique_ptr<Command> EditorView::MakeTransformImageCommand(
    Element* box, const wxPoint& oldPosition, const wxSize& oldSize, const wxPoint& newPosition,
    const wxSize& newSize, int oldCropWidth, int newCropWidth)
{
    return std::make_unique<TransformImageCommand>(editor_->GetDocument(), box, oldPosition, oldSize,
                                                   newPosition, newSize, oldCropWidth, newCropWidth);
}

// The wxCommandProcessor takes ownership, runs the command and stores it for undo. Without
// document or processor the command is dropped unrun and the unique_ptr deletes it, which is why
// release() waits until a processor is certain. Null is accepted, so callers can pass on a
// dialog's result directly.
void EditorView::Submit(std::unique_ptr<Command> command)
{
    if (!command)
        return;
    BookDocument* document = editor_->GetDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (processor)
        processor->Submit(command.release(), true);
}

void EditorView::Modify()
{
    if (BookDocument* document = editor_->GetDocument())
        document->Modify(true);
}

// --- the mouse

void EditorView::OnLeftDown(wxMouseEvent& event)
{
    if (!editor_ || !GetCurrentNode())
        return;
    // A second press without release: the first drag ends as if the
    // capture had gone.
    if (dragMode_ != kIdle) {
        wxMouseCaptureLostEvent lost;
        OnCaptureLost(lost);
    }
    if (insertMode_ == 1) {
        // The raw position is passed on because NewBoxAt maps it itself; mapping here as well
        // would turn the point twice.
        NewTextBoxAt(event.GetPosition());
        return;
    }
    if (insertMode_ == 2) {
        NewImageBoxAt(event.GetPosition());
        return;
    }
    if (insertMode_ != 0)
        return;
    const wxPoint mapped = stack_->MapPoint(event.GetPosition());
    if (event.ShiftDown())
        ToggleSelection(mapped);
    else
        BeginDrag(mapped);
}

void EditorView::ToggleSelection(const wxPoint& point)
{
    auto* box = dynamic_cast<Element*>(HitTest(point));
    // A new member goes to the end, so the front box stays the reference that moves and snapping
    // are measured from. Removing the front box hands that role to the next one.
    if (box && !IsOnSpine(box)) {
        ElementSelection& selection = editor_->GetSelection();
        auto found = std::find(selection.begin(), selection.end(), box);
        if (found != selection.end())
            selection.erase(found);
        else
            selection.push_back(box);
    }
    EndDrag();
    Refresh();
}

// Decides between move, rotate, resize and a new selection; the point is already mapped. Selection
// and drag mode have to be set before the guides are collected, because CollectMoveGuides and
// CollectResizeGuides remember the press of the current selection and the latter reads the grip
// from dragMode_.
void EditorView::BeginDrag(const wxPoint& point)
{
    ElementSelection& selection = editor_->GetSelection();
    if (selection.size() == 1) {
        Element* box = selection.front();
        const wxRect placed = box->GetDrawnRect();
        const wxPoint unturned = box->GetTransform().Unmap(point);
        if (placed.Contains(unturned)) {
            dragMode_ = kMove;
            // The press lies in the selected box, but another box may be on top there; the one hit
            // then becomes the selection and is the one dragged.
            auto* hit = dynamic_cast<Element*>(HitTest(point));
            if (hit && !IsOnSpine(hit)) {
                selection.assign(1, hit);
                Refresh();
            }
            dragStart_ = point;
            CollectMoveGuides();
            return;
        }
        const int grip = HitTestHandles(placed, unturned);
        if (grip == kRotate) {
            dragMode_ = kRotate;
            dragStart_ = point;
            pressCentre_ = GetRectCentre(placed);
            // The angle from the centre to the pointer at the press. OnMotion turns the box by the
            // difference to it, so the box does not jump when the handle is not hit exactly.
            pressPointerAngle_ = RoundedDegrees(pressCentre_, point);
            RememberPress();
            return;
        }
        if (grip != kIdle) {
            dragMode_ = grip;
            // In the box's unturned frame, unlike the start of a move or rotation, so that
            // dragging an edge of a turned box measures along the box's own axes.
            dragStart_ = unturned;
            pressCentre_ = GetRectCentre(placed);
            CollectResizeGuides(box);
            return;
        }
        selection.clear();
        Refresh();
    }

    VisibleBookNode* hit = HitTest(point);
    auto* box = dynamic_cast<Element*>(hit);
    if (box && IsOnSpine(box))
        return;
    if (box) {
        const bool inGroup = selection.size() >= 2
            && std::find(selection.begin(), selection.end(), box) != selection.end();
        if (inGroup) {
            // Pressing a member of a group may start moving the whole group or be a click that
            // picks this one box. OnMotion clears the flag, and OnLeftUp reads it to tell the two
            // apart.
            pendingClick_ = true;
        } else {
            selection.assign(1, box);
            Refresh();
        }
        dragMode_ = kMove;
        dragStart_ = point;
        CollectMoveGuides();
        return;
    }
    selection.clear();
    Refresh();
}

// Records what motion, commit and cancelling are measured against. The selection must not be
// empty, as its front box is read unchecked. Rectangles come from GetRect, in document units, not
// from the drawn rectangle in canvas pixels.
void EditorView::RememberPress()
{
    const ElementSelection& selection = editor_->GetSelection();
    pressStates_.clear();
    for (Element* box : selection)
        pressStates_.push_back({box, box->GetRect(), box->GetAngle(), CropWidthOf(box)});
    Element* first = selection.front();
    pressRect_ = first->GetRect();
    pressBounds_ = editor_->GetSelectionBounds();
    pressCentres_ = editor_->GetCentreBounds();
    pressAngle_ = first->GetAngle();
    pressCropWidth_ = CropWidthOf(first);
    BookDocument* document = editor_->GetDocument();
    // Read before the drag marks the document changed, so that a cancelled drag can restore an
    // unmodified state.
    pressModified_ = document && document->IsModified();
}

void EditorView::OnMotion(wxMouseEvent& event)
{
    if (!editor_ || dragMode_ == kIdle || editor_->GetSelection().empty())
        return;
    Element* first = editor_->GetSelection().front();
    PrintableArea* container = first->GetContainer();
    const double scale = container ? container->GetScale() : 0.0;
    if (!(scale > 0))
        return; // never drawn: no pixels to convert
    const wxPoint mapped = stack_->MapPoint(event.GetPosition());
    const bool guidesOn = (snapToPage_ || snapToBoxes_) && !event.ControlDown();
    const bool gridOn = snapToGrid_ && !event.ControlDown();

    if (dragMode_ == kMove) {
        dragging_ = true;
        // The whole distance since the press, not the step since the last event, so rounding and
        // snapping do not add up over a drag.
        MoveSelectionBy(ToUnits(mapped - dragStart_, scale), guidesOn, gridOn);
        pendingClick_ = false;
    } else if (dragMode_ == kRotate) {
        // The difference is taken as press minus now, because pointer angles grow clockwise: a box
        // at 0, pressed at pointer angle 10 and dragged to 40, gets 0 + 10 - 40 = -30.
        first->SetAngle(pressAngle_ + pressPointerAngle_ - RoundedDegrees(pressCentre_, mapped));
        Modify();
        Refresh();
    } else {
        dragging_ = true;
        // The pointer in the box's unturned frame, turned about the centre
        // the box had at the press.
        ElementTransform turn = first->GetTransform();
        turn.SetCentre(pressCentre_);
        const wxPoint unturned = turn.Unmap(mapped);
        ResizeElement(first, ToUnits(unturned - dragStart_, scale), guidesOn, gridOn);
    }
}

DragSnapping EditorView::Snapping(Element* box, bool guidesOn, bool gridOn) const
{
    DragSnapping snapping;
    snapping.guides = guides_;
    snapping.guidesOn = guidesOn;
    auto* container = dynamic_cast<ElementContainer*>(box->GetContainer());
    if (gridOn && container)
        snapping.grid = [container](wxPoint& point) { container->SnapPoint(point); };
    return snapping;
}

void EditorView::MoveSelectionBy(const wxPoint& delta, bool guidesOn, bool gridOn)
{
    Element* first = editor_->GetSelection().front();
    const MoveRequest request{pressBounds_, pressCentres_, pressRect_.GetPosition(), GetSnapArea(first)};
    const wxRect moved = MoveBoxes(request, delta, Snapping(first, guidesOn, gridOn));
    // The group snaps as one rectangle and its boxes all get the same offset, so distances within
    // the group stay. If the bounds go from x 100 to 130, a box pressed at 140 lands at 170.
    const wxPoint offset = moved.GetPosition() - pressBounds_.GetPosition();
    for (const PressState& state : pressStates_)
        state.box->SetPosition(state.rect.GetPosition() + offset);
    Modify();
    Refresh();
}

void EditorView::ResizeElement(Element* box, const wxPoint& delta, bool guidesOn, bool gridOn)
{
    ResizeRequest request;
    request.press = pressRect_;
    request.angle = box->GetAngle();
    // The drag mode doubles as the grip: it tells ResizeBox which edges follow the pointer, and
    // corners keep the aspect ratio.
    request.edges = dragMode_;
    request.keepRatio = IsCornerGrip(dragMode_);
    request.minimum = Millimetres(20);
    request.snapArea = GetSnapArea(box);
    const std::optional<wxRect> frame = ResizeBox(request, delta, Snapping(box, guidesOn, gridOn));
    if (!frame)
        return;
    box->SetPosition(frame->GetPosition());
    box->SetSize(frame->GetSize());
    // Scaled from the press values, not the last motion: a crop width of 50 on a box widened from
    // 400 to 600 becomes 50 * 600 / 400 = 75.
    if (CropFollowsWidth())
        SetCropWidth(box, MulDivRound(pressCropWidth_, frame->width, pressRect_.width));
    Modify();
    Refresh();
}

// Also keeps the callers from dividing by a press width of 0, and is false during a nudge, where
// dragMode_ is kIdle.
bool EditorView::CropFollowsWidth() const
{
    // Only a picture widened or narrowed by one side keeps its scale.
    return pressCropWidth_ != 0 && (dragMode_ == kEdgeLeft || dragMode_ == kEdgeRight)
        && pressRect_.width != 0;
}

void EditorView::OnLeftUp(wxMouseEvent&)
{
    if (!editor_)
        return;
    ElementSelection& selection = editor_->GetSelection();
    const size_t count = selection.size();
    if (count == 1 && dragMode_ == kRotate) {
        CommitRotation();
    } else if (count == 1 && dragMode_ != kIdle) {
        CommitTransform();
    } else if (count >= 2 && pendingClick_) {
        // A click without drag on a member of the group selects it alone.
        pendingClick_ = false;
        selection.clear();
        dragMode_ = kIdle;
        // With the selection empty BeginDrag takes its plain path and selects the box under the
        // original press. The drag it starts is ended at once by EndDrag below.
        BeginDrag(dragStart_);
    } else if (count >= 2 && dragMode_ != kIdle) {
        CommitTransform();
    }
    EndDrag();
    Refresh();
}

void EditorView::CommitTransform()
{
    const ElementSelection& selection = editor_->GetSelection();
    if (selection.empty())
        return;
    Element* first = selection.front();
    // A click without motion leaves the rectangle as pressed and must not produce an empty undo
    // step.
    if (first->GetRect() == pressRect_)
        return;
    if (selection.size() == 1) {
        if (CropFollowsWidth())
            Submit(MakeTransformImageCommand(first, pressRect_.GetPosition(), pressRect_.GetSize(),
                                             first->GetPosition(), first->GetSize(), pressCropWidth_,
                                             MulDivRound(pressCropWidth_, first->GetSize().x,
                                                         pressRect_.width)));
        else
            Submit(MakeTransformCommand(first, pressRect_.GetPosition(), pressRect_.GetSize(),
                                        first->GetPosition(), first->GetSize()));
        return;
    }
    // The boxes of the group moved alike, so the old places follow from the first box's move: if
    // it went from (100, 100) to (130, 90), a box now at (200, 50) came from (170, 60). One
    // compound command makes this a single undo step.
    const wxPoint moved = first->GetPosition() - pressRect_.GetPosition();
    auto group = std::make_unique<CompoundCommand>("Boxen verschieben");
    for (Element* box : selection)
        group->Add(MakeTransformCommand(box, box->GetPosition() - moved, box->GetSize(),
                                        box->GetPosition(), box->GetSize()));
    Submit(std::move(group));
}

void EditorView::CommitRotation()
{
    Element* box = editor_->GetSelection().front();
    if (box->GetAngle() != pressAngle_)
        Submit(std::make_unique<RotateCommand>(editor_->GetDocument(), box, pressAngle_, box->GetAngle()));
}

void EditorView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The drag so far changed the boxes without an undo step: they go back
    // to where the press found them.
    if (dragMode_ != kIdle && editor_) {
        for (const PressState& state : pressStates_) {
            state.box->SetPosition(state.rect.GetPosition());
            state.box->SetSize(state.rect.GetSize());
            state.box->SetAngle(state.angle);
            SetCropWidth(state.box, state.cropWidth);
        }
        // The changed mark is only restored when press states exist, since pressModified_ was
        // recorded together with them.
        if (BookDocument* document = editor_->GetDocument())
            if (!pressStates_.empty())
                document->Modify(pressModified_);
    }
    EndDrag();
    Refresh();
}

// Restores nothing: committing or putting the boxes back has to come first, because the press
// states needed for that are cleared here. Clearing them also leaves no pointers to boxes between
// drags.
void EditorView::EndDrag()
{
    guides_->ClearGuides();
    dragMode_ = kIdle;
    dragging_ = false;
    pendingClick_ = false;
    pressStates_.clear();
}

void EditorView::OnLeftDClick(wxMouseEvent& event)
{
    if (!editor_ || !GetCurrentNode())
        return;
    // The second press of the double click may have started a drag whose
    // release the canvas no longer passes on: nothing moved, so it just ends.
    EndDrag();
    const ElementSelection& selection = editor_->GetSelection();
    BookNode* target = selection.size() == 1 ? selection.front() : nullptr;
    if (!target) {
        target = HitTest(stack_->MapPoint(event.GetPosition()));
        auto* page = dynamic_cast<ElementContainer*>(target);
        if (page && !page->IsEditable())
            return;
    }
    if (target && EditElement(target))
        hintsOn_ = false;
}

// Chooses the dialog by the node's type and returns whether one was opened for editing, also when
// the customer cancelled it. The page case comes last and covers a background picture or, failing
// that, the background colour.
bool EditorView::EditElement(BookNode* node)
{
    if (!editor_ || !node)
        return false;
    BookDocument* document = editor_->GetDocument();
    if (auto* text = dynamic_cast<TextElement*>(node)) {
        if (text->IsEmpty())
            ApplyStoredTextStyle(text);
        TextEntryDialog dialog(text, GetDialogStyle(), GetDialogParent(), "Text bearbeiten");
        if (dialog.ShowModal() == wxID_OK) {
            Submit(dialog.CreateCommand(document));
            StoreDefaultTextStyle(text);
        }
        return true;
    }
    auto* image = dynamic_cast<ImageElement*>(node);
    auto* clipArt = dynamic_cast<GraphicsElement*>(node);
    if ((image && (!image->IsComplete() || image->IsEmpty()))
        || (clipArt && (!clipArt->IsComplete() || clipArt->IsEmpty()))) {
        ShowMessageBox(wxString::FromUTF8("Um ein Bild einzufügen, wählen Sie auf der linken Seite ein "
                                          "Bild aus und ziehen es mit der Maus auf diese Bildbox."),
                       wxString(), wxOK | wxICON_INFORMATION, GetDialogParent());
        return false;
    }
    if (image) {
        CropDialog dialog(image, GetMaxScaling(), GetDialogStyle(), GetDialogParent(), "Bild bearbeiten");
        if (dialog.ShowModal() == wxID_OK) {
            Submit(dialog.CreateCommand(document));
            StoreDefaultImageStyle(image);
        }
        return true;
    }
    if (clipArt) {
        GraphicDialog dialog(clipArt, GetDialogStyle(), GetDialogParent(), "Clipart bearbeiten");
        if (dialog.ShowModal() == wxID_OK)
            Submit(dialog.CreateCommand(document));
        return true;
    }
    auto* page = dynamic_cast<ElementContainer*>(node);
    if (!page)
        return false;
    ImageElement* background = page->GetBackgroundElement();
    // The spine is taken straight to the colour, even if it has a background element. Other pages
    // open the crop dialog for the whole spread the page belongs to.
    if (!dynamic_cast<Spine*>(page) && background && background->IsComplete() && !background->IsEmpty()) {
        CropDialog dialog(page->GetSpread(), background, GetMaxScaling(), GetDialogStyle(),
                          GetDialogParent(), "Bild bearbeiten");
        if (dialog.ShowModal() == wxID_OK)
            Submit(dialog.CreateCommand(document));
        return true;
    }
    EditBackgroundColour(page);
    return true;
}

void EditorView::EditBackgroundColour(ElementContainer* container)
{
    if (!editor_ || !container)
        return;
    const wxColour colour = PickColour(GetDialogParent(), container->GetBackgroundColour());
    if (!colour.IsOk())
        return;
    ApplyBackgroundRange(container, colour);
}

wxWindow* EditorView::GetDialogParent()
{
    Application* application = GetApplication();
    MainWindowInterface* window = application ? application->GetMainWindow() : nullptr;
    return window ? window->GetFrame() : nullptr;
}

GuiStyle* EditorView::GetDialogStyle()
{
    Application* application = GetApplication();
    return application ? application->GetSkin() : nullptr;
}

void EditorView::RotateAtPoint(wxMouseEvent& event)
{
    if (!editor_)
        return;
    auto* box = dynamic_cast<Element*>(HitTest(stack_->MapPoint(event.GetPosition())));
    // A wheel rotation of 120 gives 10 degrees, -120 gives -10; the amount does not matter, only
    // the sign.
    if (box && !IsOnSpine(box))
        editor_->Rotate(box, event.GetWheelRotation() < 1 ? -10 : 10);
}

void EditorView::CancelDrag()
{
    guides_->ClearGuides();
    dragMode_ = kIdle;
    dragging_ = false;
}

// Sets the start angle that CommitRotation compares with, for a rotation that does not begin with
// a press on the rotate handle.
void EditorView::RememberAngle()
{
    if (editor_ && !editor_->GetSelection().empty())
        pressAngle_ = editor_->GetSelection().front()->GetAngle();
}

// Changes the angle at once and without an undo step. For the selected box, RememberAngle before
// and CommitRotation after turn the whole rotation into one step.
void EditorView::SetElementAngle(Element* box, int angle)
{
    if (!editor_ || !box)
        return;
    box->SetAngle(angle);
    Modify();
    Refresh();
}

// --- keys and new boxes

void EditorView::NudgeSelection(int dx, int dy)
{
    // Shares the press state with the mouse, so a nudge during a drag is refused; it would
    // overwrite the drag's starting point.
    if (!editor_ || editor_->GetSelection().empty() || dragMode_ != kIdle)
        return;
    // The difference of two mapped points keeps only the direction: on an upside-down page the
    // step (1, 0) becomes (-1, 0), so the box still moves right on the screen.
    const wxPoint direction = stack_->MapPoint(wxPoint(dx, dy)) - stack_->MapPoint(wxPoint(0, 0));
    const int step = Millimetres(1);
    // Called for its RememberPress, which fills the states MoveSelectionBy and CommitTransform
    // need; the guides themselves stay off in the next call.
    CollectMoveGuides();
    MoveSelectionBy(wxPoint(direction.x * step, direction.y * step), false, false);
    CommitTransform();
    guides_->ClearGuides();
    pressStates_.clear();
}

void EditorView::NewTextBoxAt(const wxPoint& point)
{
    NewBoxAt(point, false, nullptr);
}

void EditorView::NewImageBoxAt(const wxPoint& point)
{
    NewBoxAt(point, true, nullptr);
}

void EditorView::NewGraphicBoxAt(const wxPoint& point, Graphic* graphic)
{
    if (graphic)
        NewBoxAt(point, false, graphic);
}

void EditorView::OnNewSampleClipart(wxCommandEvent&)
{
    // The shared table keeps the graphic for the run: boxes only borrow it.
    NewGraphicBoxAt(contextPoint_, GetSharedGraphic("svg_ahoj"));
}

wxSize EditorView::NewBoxSize() const
{
    const int unit = Millimetres(20);
    return wxSize(4 * unit, 3 * unit);
}

wxRect EditorView::OnScreen(const wxRect& placed)
{
    if (!stack_->IsUpsideDown())
        return placed;
    // Turning swaps the corners, so the smaller coordinates are picked again: if x 10 to 59 maps
    // to 990 to 941, the result runs from 941 to 990 and keeps its width of 50.
    const wxPoint a = stack_->MapPoint(placed.GetTopLeft());
    const wxPoint b = stack_->MapPoint(placed.GetBottomRight());
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                  wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

// Works in canvas pixels as seen on the screen and returns a point for NewBoxAt, which does its
// own mapping. Without editor, container or scale it returns the plain inset of 32 pixels from the
// given corner, as no search is possible.
wxPoint EditorView::DefaultNewBoxPoint(const wxRect& placed)
{
    constexpr int kInset = 32;
    constexpr int kStep = 16;
    const wxPoint preferred = placed.GetPosition() + wxPoint(kInset, kInset);
    PrintableArea* node = GetCurrentNode();
    ElementContainer* container = node ? node->GetContainer() : nullptr;
    if (!editor_ || !container || !(container->GetScale() > 0))
        return preferred;
    // Upside down, the box's corner at the point is its top-left corner on
    // the screen too: the search runs in what the screen shows. The box may
    // go anywhere on the spread, both pages.
    wxRect area = OnScreen(node->GetDrawnRect());
    // A page scrolled partly out of view (a calendar month) gets the box in
    // the part the customer sees.
    if (auto* canvas = dynamic_cast<PageEditor*>(GetCanvas())) {
        const wxRect shown(canvas->ToViewPosition(wxPoint(0, 0)), canvas->GetClientSize());
        if (area.Intersects(shown))
            area.Intersect(shown);
    }
    std::vector<wxRect> others;
    for (const auto& element : container->GetElements())
        others.push_back(OnScreen(element->GetDrawnRect()));
    const double scale = container->GetScale();
    const wxSize size = NewBoxSize();
    const wxSize box(int(std::lround(size.x * scale)), int(std::lround(size.y * scale)));
    return FindNewBoxPlace(area, preferred, box, others, kInset, kStep);
}

// Places a box with its top-left corner, as seen on the screen, at the canvas point. A graphic
// takes precedence over the image flag, and with neither a text box is made.
void EditorView::NewBoxAt(const wxPoint& point, bool image, Graphic* graphic)
{
    PrintableArea* node = GetCurrentNode();
    ElementContainer* container = node ? node->GetContainer() : nullptr;
    if (!editor_ || !container || !(container->GetScale() > 0))
        return;
    const wxPoint mapped = stack_->MapPoint(point);
    wxPoint position = ToUnits(mapped - container->GetDrawnRect().GetPosition(), container->GetScale());
    const wxSize size = NewBoxSize();
    int angle = 0;
    if (stack_->IsUpsideDown()) {
        // On a turned page the point is the box's bottom-right corner in page coordinates, so its
        // size is taken off: (1000, 900) with a box of 800 by 600 gives (200, 300). The 180
        // degrees make the content upright for the viewer.
        position -= wxPoint(size.x, size.y);
        angle = 180;
    }
    if (graphic)
        editor_->NewGraphicBox(container, graphic, position, size, angle, node->GetContainerExtent());
    else if (image)
        editor_->NewImageBox(container, position, size, angle, node->GetContainerExtent());
    else
        editor_->NewTextBox(container, position, size, angle, node->GetContainerExtent());
    insertMode_ = 0;
    Refresh();
}

// --- snapping

std::vector<SnapBox> EditorView::SnapBoxes(Element* except)
{
    std::vector<SnapBox> boxes;
    PrintableArea* node = GetCurrentNode();
    ElementContainer* container = node ? node->GetContainer() : nullptr;
    if (!container)
        return boxes;
    for (const auto& owned : container->GetElements()) {
        Element* box = owned.get();
        if (box != except)
            boxes.push_back({box->GetRect(), HasVisibleFrame(box), box});
    }
    return boxes;
}

void EditorView::CollectMoveGuides()
{
    guides_->ClearGuides();
    PrepareSnapping();
    // Has to precede the guides, whose positions depend on pressBounds_, and the early return,
    // since the move needs the press state even without guides.
    RememberPress();
    Element* first = editor_->GetSelection().front();
    const SnapDistances snap{Millimetres(3), Millimetres(1)};
    PrintableArea* node = GetCurrentNode();
    if (!node)
        return;
    if (snapToBoxes_) {
        AddMoveBoxGuides(*guides_, SnapBoxes(first), pressBounds_, node->GetContainerOffset(), snap);
        AddLayoutGuides(guides_, snap.distance, pressBounds_);
    }
    if (snapToPage_)
        AddMoveMarginGuides(*guides_, GetSnapArea(first), node->GetMargins(), pressBounds_, snap.distance);
}

// Unlike a move this hands the grip in dragMode_ to the guide helpers, so the mode must already be
// set, and it adds no layout guides.
void EditorView::CollectResizeGuides(Element* box)
{
    guides_->ClearGuides();
    PrepareSnapping();
    RememberPress();
    const SnapDistances snap{Millimetres(3), Millimetres(1)};
    PrintableArea* node = GetCurrentNode();
    if (!node)
        return;
    if (snapToBoxes_)
        AddResizeBoxGuides(*guides_, SnapBoxes(box), dragMode_, node->GetContainerOffset(), snap);
    if (snapToPage_)
        AddResizeMarginGuides(*guides_, GetSnapArea(box), node->GetMargins(), dragMode_, snap.distance);
}

// Each guide has two positions: where the box's left or top edge must lie to be centred on the
// line, and where the line is drawn, each with its own offset. For a page 1000 wide and a box 200
// wide the centre line is drawn at 500 and catches a left edge at 400.
void EditorView::AddPageGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds,
                               const wxSize& pageSize, const wxPoint& snapOffset,
                               const wxPoint& lineOffset)
{
    const int w = pageSize.x, h = pageSize.y;
    guides->AddVerticalGuide(snapOffset.x + w / 2 - bounds.width / 2, distance, lineOffset.x + w / 2, nullptr);
    guides->AddHorizontalGuide(snapOffset.y + h / 2 - bounds.height / 2, distance, lineOffset.y + h / 2,
                               nullptr);
    // Only the longer side gets golden-section lines, a square page none. With a width of 1000
    // they are at 382 and 618, and a box 200 wide snaps with its left edge at 282 and 518.
    if (w > h) {
        const int g = GoldenSection(w);
        guides->AddVerticalGuide(snapOffset.x + g - bounds.width / 2, distance, lineOffset.x + g, nullptr);
        guides->AddVerticalGuide(snapOffset.x + w - g - bounds.width / 2, distance, lineOffset.x + w - g,
                                 nullptr);
    } else if (w < h) {
        const int g = GoldenSection(h);
        guides->AddHorizontalGuide(snapOffset.y + g - bounds.height / 2, distance, lineOffset.y + g, nullptr);
        guides->AddHorizontalGuide(snapOffset.y + h - g - bounds.height / 2, distance, lineOffset.y + h - g,
                                   nullptr);
    }
}
