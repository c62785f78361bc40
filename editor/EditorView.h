// The interactive page editor: shows the node its navigation selects (a
// spread or a page) through an editor decorator stack, with the selection
// handles, the caption band and, while a drag lasts, the guide line that
// caught; and turns presses, drags and releases into moves, resizes and
// rotations of the selected boxes. A drag changes the boxes live and
// records exactly one undo step on release; a lost capture puts every box
// back where the press found it.
//
// Positions in events are canvas pixels (the canvas adds its scroll offset);
// they are mapped through the stack first, so an upside-down view handles
// them like an upright one. Box geometry is in document units.
//
// The subclasses say what the node is made of: which page holds a point or
// a box, the page's own snap guides, where a box may go and where new boxes
// land. GUI thread only.
#pragma once

#include "editor/BookView.h"
#include "editor/DragGeometry.h"
#include "document/SelectionCommand.h"
#include "render/OffscreenBuffer.h"

#include <functional>
#include <memory>
#include <vector>

class BookEditor;
class BookNode;
class Command;
struct CommandTarget;
struct DropDecision;
class DropRules;
struct EditorCommand;
class EditorDecoratorStack;
class Graphic;
class Element;
class ElementContainer;
class GuiStyle;
class GuidelineDecorator;
class NavigationStrategy;
class PrintableArea;
class VisibleBookNode;
class wxCommandEvent;
class wxMenu;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxWindow;

class EditorView : public BookView {
public:
    // What a press grabbed: the BoxEdge bits of a resize handle
    // (HitTestHandles), a move or a rotation.
    enum DragMode { kIdle = 0, kMove = 16, kRotate = 32 };

    // Takes the stack over (with its editor) and adds the guide lines
    // below its overlays.
    explicit EditorView(EditorDecoratorStack* stack);
    // The strategy, then the stack (editor and decorators), then the menus.
    ~EditorView() override;

    // Takes the strategy over, replacing the one held.
    void SetNavigation(NavigationStrategy* navigation);
    NavigationStrategy* GetNavigation() const { return navigation_.get(); }
    EditorDecoratorStack* GetDecoratorStack() const { return stack_.get(); }
    GuidelineDecorator* GetGuides() const { return guides_; }
    BookEditor* GetEditor() const { return editor_; }
    // The strategy's node, or null.
    PrintableArea* GetCurrentNode();
    // The node's hit result at a mapped point; null without node.
    VisibleBookNode* HitTest(const wxPoint& point);

    // 1: the next press makes a text box, 2: an image box. Any mode but 0
    // empties the selection.
    void SetInsertMode(int mode);
    int GetInsertMode() const { return insertMode_; }
    void SetDetailPanel(wxWindow* panel) { detailPanel_ = panel; }
    int GetDragMode() const { return dragMode_; }
    bool IsDragging() const { return dragging_; }
    bool GetHintsOn() const { return hintsOn_; }
    void SetHintsOn(bool on) { hintsOn_ = on; }
    bool GetSnapToBoxes() const { return snapToBoxes_; }
    void SetSnapToBoxes(bool on) { snapToBoxes_ = on; }
    void SetSnapToGrid(bool on) { snapToGrid_ = on; }
    // The context menus of the page, the spine, an image box, a text box and
    // a group, in that order; built once, their items bound to this view.
    wxMenu* GetMenu(size_t which) const { return which < menus_.size() ? menus_[which].get() : nullptr; }
    static constexpr size_t kMenuCount = 5;

    // Shows a prepared context menu over a window (the main window, or the
    // canvas without one). PopupMenu runs a loop of its own on GTK, so tests
    // put a recorder here that fires the item they choose. Answers the
    // presenter it replaced.
    using MenuPresenter = std::function<void(wxWindow* window, wxMenu* menu)>;
    static MenuPresenter SetMenuPresenter(MenuPresenter presenter);

