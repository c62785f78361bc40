// The snap targets of a drag and the overlay that shows the target that
// caught the moving box. The editor view fills it when a drag starts, snaps
// coordinates through it while the mouse moves, reports the moving box after
// each step, and sets the page area to draw in while the drag lasts.
//
// Use: Add*Guide ..., then per mouse move SnapX / SnapY and SetMovingRect;
// ClearGuides when the drag ends. The first guide that catches wins, not the
// nearest one.
#pragma once

#include "editor/Guideline.h"
#include "model/SimpleDecorator.h"

#include <vector>

class GuidelineDecorator : public SimpleDecorator {
public:
    explicit GuidelineDecorator(BookRoot* root);

    void AddVerticalGuide(int position, int distance, int drawingPosition, Element* reference);
    void AddHorizontalGuide(int position, int distance, int drawingPosition, Element* reference);
    // Empties both lists and forgets the active guides.
    void ClearGuides();

    // Sets the coordinate to the first guide within its distance and makes
    // that guide active; false, leaving it unchanged and no guide active,
    // when none is.
    bool SnapX(int& x);
    bool SnapY(int& y);
    void ClearActiveX() { activeX_ = -1; }
    void ClearActiveY() { activeY_ = -1; }
    void ClearActive();

    // The moving box (container units): an active guide that none of its
    // edges touches any more is dropped.
    void SetMovingRect(const wxRect& rect);
    // Where the lines are drawn; null (no drag) draws none.
    void SetArea(PrintableArea* area) { area_ = area; }

    // The inner area, then the active guides as black lines between white
    // ones; with a reference box a line reaches ten millimetres past both
    // boxes, else across the whole area.
    bool Render(RenderContext& context, RenderPass pass) override;

    const Guideline* GetActiveVertical() const;
    const Guideline* GetActiveHorizontal() const;

private:
    static bool Snap(const std::vector<Guideline>& guides, int& value, int& active);
    // Ten millimetres in document units, the millimetre rounded first.
    int TenMillimetres() const;
    void DrawLine(RenderContext& context, const wxPoint& from, const wxPoint& to, bool vertical);

    // Indexes into the lists rather than pointers: adding a guide may move
    // the records.
    std::vector<Guideline> vertical_;
    std::vector<Guideline> horizontal_;
    int activeX_ = -1;
    int activeY_ = -1;
    wxRect moving_{0, 0, 0, 0};
    PrintableArea* area_ = nullptr;
};
