// The picture chooser of the main window's side column: browses the file
// system from "/" and lists sub-folders and picture files. The location
// choice reads "/" and then one item per folder of the current path, each
// indented one blank deeper than its parent. It starts in the home folder
// ("/" when that cannot be read). Made by CreateImageSelectBox.
#pragma once

#include "app/DefaultImageSelectBox.h"

class FolderImageSelectBox : public DefaultImageSelectBox {
public:
    FolderImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize,
                         const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Enters a folder entry (followed links included) and posts; a folder
    // that cannot be opened keeps the current one, which is re-read, and the
    // event is still posted. Nothing for pictures.
    void ActivateEntry(int n) override;

private:
    wxDECLARE_CLASS(FolderImageSelectBox);
};

// The picture chooser the main window puts in its side column, named
// "ImageSelectBox"; the parent owns it.
ImageSelectBox* CreateImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id);
