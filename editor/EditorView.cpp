#include "editor/EditorView.h"

#include "app/shell/Application.h"
#include "app/shell/MainWindowInterface.h"
#include "dialogs/ColourPick.h"
#include "dialogs/CropDialog.h"
#include "dialogs/GraphicDialog.h"
#include "dialogs/SelectPageRangeDialog.h"
#include "dialogs/TextEntryDialog.h"
#include "editor/EditorDecoratorStack.h"
#include "editor/GuidelineDecorator.h"
#include "editor/NavigationStrategy.h"
#include "editor/SelectionHandles.h"
#include "editor/document/BookBusy.h"
#include "editor/document/BookDocument.h"
#include "editor/document/BookEditor.h"
#include "editor/document/CompoundCommand.h"
#include "editor/document/DefaultBoxStyles.h"
#include "editor/document/PagesRemovedHint.h"
#include "editor/document/RotateCommand.h"
#include "editor/document/TransformCommand.h"
#include "editor/document/TransformImageCommand.h"
#include "foundation/MessageBox.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/ProgramEvents.h"
#include "model/BookRoot.h"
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

// The pass of the editor's pictures.
constexpr int kEditorPass = 1;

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
    return int(std::lround(RadiansToDegrees(std::atan2(double(to.y - from.y), double(to.x - from.x)))));
}

// Canvas pixels to document units at the container's scale.
wxPoint ToUnits(const wxPoint& pixels, double scale)
{
    return wxPoint(int(std::lround(pixels.x / scale)), int(std::lround(pixels.y / scale)));
}

// The golden section of a length: 38.2 %.
int GoldenSection(int length)
{
    return int(std::lround(length * 0.38196601125));
}

} // namespace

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
    // A worker is writing the book: its nodes may not be placed now.
    if (IsBookBusy()) {
        buffer_.DrawTo(*dc);
        return;
    }
    PrintableArea* node = GetCurrentNode();
    if (!node)
        return;
    guides_->SetArea(dragging_ ? node : nullptr);
    stack_->SetTarget(node);
    PrintableArea* outermost = stack_->GetOutermost() ? stack_->GetOutermost() : node;
    const wxBrush& brush = dc->GetBackground();
    const wxColour background = brush.IsOk() ? brush.GetColour() : *wxWHITE;
    outermost->SetBackgroundColour(background);
    outermost->Place(area);
    const wxRect drawn = outermost->GetDrawnRect();
    if (drawn.IsEmpty())
        return;
    AGGContext* context = buffer_.GetContext(drawn, background);
    // The buffer keeps the last picture, and the node does not paint every
    // pixel anew (its frame line blends into what is there, handles reach
    // past it): without a fresh background, what the last paint drew there,
    // such as the handles of a box before its resize, would stay.
    context->Clear(background);
    outermost->Render(*context, kEditorPass);
    buffer_.DrawTo(*dc);
}

