// Where a dragged box goes: the rules of moving the selection and of
// resizing one box by its handles, as plain functions of document units.
// The editor view calls them on every motion step with what it noted at the
// press and the pointer's offset since, and applies the answer to the boxes.
//
// Snapping: the guides collected at the press catch the moving edges (the
// first guide in their order that catches wins, not the nearest); when none
// catches, the container's grid may. The functions keep the guides' active
// lines current: a catch makes a line active, guides switched off or an
// edge stopped by the minimum size drop it.
#pragma once

#include "model/Margins.h"

#include <wx/gdicmn.h>

#include <functional>
#include <optional>
#include <vector>

class Element;
class GuidelineDecorator;

// The edges a resize handle moves, as the bits of the view's drag mode: a
// side handle moves one edge, a corner handle the two it joins (top left is
// kEdgeTop | kEdgeLeft, 9).
enum BoxEdge : int {
    kEdgeTop = 1,
    kEdgeRight = 2,
    kEdgeBottom = 4,
    kEdgeLeft = 8,
};

inline bool MovesHorizontalEdge(int edges)
{
    return (edges & (kEdgeTop | kEdgeBottom)) != 0;
}

inline bool MovesVerticalEdge(int edges)
{
    return (edges & (kEdgeLeft | kEdgeRight)) != 0;
}

// A corner handle: it moves an edge of each axis.
inline bool IsCornerGrip(int edges)
{
    return MovesHorizontalEdge(edges) && MovesVerticalEdge(edges);
}

// What a motion step snaps to.
struct DragSnapping {
    // The guides collected at the press; null for none.
    GuidelineDecorator* guides = nullptr;
    // False (snapping off, or Ctrl held): no guide catches and none stays
    // active.
    bool guidesOn = false;
    // Moves a point onto the container's grid; empty while the grid is off.
    // Asked only when no guide caught.
    std::function<void(wxPoint&)> grid;
};

// A resize as the press found the box.
struct ResizeRequest {
    // The box's frame at the press (its unturned rectangle, container units).
    wxRect press;
    // The box's angle in degrees: the box turns about its centre.
    int angle = 0;
    // The BoxEdge bits of the handle grabbed.
    int edges = 0;
    // A corner keeps the width-to-height ratio of the press (a box of no
    // width or height has none to keep).
    bool keepRatio = false;
    // The smallest width and height an edge may leave.
    int minimum = 0;
    // Where the turned centre of the box must stay.
    wxRect snapArea;
};

// The box's frame after the pointer moved by `delta` (document units, in the
// box's unturned frame) from the press. The grabbed edges follow the
// pointer, a kept ratio puts the other edge of a corner where the ratio
// wants it, guides and then the grid catch the moving edges, and each edge
// stops `minimum` short of the edge opposite (left, right, top, bottom in
// that order; a stopped edge drops the active guide of its axis; a stopped
// corner keeps its ratio with both sides at least the minimum). The answer
// is placed so that a turned box keeps its turned frame about the press
// centre; nothing when its turned centre would leave the snap area, and the
// box then stays as the last step left it.
std::optional<wxRect> ResizeBox(const ResizeRequest& request, const wxPoint& delta,
                                const DragSnapping& snapping);

// A move of the selection as the press found it.
struct MoveRequest {
    // The union of the selected boxes' frames.
    wxRect bounds;
    // The bounding rectangle of their centres.
    wxRect centres;
    // The first selected box's position: the grid catches this point.
    wxPoint first;
    // Where every centre must stay.
    wxRect snapArea;
};

// The selection's bounds after the pointer moved by `delta` (document units)
// from the press: the move is first kept so that the centres stay in the
// snap area, then the bounds' left and top edges may catch a guide (the x
// guides first), and when none caught the first box may catch the grid.
// A move is never refused.
wxRect MoveBoxes(const MoveRequest& request, const wxPoint& delta, const DragSnapping& snapping);

// --- the guides a press collects

// A box the dragged one may snap to: its frame (container units), whether
// it shows a frame to align with (a text box without border and background
// does not: only its centre lines catch), and the box a caught guide draws
// its line to.
struct SnapBox {
    wxRect frame;
    bool framed = true;
    Element* reference = nullptr;
};

// How near a guide catches (3 mm) and how far two boxes that meet overlap
// (1 mm), in document units.
struct SnapDistances {
    int distance = 0;
    int overlap = 0;
};

// The guides that the other boxes offer a selection with these bounds, box
// by box: the framed ones their left, right, top and bottom edges (the
// selection's same edge on them, or its far edge `overlap` across them),
// then every box its centre lines. `lineOffset` is the box container's
// place in the node, where the lines are drawn.
void AddMoveBoxGuides(GuidelineDecorator& guides, const std::vector<SnapBox>& boxes,
                      const wxRect& bounds, const wxPoint& lineOffset, const SnapDistances& snap);
// The outer lines of the margins around the snap area, for the selection's
// edges: they catch from `distance` inside the area to the margin plus
// `distance` outside it, and are never drawn.
void AddMoveMarginGuides(GuidelineDecorator& guides, const wxRect& area, const Margins& margins,
                         const wxRect& bounds, int distance);
// The guides for the moving edges of a resize: the framed boxes' edges of
// the same side, or of the far side overlapped by `overlap`; no centres.
void AddResizeBoxGuides(GuidelineDecorator& guides, const std::vector<SnapBox>& boxes, int edges,
                        const wxPoint& lineOffset, const SnapDistances& snap);
// The outer margin lines for the moving edges of a resize.
void AddResizeMarginGuides(GuidelineDecorator& guides, const wxRect& area, const Margins& margins,
                           int edges, int distance);