    // --- context menus and actions
    // A right press picks what lies under the pointer (outside a drag it
    // also selects it) and shows its menu.
    void OnRightDown(wxMouseEvent& event);
    // The menu for a node, its items enabled for the current state; null
    // for clip art and for pages that cannot be edited.
    wxMenu* ChooseContextMenu(VisibleBookNode* node);
    // One handler for every item of the menus; acts on the node and the
    // canvas point of the right press that opened the menu.
    void OnContextMenu(wxCommandEvent& event);
    // EVT_EDITOR_ACTION: the int is an EditorAction code. Nothing happens
    // during a drag.
    void OnEditorAction(wxCommandEvent& event);
    // The command of an action code, on the node its subject names (the
    // one selected box, or the page ChooseActionPage picks), when it is
    // enabled; an unknown code does nothing.
    void RunAction(int code);
    // Runs the command on the target when its rule enables it.
    void RunCommand(const EditorCommand& command, const CommandTarget& target);
    // The actions "paste" (the copied boxes at their copied positions),
    // "remove the background picture" and "choose the background colour".
    void PasteBoxes();
    void RemoveBackgroundPicture();
    void ChooseBackgroundColour();
    // The background colour of the context page or spine, for the pages
    // the range dialog names.
    void OnTransferColour();
    // The frame of the context box, for the boxes the range dialog names.
    void OnTransferFrame();
    // Grid off, or on at 10 mm with a snap distance of 5 mm. The grid is not
    // stored in the book file, so the document stays unmodified.
    void ToggleGrid();

    // --- BookView
    bool AcceptsDrops() override { return true; }
    // A box or a page under the point takes any drag (wxDragCopy); nothing
    // there takes none.
    wxDragResult OnDragOver(BookDataObject* data, const wxPoint& point,
                            wxDragResult suggested) override;
    // Applies a dropped picture (kind 2), content layout (3), background of
    // the format (4) or template background (6); other kinds are refused.
    wxDragResult OnDrop(BookDataObject* data, const wxPoint& point, wxDragResult suggested) override;
    wxString GetHintAt(const wxPoint& point) override;
    // Places the node with the stack in the area and renders it in the
    // editor's pass through the offscreen buffer, on a fresh background each time. While
    // the book is busy only the last picture is drawn again.
    void DrawPage(wxDC* dc, const wxRect& area) override;
    // The client size, grown to hold the whole node as DrawPage places it
    // there: a calendar's editor draws its month taller than the view, and
    // the canvas lets the user scroll to the rest.
    wxSize GetVirtualSize(const wxSize& clientSize) override;
    // Removed pages may have held selected boxes: the selection goes.
    void OnUpdate(wxView* sender, wxObject* hint) override;

