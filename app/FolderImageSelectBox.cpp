#include "app/FolderImageSelectBox.h"

#include "app/PictureFolder.h"
#include "editor/document/ImageListBox.h"

#include <wx/utils.h>

wxIMPLEMENT_CLASS(FolderImageSelectBox, ImageSelectBox);

FolderImageSelectBox::FolderImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size,
                                           const wxString& name)
    : ImageSelectBox(2, style, parent, id, pos, size, name)
{
    // The program never changes its working folder, so the home folder is
    // the natural start.
    const wxString home = PictureFolder::OpenableFolder(wxGetHomeDir());
    if (!home.empty())
        currentDirectory = home;
    ReadFolder();
}

void FolderImageSelectBox::SetFolder(const wxString& folder)
{
    const wxString openable = PictureFolder::OpenableFolder(folder);
    if (openable.empty())
        return;
    currentDirectory = openable;
    ReadFolder();
}

void FolderImageSelectBox::GoToLevel(int index)
{
    if (index < 0)
        return;
    currentDirectory = PictureFolder::Ancestor(currentDirectory, size_t(index));
    ReadFolder();
    NotifyFolderChanged();
}

void FolderImageSelectBox::ActivateEntry(int n)
{
    if (n < 0 || !list->IsFileEntry(n))
        return;
    const wxString target = PictureFolder::OpenableFolder(list->GetEntryName(n));
    if (!target.empty())
        currentDirectory = target;
    ReadFolder();
    NotifyFolderChanged();
}

void FolderImageSelectBox::ReadFolder()
{
    PictureFolder::FillLocationChoice(*locationChoice, currentDirectory, true);
    PictureFolder::List(currentDirectory, *list);
    ApplySort();
}

ImageSelectBox* CreateImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id)
{
    return new FolderImageSelectBox(style, parent, id, wxDefaultPosition, wxDefaultSize,
                                    "ImageSelectBox");
}
