// A picture chooser over plain file-system folders, with one unindented
// location item per folder of the current path below "/". Nothing in the
// program creates it; it starts in the home folder ("/" when that cannot be
// read).
#pragma once

#include "app/ImageSelectBox.h"

class DefaultImageSelectBox : public ImageSelectBox {
public:
    DefaultImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize,
                          const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Goes to the ancestor with `index` folders below "/", re-reads and posts.
    void GoToLevel(int index) override;
    // Sets the entry's folder (when it can be opened) and posts, whatever
    // the outcome. Nothing for pictures.
    void ActivateEntry(int n) override;
    // Only an absolute path of a folder that can be opened; posts nothing.
    void SetFolder(const wxString& folder) override;
    // Ends with '/'.
    wxString GetFolder() const override { return currentDirectory_; }

    // Refills the location choice and the list from the current folder.
    void ReadFolder();

protected:
    // `indentLocations`: each location item one blank deeper than its parent.
    DefaultImageSelectBox(bool indentLocations, GuiStyle* style, wxWindow* parent, wxWindowID id,
                          const wxPoint& pos, const wxSize& size, const wxString& name);

    wxString currentDirectory_ = "/";

private:
    const bool indentLocations_;

    wxDECLARE_CLASS(DefaultImageSelectBox);
};