    // --- what the node is made of (the subclasses)
    // The page of the node under a mapped point, or null.
    virtual ElementContainer* FindPageAt(const wxPoint& point) = 0;
    // Appends the boxes lying on the page; answers the page's offset in the
    // node's box container (document units).
    virtual wxPoint CollectPageElements(ElementContainer* page, ElementSelection& boxes) = 0;
    virtual void SelectAll() = 0;
    // The page's own guides for moving a selection with these bounds.
    virtual void AddLayoutGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds) = 0;
    // Called before the guides of a drag are collected.
    virtual void PrepareSnapping() = 0;
    // Where the centre of a moved or resized box must stay, in its
    // container's coordinates.
    virtual wxRect GetSnapArea(Element* box) = 0;
    virtual wxSize GetNodeSize(Element* box) = 0;
    virtual void NewTextBox() = 0;
    virtual void NewImageBox() = 0;
    // The page the action codes for a page's background act on (removing
    // its picture, choosing its colour); null when there is none or the
    // user cancelled the choice.
    virtual ElementContainer* ChooseActionPage(int code) = 0;

    // The undo steps of a finished move or resize, built done.
    virtual std::unique_ptr<Command> MakeTransformCommand(Element* box, const wxPoint& oldPosition,
                                                          const wxSize& oldSize,
                                                          const wxPoint& newPosition,
                                                          const wxSize& newSize);
    virtual std::unique_ptr<Command> MakeTransformImageCommand(
        Element* box, const wxPoint& oldPosition, const wxSize& oldSize,
        const wxPoint& newPosition, const wxSize& newSize, int oldCropWidth, int newCropWidth);

    // --- the mouse
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    // Opens the dialog of the selected box, or of what lies under the
    // pointer; hints go off once one was shown.
    void OnLeftDClick(wxMouseEvent& event);
    // The node's dialog; true when one was shown. An image or clip-art box
    // without picture gets the hint how to fill it instead. After OK the
    // dialog's one command goes to the command processor.
    bool EditElement(BookNode* node);
    // Asks for a colour (starting from the container's) and then for the
    // pages it applies to; nothing changes when either is cancelled.
    // `container` is a page or the spine.
    void EditBackgroundColour(ElementContainer* container);
    // Asks for the pages the colour goes to and gives it to them; the range
    // "all pages without picture" is two undo steps.
    void ApplyBackgroundRange(ElementContainer* container, const wxColour& colour);

    // Moves the selection by (dx, dy) millimetres as the arrow points on
    // the screen: one undo step, kept in the snap area.
    void NudgeSelection(int dx, int dy);
    // A new 80 x 60 mm box with its top-left corner at the canvas point
    // (turned with an upside-down view); ends the insert mode.
    void NewTextBoxAt(const wxPoint& point);
    void NewImageBoxAt(const wxPoint& point);
    void NewGraphicBoxAt(const wxPoint& point, Graphic* graphic);
    // A clip-art box of the client's sample graphic "svg_ahoj" at the canvas
    // point of the last right press. No menu item, action code or key
    // reaches it; a client without that graphic gets nothing.
    void OnNewSampleClipart(wxCommandEvent& event);

    // Turns the box under the pointer by 10 degrees, back for a wheel
    // rotation below 1. Bound to no event.
    void RotateAtPoint(wxMouseEvent& event);
    // Idle again without putting anything back.
    void CancelDrag();
    // The first selected box's angle as the press angle.
    void RememberAngle();
    // Turns the box outside the undo history and marks the document changed.
    void SetElementAngle(Element* box, int angle);

    // Empties the selection and asks for a repaint.
    void ClearSelection();

    // --- drops, at mapped points: wxDragCopy when applied (one undo step),
    // wxDragNone when refused (with a message where the user can act on it).
    wxDragResult DropImage(BookDataObject* data, const wxPoint& point);
    wxDragResult DropLayout(BookDataObject* data, const wxPoint& point);
    wxDragResult DropBackground(BookDataObject* data, const wxPoint& point);
    // Downloads the template's package first when the user agrees.
    wxDragResult DropTemplateBackground(BookDataObject* data, const wxPoint& point);
    // A text onto a text box; no chooser drags texts.
    wxDragResult DropText(BookDataObject* data, const wxPoint& point);

protected:
    // Navigation goes to the strategy; changing the view or page empties the
    // selection.
    Navigation* GetNavigationTarget() override;
    void AfterNavigation() override;

    // The guides a page of `pageSize` offers a selection with these bounds:
    // its centre lines and, on an oblong page, the golden sections of the
    // longer side. Snap positions are shifted by snapOffset (the page in the
    // box container), lines by lineOffset (the page in the node).
    static void AddPageGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds,
                              const wxSize& pageSize, const wxPoint& snapOffset,
                              const wxPoint& lineOffset);
    // Asks the canvas for a repaint.
    void Refresh() { OnUpdate(nullptr, nullptr); }
    // The canvas point where a new box goes when the customer points
    // nowhere: 32 pixels into `placed` (the placed rectangle of the box
    // container) when the box lies free and in view there; else the first
    // free spot of the part of the shown page or spread in view, or the one
    // on the fewest boxes (FindNewBoxPlace).
    wxPoint DefaultNewBoxPoint(const wxRect& placed);
    // n millimetres in document units of the book's layout.
    int Millimetres(double mm) const;
    // The book layout's "maxScaling", handed to the picture dialogs.
    int GetMaxScaling() const;
    // What the editor's dialogs get: the main window as parent (null when
    // there is none) and the application's skin.
    static wxWindow* GetDialogParent();
    static GuiStyle* GetDialogStyle();