wxString EditorView::GetHintAt(const wxPoint& point)
{
    PrintableArea* node = GetCurrentNode();
    if (!node || !editor_)
        return wxString();
    const wxPoint mapped = stack_->MapPoint(point);
    VisibleBookNode* target = nullptr;
    const ElementSelection& selection = editor_->GetSelection();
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

void EditorView::BeginDrag(const wxPoint& point)
{
    ElementSelection& selection = editor_->GetSelection();
    if (selection.size() == 1) {
        Element* box = selection.front();
        const wxRect placed = box->GetDrawnRect();
        const wxPoint unturned = box->GetTransform().Unmap(point);
        if (placed.Contains(unturned)) {
            dragMode_ = kMove;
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
            pressPointerAngle_ = RoundedDegrees(pressCentre_, point);
            RememberPress();
            return;
        }
        if (grip != kIdle) {
            dragMode_ = grip;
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

void EditorView::RememberPress()
{
    const ElementSelection& selection = editor_->GetSelection();
    pressStates_.clear();
    for (Element* box : selection)
        pressStates_.push_back({box, box->GetRect(), box->GetAngle(), CropWidthOf(box)});
    Element* first = selection.front();
    pressRect_ = first->GetRect();
    pressAngle_ = first->GetAngle();
    pressCropWidth_ = CropWidthOf(first);
    BookDocument* document = editor_->GetDocument();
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
        const wxPoint moved = ToUnits(mapped - dragStart_, scale);
        MoveSelectionBy(pressRect_.GetPosition() + moved - first->GetPosition(), guidesOn, gridOn);
        pendingClick_ = false;
    } else if (dragMode_ == kRotate) {
        first->SetAngle(pressAngle_ + pressPointerAngle_ - RoundedDegrees(pressCentre_, mapped));
        Modify();
        Refresh();
    } else {
        dragging_ = true;
        ElementTransform turn = first->GetTransform();
        turn.SetCentre(pressCentre_);
        const wxPoint unturned = turn.Unmap(mapped);
        ResizeElement(first, ToUnits(unturned - dragStart_, scale), turn, guidesOn, gridOn);
    }
}

void EditorView::MoveSelectionBy(wxPoint offset, bool guidesOn, bool gridOn)
{
    ElementSelection& selection = editor_->GetSelection();
    Element* first = selection.front();
    const wxRect area = GetSnapArea(first);
    const wxRect centres = editor_->GetCentreBounds();
    if (centres.x + offset.x < area.x)
        offset.x = area.x - centres.x;
    if (centres.y + offset.y < area.y)
        offset.y = area.y - centres.y;
    if (centres.x + centres.width + offset.x > area.x + area.width)
        offset.x = area.x + area.width - centres.x - centres.width;
    if (centres.y + centres.height + offset.y > area.y + area.height)
        offset.y = area.y + area.height - centres.y - centres.height;

    bool caught = false;
    if (guidesOn) {
        wxRect moved = editor_->GetSelectionBounds();
        moved.Offset(offset);
        int x = moved.x, y = moved.y;
        if (guides_->SnapX(x)) {
            offset.x += x - moved.x;
            moved.x = x;
            caught = true;
        }
        if (guides_->SnapY(y)) {
            offset.y += y - moved.y;
            moved.y = y;
            caught = true;
        }
        if (caught)
            guides_->SetMovingRect(moved);
    } else {
        guides_->ClearActive();
    }
    auto* container = dynamic_cast<ElementContainer*>(first->GetContainer());
    if (!caught && gridOn && container) {
        const wxPoint wanted = first->GetPosition() + offset;
        wxPoint snapped = wanted;
        container->SnapPoint(snapped);
        offset += snapped - wanted;
    }
    for (Element* box : selection)
        box->SetPosition(box->GetPosition() + offset);
    Modify();
    Refresh();
}

void EditorView::ResizeElement(Element* box, const wxPoint& delta, ElementTransform transform,
                               bool guidesOn, bool gridOn)
{
    const int x0 = pressRect_.x, y0 = pressRect_.y, w0 = pressRect_.width, h0 = pressRect_.height;
    const int right0 = x0 + w0, bottom0 = y0 + h0;
    const int minimum = Millimetres(20);
    const int mode = dragMode_;
    const bool movesX = (mode & (2 | 8)) != 0, movesY = (mode & (1 | 4)) != 0;
    const bool corner = movesX && movesY;
    // A box of no width or height has no ratio to keep.
    const bool keepRatio = corner && w0 > 0 && h0 > 0;
    const double ratio = keepRatio ? double(w0) / h0 : 0.0;
    const int anchorX = (mode & 8) ? right0 : x0, anchorY = (mode & 1) ? bottom0 : y0;
    const int sideX = (mode & 8) ? -1 : 1, sideY = (mode & 1) ? -1 : 1;
    int X = (mode & 8) ? x0 + delta.x : right0 + delta.x;
    int Y = (mode & 1) ? y0 + delta.y : bottom0 + delta.y;
    auto yFromX = [&] { Y = anchorY + sideY * int(std::lround(std::abs(X - anchorX) / ratio)); };
    auto xFromY = [&] { X = anchorX + sideX * int(std::lround(std::abs(Y - anchorY) * ratio)); };

    if (keepRatio) {
        if (std::abs(double(X - anchorX)) > ratio * std::abs(double(Y - anchorY)))
            xFromY();
        else
            yFromX();
    }

    bool caught = false;
    if (guidesOn) {
        if (movesX && guides_->SnapX(X)) {
            caught = true;
            if (keepRatio)
                yFromX();
        }
        if (movesY && guides_->SnapY(Y)) {
            caught = true;
            if (keepRatio)
                xFromY();
        }
    } else {
        guides_->ClearActive();
    }
    auto* container = dynamic_cast<ElementContainer*>(box->GetContainer());
    if (!caught && gridOn && container) {
        wxPoint snapped(X, Y);
        container->SnapPoint(snapped);
        if (movesX)
            X = snapped.x;
        if (movesY)
            Y = snapped.y;
    }

    // The minimum size, edge by edge: left, right, top, bottom.
    int left = x0, right = right0, top = y0, bottom = bottom0;
    bool clampedX = false, clampedY = false;
    if (mode & 8) {
        left = X;
        if (left > right0 - minimum) {
            left = right0 - minimum;
            clampedX = true;
        }
    }
    if (mode & 2) {
        right = X;
        if (right < x0 + minimum) {
            right = x0 + minimum;
            clampedX = true;
        }
    }
    if (mode & 1) {
        top = Y;
        if (top > bottom0 - minimum) {
            top = bottom0 - minimum;
            clampedY = true;
        }
    }
    if (mode & 4) {
        bottom = Y;
        if (bottom < y0 + minimum) {
            bottom = y0 + minimum;
            clampedY = true;
        }
    }
    if (clampedX)
        guides_->ClearActiveX();
    if (clampedY)
        guides_->ClearActiveY();
    if (keepRatio && (clampedX || clampedY)) {
        // A clamped corner keeps the ratio: the other side follows, and
        // both stay at least the minimum.
        int width = right - left, height = bottom - top;
        if (clampedX)
            height = int(std::lround(width / ratio));
        else
            width = int(std::lround(height * ratio));
        if (width < minimum) {
            width = minimum;
            height = int(std::lround(minimum / ratio));
        }
        if (height < minimum) {
            height = minimum;
            width = int(std::lround(minimum * ratio));
        }
        (mode & 8) ? left = right0 - width : right = x0 + width;
        (mode & 1) ? top = bottom0 - height : bottom = y0 + height;
    }
    const wxRect resized(left, top, right - left, bottom - top);

    // The box turns about its old centre: its new centre moves with it.
    transform.SetScale(1.0, 1.0);
    transform.SetOffset(wxPoint(0, 0));
    transform.SetCentre(GetRectCentre(pressRect_));
    const wxPoint centre = GetRectCentre(resized);
    const wxPoint turned = transform.Map(centre);
    if (!GetSnapArea(box).Contains(turned))
        return;
    box->SetPosition(resized.GetPosition() + (turned - centre));
    box->SetSize(resized.GetSize());
    if (caught)
        guides_->SetMovingRect(resized);
    if (pressCropWidth_ != 0 && (mode == 2 || mode == 8) && w0 != 0)
        SetCropWidth(box, MulDivRound(pressCropWidth_, resized.width, w0));
    Modify();
    Refresh();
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
    if (first->GetRect() == pressRect_)
        return;
    if (selection.size() == 1) {
        const bool cropFollows = pressCropWidth_ != 0 && (dragMode_ == 2 || dragMode_ == 8)
            && pressRect_.width != 0;
        if (cropFollows)
            Submit(MakeTransformImageCommand(first, pressRect_.GetPosition(), pressRect_.GetSize(),
                                             first->GetPosition(), first->GetSize(), pressCropWidth_,
                                             MulDivRound(pressCropWidth_, first->GetSize().x,
                                                         pressRect_.width)));
        else
            Submit(MakeTransformCommand(first, pressRect_.GetPosition(), pressRect_.GetSize(),
                                        first->GetPosition(), first->GetSize()));
        return;
    }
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
        if (BookDocument* document = editor_->GetDocument())
            if (!pressStates_.empty())
                document->Modify(pressModified_);
    }
    EndDrag();
    Refresh();
}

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
    if (box && !IsOnSpine(box))
        editor_->Rotate(box, event.GetWheelRotation() < 1 ? -10 : 10);
}

void EditorView::CancelDrag()
{
    guides_->ClearGuides();
    dragMode_ = kIdle;
    dragging_ = false;
}

void EditorView::RememberAngle()
{
    if (editor_ && !editor_->GetSelection().empty())
        pressAngle_ = editor_->GetSelection().front()->GetAngle();
}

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
    if (!editor_ || editor_->GetSelection().empty() || dragMode_ != kIdle)
        return;
    const wxPoint direction = stack_->MapPoint(wxPoint(dx, dy)) - stack_->MapPoint(wxPoint(0, 0));
    const int step = Millimetres(1);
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

void EditorView::NewBoxAt(const wxPoint& point, bool image, Graphic* graphic)
{
    PrintableArea* node = GetCurrentNode();
    ElementContainer* container = node ? node->GetContainer() : nullptr;
    if (!editor_ || !container || !(container->GetScale() > 0))
        return;
    const int unit = Millimetres(20);
    const wxPoint mapped = stack_->MapPoint(point);
    wxPoint position = ToUnits(mapped - container->GetDrawnRect().GetPosition(), container->GetScale());
    const wxSize size(4 * unit, 3 * unit);
    int angle = 0;
    if (stack_->IsUpsideDown()) {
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

void EditorView::CollectMoveGuides()
{
    guides_->ClearGuides();
    PrepareSnapping();
    RememberPress();
    Element* first = editor_->GetSelection().front();
    const wxRect bounds = editor_->GetSelectionBounds();
    const int distance = Millimetres(3), overlap = Millimetres(1);
    PrintableArea* node = GetCurrentNode();
    if (!node)
        return;
    if (snapToBoxes_) {
        if (ElementContainer* container = node->GetContainer()) {
            const wxPoint o = node->GetContainerOffset();
            for (const auto& owned : container->GetElements()) {
                Element* b = owned.get();
                if (b == first)
                    continue;
                const wxRect r = b->GetRect();
                if (HasVisibleFrame(b)) {
                    guides_->AddVerticalGuide(r.x + overlap - bounds.width, distance, o.x + r.x, b);
                    guides_->AddVerticalGuide(r.x, distance, o.x + r.x, b);
                    guides_->AddVerticalGuide(r.x + r.width - bounds.width, distance, o.x + r.x + r.width, b);
                    guides_->AddVerticalGuide(r.x + r.width - overlap, distance, o.x + r.x + r.width, b);
                    guides_->AddHorizontalGuide(r.y + overlap - bounds.height, distance, o.y + r.y, b);
                    guides_->AddHorizontalGuide(r.y, distance, o.y + r.y, b);
                    guides_->AddHorizontalGuide(r.y + r.height - bounds.height, distance, o.y + r.y + r.height, b);
                    guides_->AddHorizontalGuide(r.y + r.height - overlap, distance, o.y + r.y + r.height, b);
                }
                guides_->AddVerticalGuide(r.x + r.width / 2 - bounds.width / 2, distance,
                                          o.x + r.x + r.width / 2, b);
                guides_->AddHorizontalGuide(r.y + r.height / 2 - bounds.height / 2, distance,
                                            o.y + r.y + r.height / 2, b);
            }
        }
        AddLayoutGuides(guides_, distance, bounds);
    }
    if (snapToPage_) {
        const wxRect area = GetSnapArea(first);
        const Margins m = node->GetMargins();
        guides_->AddVerticalGuide(area.x - m.left, distance + m.left, -1, nullptr);
        guides_->AddVerticalGuide(area.x + area.width + m.right - bounds.width, distance + m.right, -1, nullptr);
        guides_->AddHorizontalGuide(area.y - m.top, distance + m.top, -1, nullptr);
        guides_->AddHorizontalGuide(area.y + area.height + m.bottom - bounds.height, distance + m.bottom,
                                    -1, nullptr);
    }
}

void EditorView::CollectResizeGuides(Element* box)
{
    guides_->ClearGuides();
    PrepareSnapping();
    RememberPress();
    const int distance = Millimetres(3), overlap = Millimetres(1);
    const int mode = dragMode_;
    PrintableArea* node = GetCurrentNode();
    if (!node)
        return;
    ElementContainer* container = node->GetContainer();
    if (snapToBoxes_ && container) {
        const wxPoint o = node->GetContainerOffset();
        for (const auto& owned : container->GetElements()) {
            Element* b = owned.get();
            if (b == box || !HasVisibleFrame(b))
                continue;
            const wxRect r = b->GetRect();
            if (mode & 8) {
                guides_->AddVerticalGuide(r.x, distance, o.x + r.x, b);
                guides_->AddVerticalGuide(r.x + r.width - overlap, distance, o.x + r.x + r.width, b);
            }
            if (mode & 2) {
                guides_->AddVerticalGuide(r.x + overlap, distance, o.x + r.x, b);
                guides_->AddVerticalGuide(r.x + r.width, distance, o.x + r.x + r.width, b);
            }
            if (mode & 1) {
                guides_->AddHorizontalGuide(r.y, distance, o.y + r.y, b);
                guides_->AddHorizontalGuide(r.y + r.height - overlap, distance, o.y + r.y + r.height, b);
            }
            if (mode & 4) {
                guides_->AddHorizontalGuide(r.y + overlap, distance, o.y + r.y, b);
                guides_->AddHorizontalGuide(r.y + r.height, distance, o.y + r.y + r.height, b);
            }
        }
    }
    if (snapToPage_) {
        const wxRect area = GetSnapArea(box);
        const Margins m = node->GetMargins();
        if (mode & 8)
            guides_->AddVerticalGuide(area.x - m.left, distance + m.left, -1, nullptr);
        if (mode & 2)
            guides_->AddVerticalGuide(area.x + area.width + m.right, distance + m.right, -1, nullptr);
        if (mode & 1)
            guides_->AddHorizontalGuide(area.y - m.top, distance + m.top, -1, nullptr);
        if (mode & 4)
            guides_->AddHorizontalGuide(area.y + area.height + m.bottom, distance + m.bottom, -1, nullptr);
    }
}

void EditorView::AddPageGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds,
                               const wxSize& pageSize, const wxPoint& snapOffset,
                               const wxPoint& lineOffset)
{
    const int w = pageSize.x, h = pageSize.y;
    guides->AddVerticalGuide(snapOffset.x + w / 2 - bounds.width / 2, distance, lineOffset.x + w / 2, nullptr);
    guides->AddHorizontalGuide(snapOffset.y + h / 2 - bounds.height / 2, distance, lineOffset.y + h / 2,
                               nullptr);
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
