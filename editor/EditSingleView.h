// The editor of one page: every product edited page by page (the cover and
// content pages of calendars, canvases, flipcharts, postcards, greeting
// cards and vertical folding cards). Everything on the node is the page's.
#pragma once

#include "editor/EditorView.h"

class EditSingleView : public EditorView {
public:
    // Takes the stack over; see EditorView.
    explicit EditSingleView(EditorDecoratorStack* stack);
    // A view without editor, for the class record: it shows nothing and
    // every operation does nothing.
    EditSingleView() : EditSingleView(nullptr) {}

    // The page shown, wherever the point is.
    ElementContainer* FindPageAt(const wxPoint& point) override;
    wxPoint CollectPageElements(ElementContainer* page, ElementSelection& boxes) override;
    void SelectAll() override;
    // The page's centre lines and golden sections.
    void AddLayoutGuides(GuidelineDecorator* guides, int distance, const wxRect& bounds) override;
    void PrepareSnapping() override {}
    // The box's whole container.
    wxRect GetSnapArea(Element* box) override;
    wxSize GetNodeSize(Element* box) override;
    // New boxes 32 pixels right of and below the page's top-left corner.
    void NewTextBox() override;
    void NewImageBox() override;
    // The page shown.
    ElementContainer* ChooseActionPage(int code) override;

private:
    // The page shown, or null.
    ElementContainer* GetPage();

    wxDECLARE_DYNAMIC_CLASS(EditSingleView);
};
