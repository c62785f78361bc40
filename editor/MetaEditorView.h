// A composite that puts its children's views one after the other, the cover
// first, so that stepping forward runs from the cover into the inner pages.
// Everything but the counts goes to the active child: the one that took the
// last SetView or SetPage, at first the cover. Page numbers count only the
// inner pages; every cover page has number 0.
#pragma once

#include "editor/MetaView.h"

class MetaEditorView : public MetaView {
public:
    MetaEditorView(BookView* first, BookView* second, bool ownsChildren);

    // The active child's answer; the composite's own handlers never run.
    bool ProcessEvent(wxEvent& event) override;

    void SetCanvas(wxWindow* canvas) override;
    unsigned PageNumberToIndex(unsigned number) override;
    unsigned PageIndexToNumber(unsigned index) override;
    wxSize GetVirtualSize(const wxSize& clientSize) override;
    bool AcceptsDrops() override;
    wxString GetHintAt(const wxPoint& point) override;
    void DrawPage(wxDC* dc, const wxRect& area) override;
    wxDragResult OnDragOver(BookDataObject* data, const wxPoint& point,
                            wxDragResult suggested) override;
    wxDragResult OnDrop(BookDataObject* data, const wxPoint& point,
                        wxDragResult suggested) override;

    unsigned GetViewCount() override;
    unsigned GetCurrentView() override;
    void SetView(unsigned index) override;
    unsigned GetPageCount() override;
    unsigned GetCurrentPage() override;
    void SetPage(unsigned index) override;
    int GetCurrentPageKinds() override;

    // Null once that child was deleted.
    BookView* GetActiveChild() const;

private:
    bool firstActive_ = true;

    wxDECLARE_CLASS(MetaEditorView);
};
