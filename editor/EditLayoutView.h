// The editor of a spread: two pages side by side or one above the other, or
// the cover spread with its spine. The spread's boxes lie in one container;
// a box belongs to the page its centre lies on, and may cross the fold only
// onto an editable page. Photo books, horizontal folding cards and
// calendars with pages one above the other are edited this way.
#pragma once

#include "editor/EditorView.h"

#include <wx/string.h>

class FacingPages;

class EditLayoutView : public EditorView {
public:
    // Takes the stack over; see EditorView.
    explicit EditLayoutView(EditorDecoratorStack* stack);

    ElementContainer* FindPageAt(const wxPoint& point) override;
    // A box whose centre lies exactly on the fold belongs to the right
    // (lower) page; the answer is the page's origin in the box container.
    wxPoint CollectPageElements(ElementContainer* page, ElementSelection& boxes) override;
    void SelectAll() override;
    // Each page's centre lines and golden sections, and with two pages the
    // fold for the selection's far and near edge.
    void AddLayoutGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds) override;
    // Notes on which side of the fold the dragged box lies.
    void PrepareSnapping() override;
    // The whole spread when the page across the fold is editable too, else
    // the box's own container.
    wxRect GetSnapArea(Element* box) override;
    wxSize GetNodeSize(Element* box) override;
    // New boxes 32 pixels right of and below the box container's corner.
    void NewTextBox() override;
    void NewImageBox() override;
    // The page ChoosePage picks; a picture that spans the spread goes from
    // both pages at once, so its removal asks nothing.
    ElementContainer* ChooseActionPage(int code) override;

    // The page a background command acts on: the only page, the only
    // editable one, or the one the user picks (the cover spread's spine
    // among them when allowSpine). Null when the user cancels.
    ElementContainer* ChoosePage(const wxString& title, bool allowSpine);

    // 0: no side; 1: the dragged box lies on the left (upper) page of a
    // spread that has a right page too; 2: on the right (lower) page of one
    // that has a left page.
    int GetDragSide() const { return dragSide_; }

protected:
    // Asks which page: 0 left, 1 right, 2 the spine (offered only with
    // withSpine); -1 when cancelled.
    virtual int AskForPage(bool withSpine, const wxString& title);

private:
    // The spread shown, or null.
    FacingPages* GetSpread();

    int dragSide_ = 0;

    wxDECLARE_CLASS(EditLayoutView);
};
