/*
 * Moves the picture chooser into a folder when its row is activated, and holds the factory that
 * gives the main window its picture choosers.
 */
#include "app/FolderImageSelectBox.h"

#include "app/PictureFolder.h"
#include "document/ImageListBox.h"

wxIMPLEMENT_CLASS(FolderImageSelectBox, DefaultImageSelectBox);

FolderImageSelectBox::FolderImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size,
                                           const wxString& name)
    : DefaultImageSelectBox(true, style, parent, id, pos, size, name)
{
}

void FolderImageSelectBox::ActivateEntry(int n)
{
    // Testing the sign first keeps wxNOT_FOUND (-1) away from IsFileEntry, which despite its name
    // is true for folder rows here.
    if (n < 0 || !list_->IsFileEntry(n))
        return;
    const wxString target = PictureFolder::OpenableFolder(list_->GetEntryName(n));
    if (!target.empty())
        currentDirectory_ = target;
    ReadFolder();
    NotifyFolderChanged();
}

ImageSelectBox* CreateImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id)
{
    return new FolderImageSelectBox(style, parent, id, wxDefaultPosition, wxDefaultSize,
                                    "ImageSelectBox");
}
