/*
 * The folder path in currentDirectory_ is the one state here, and ReadFolder derives both the
 * location choice and the picture list from it. A move therefore sets the path first and re-reads
 * afterwards. GoToLevel and ActivateEntry add the notification themselves, because SetFolder sends
 * none.
 */
#include "app/DefaultImageSelectBox.h"

#include "app/PictureFolder.h"
#include "document/ImageListBox.h"
#include "foundation/platform/UserFolders.h"

#include <wx/utils.h>

wxIMPLEMENT_CLASS(DefaultImageSelectBox, ImageSelectBox);

DefaultImageSelectBox::DefaultImageSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size,
                                             const wxString& name)
    : DefaultImageSelectBox(false, style, parent, id, pos, size, name)
{
}

DefaultImageSelectBox::DefaultImageSelectBox(bool indentLocations, GuiStyle* style,
                                             wxWindow* parent, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size,
                                             const wxString& name)
    : ImageSelectBox(2, style, parent, id, pos, size, name),
      indentLocations_(indentLocations)
{
    // The program never changes its working folder, so the home folder is
    // the natural start.
    const wxString home = PictureFolder::OpenableFolder(GetHomeFolder());
    if (!home.empty())
        currentDirectory_ = home;
    // Uses locationChoice_ and list_, so the base constructor must have made both by now.
    ReadFolder();
}

void DefaultImageSelectBox::SetFolder(const wxString& folder)
{
    const wxString openable = PictureFolder::OpenableFolder(folder);
    if (openable.empty())
        return;
    currentDirectory_ = openable;
    ReadFolder();
}

void DefaultImageSelectBox::GoToLevel(int index)
{
    // A negative index, such as wxNOT_FOUND, would become a huge number in the size_t cast below.
    if (index < 0)
        return;
    // From "/a/b/", index 1 leads to "/a/" and index 0 to "/".
    currentDirectory_ = PictureFolder::Ancestor(currentDirectory_, size_t(index));
    ReadFolder();
    NotifyFolderChanged();
}

void DefaultImageSelectBox::ActivateEntry(int n)
{
    if (n < 0 || !list_->IsFileEntry(n))
        return;
    SetFolder(list_->GetEntryName(n));
    NotifyFolderChanged();
}

void DefaultImageSelectBox::ReadFolder()
{
    PictureFolder::FillLocationChoice(*locationChoice_, currentDirectory_, indentLocations_);
    PictureFolder::List(currentDirectory_, *list_);
    // Sorting comes last, as List has only just put in the entries.
    ApplySort();
}
