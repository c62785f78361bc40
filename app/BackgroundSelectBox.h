// The backgrounds of a book's format (colours and pictures) as one flat
// list of previews, in the format's order: a chooser page of the side
// column. Dragging a preview carries the background's name.
#pragma once

#include "app/ChooserPreviews.h"
#include "controls/CustomPanel.h"

class BackgroundSelectBox : public CustomPanel {
public:
    BackgroundSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                        const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize,
                        const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~BackgroundSelectBox() override;

    // Makes the previews of the book's backgrounds (null: none); not owned.
    void SetBook(Book* book);
    // Lists the previews serving every page kind of `mask`; 0 lists all.
    void ShowBackgroundsFor(uint32_t mask);
    uint32_t GetPageKinds() const { return pageKinds_; }
    bool SetBackgroundColour(const wxColour& colour) override;

    ImageListBox* GetList() const { return list_; }

private:
    BackgroundPreviewList previews_;
    ImageListBox* list_ = nullptr;
    uint32_t pageKinds_ = 0;

    wxDECLARE_CLASS(BackgroundSelectBox);
};
