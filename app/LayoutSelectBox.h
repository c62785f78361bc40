// The content layouts of a book's format as one flat list of previews, in
// the format's order. Only the product wizard's layout dialog makes one.
#pragma once

#include "app/ChooserPreviews.h"
#include "controls/CustomPanel.h"

class LayoutSelectBox : public CustomPanel {
public:
    LayoutSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~LayoutSelectBox() override;

    // Makes the previews of the book's layouts (null: none); not owned.
    void SetBook(Book* book);
    // Lists the previews serving every page kind of `mask`; 0 lists all.
    void ShowLayoutsFor(uint32_t mask);
    // The layout name of the current row, or empty.
    wxString GetSelectedName() const;
    bool SetBackgroundColour(const wxColour& colour) override;

    ImageListBox* GetList() const { return list_; }

private:
    LayoutPreviewList previews_;
    ImageListBox* list_ = nullptr;
    uint32_t pageKinds_ = 0;

    wxDECLARE_CLASS(LayoutSelectBox);
};
