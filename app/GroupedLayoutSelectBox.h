// The layout chooser of the side column: the content layouts of the open
// book's format as previews, grouped into folders by their group names.
// The location choice holds "Kategorien" and, inside a group, the group.
// Ungrouped layouts are listed at the top only while no layout has a group.
// Posts no folder event; every rebuild sorts by rank and name.
#pragma once

#include "app/ChooserPreviews.h"
#include "app/ImageSelectBox.h"

class GroupedLayoutSelectBox : public ImageSelectBox {
public:
    GroupedLayoutSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize,
                           const wxString& name = wxASCII_STR(wxPanelNameStr));
    ~GroupedLayoutSelectBox() override;

    // Makes the previews of the book's layouts (null: none) and goes to the
    // top level. The book is not owned.
    void SetBook(Book* book);
    // Lists only the layouts serving every page kind of `mask`; 0 lists all.
    void SetPageKinds(uint32_t mask);
    uint32_t GetPageKinds() const { return pageKinds_; }

    // 0 returns to the group folders; other levels do nothing.
    void GoToLevel(int index) override;
    // Opens a group folder; nothing for a preview.
    void ActivateEntry(int n) override;
    // A group name, or empty for the top level; other names change nothing.
    void SetFolder(const wxString& group) override;
    wxString GetFolder() const override { return currentGroup_; }

    // Refills the location choice and the list.
    virtual void Rebuild();

private:
    wxString currentGroup_;
    wxArrayString groupNames_;
    LayoutPreviewList previews_;
    Book* book_ = nullptr;
    uint32_t pageKinds_ = 0;

    wxDECLARE_CLASS(GroupedLayoutSelectBox);
};