private:
    // A selected box as the press found it, to put back on a lost capture.
    struct PressState {
        Element* box;
        wxRect rect;
        int angle;
        int cropWidth;
    };

    // Starts what a press at the mapped point grabs: a move, a resize, a
    // rotation, or a new selection.
    void BeginDrag(const wxPoint& point);
    void ToggleSelection(const wxPoint& point);
    void RememberPress();
    // A text box, or an image box, or a clip-art box of the graphic.
    void NewBoxAt(const wxPoint& point, bool image, Graphic* graphic);
    // A new box's size, document units.
    wxSize NewBoxSize() const;
    // A placed rectangle as the screen shows it: turned with the view.
    wxRect OnScreen(const wxRect& placed);
    // Live changes while the pointer moves, from the press by `delta`
    // (document units; for a resize in the box's unturned frame).
    void MoveSelectionBy(const wxPoint& delta, bool guidesOn, bool gridOn);
    void ResizeElement(Element* box, const wxPoint& delta, bool guidesOn, bool gridOn);
    // What a motion step snaps to: the guides of the press and, when asked
    // for, the grid of the box's container.
    DragSnapping Snapping(Element* box, bool guidesOn, bool gridOn) const;
    // A resize by the left or right edge alone scales the picture's crop
    // width with the box.
    bool CropFollowsWidth() const;
    void BuildContextMenus();
    // Asks one of the drop rules about the payload's text at a mapped point,
    // with what lies there, and carries the decision out: tells a refusal,
    // asks the decision's question, fetches a template's package, and makes
    // the change. wxDragCopy when it was made.
    using DropRule = DropDecision (DropRules::*)(const wxString& text) const;
    wxDragResult Drop(DropRule rule, const wxString& text, const wxPoint& point);
    // The page's boxes and where a page layout starts: the page's offset in
    // the node's box container plus its left and top margins.
    wxPoint PageLayoutOrigin(ElementContainer* page, ElementSelection& boxes);
    // The undo steps on release; nothing when nothing changed.
    void CommitTransform();
    void CommitRotation();
    void Submit(std::unique_ptr<Command> command);
    // Idle again, the guides gone.
    void EndDrag();
    void Modify();

    // The snap guides of a move of the selection and of a resize of `box`
    // by the edges of the drag mode.
    void CollectMoveGuides();
    void CollectResizeGuides(Element* box);
    // The boxes of the node's box container but `except`, as snap targets.
    std::vector<SnapBox> SnapBoxes(Element* except);

    OffscreenBuffer buffer_;
    std::unique_ptr<EditorDecoratorStack> stack_;
    GuidelineDecorator* guides_ = nullptr;
    std::unique_ptr<NavigationStrategy> navigation_;
    wxWindow* detailPanel_ = nullptr;
    int insertMode_ = 0;
    int dragMode_ = kIdle;
    bool pendingClick_ = false;
    bool hintsOn_ = true;
    bool dragging_ = false;
    bool snapToGrid_ = false;
    bool snapToPage_ = true;
    bool snapToBoxes_ = true;
    BookEditor* editor_ = nullptr;
    wxPoint dragStart_;
    wxPoint pressCentre_;
    wxRect pressRect_;
    // The selection's union and the bounds of its centres at the press.
    wxRect pressBounds_;
    wxRect pressCentres_;
    int pressCropWidth_ = 0;
    int pressAngle_ = 0;
    int pressPointerAngle_ = 0;
    std::vector<PressState> pressStates_;
    bool pressModified_ = false;
    std::vector<std::unique_ptr<wxMenu>> menus_;
    // What the last right press opened a menu for, and where (canvas point).
    VisibleBookNode* contextNode_ = nullptr;
    wxPoint contextPoint_;

    wxDECLARE_ABSTRACT_CLASS(EditorView);
};
