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

    void GoToLevel(int index) override;
    // Sets the entry's folder (when it can be opened) and posts, whatever
    // the outcome. Nothing for pictures.
    void ActivateEntry(int n) override;
    // Only an absolute path of a folder that can be opened; posts nothing.
    void SetFolder(const wxString& folder) override;
    // Ends with '/'.
    wxString GetFolder() const override { return currentDirectory; }

    void ReadFolder();

private:
    wxString currentDirectory = "/";

    wxDECLARE_CLASS(DefaultImageSelectBox);
};
