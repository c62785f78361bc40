#include "app/GroupedLayoutSelectBox.h"

#include "editor/document/ImageListBox.h"
#include "resources/ContentLayout.h"

#include <wx/choice.h>

wxIMPLEMENT_CLASS(GroupedLayoutSelectBox, ImageSelectBox);

GroupedLayoutSelectBox::GroupedLayoutSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size,
                                               const wxString& name)
    : ImageSelectBox(3, style, parent, id, pos, size, name)
{
    Rebuild();
}

GroupedLayoutSelectBox::~GroupedLayoutSelectBox()
{
    SetBook(nullptr);
}

void GroupedLayoutSelectBox::SetBook(Book* newBook)
{
    // The list's entries hold previews: drop them before the previews go.
    list->Clear();
    previews.clear();
    book = newBook;
    currentGroup.clear();
    groupNames.clear();
    if (book) {
        previews = ChooserPreviews::MakeLayoutPreviews(*book, GetBackgroundColour());
        for (const auto& preview : previews) {
            const wxString& group = preview->GetLayout()->GetGroupName();
            if (!group.empty() && groupNames.Index(group) == wxNOT_FOUND)
                groupNames.Add(group);
        }
    }
    Rebuild();
}

void GroupedLayoutSelectBox::SetPageKinds(uint32_t mask)
{
    pageKinds = mask;
    Rebuild();
}

void GroupedLayoutSelectBox::GoToLevel(int index)
{
    if (index == 0)
        SetFolder(wxString());
}

void GroupedLayoutSelectBox::ActivateEntry(int n)
{
    if (n >= 0 && list->IsFileEntry(n))
        SetFolder(list->GetEntryName(n));
}

void GroupedLayoutSelectBox::SetFolder(const wxString& group)
{
    if (!group.empty() && groupNames.Index(group) == wxNOT_FOUND)
        return;
    currentGroup = group;
    Rebuild();
}

void GroupedLayoutSelectBox::Rebuild()
{
    list->Clear();
    locationChoice->Clear();
    if (!book)
        return;
    locationChoice->Append("Kategorien");
    if (currentGroup.empty() && !groupNames.empty()) {
        locationChoice->SetSelection(0);
        const int count = int(groupNames.size());
        for (int i = 0; i < count; ++i)
            // A name with folders shows its last part; the key stays whole.
            list->AddFolderEntry(groupNames[size_t(i)],
                                 groupNames[size_t(i)].AfterLast('/').AfterLast('\\'), count - i);
        list->Sort(0);
        return;
    }
    if (currentGroup.empty()) {
        locationChoice->SetSelection(0);
    } else {
        locationChoice->Append(currentGroup);
        locationChoice->SetSelection(1);
    }
    for (const auto& preview : previews) {
        const ContentLayout* layout = preview->GetLayout();
        if (layout->GetGroupName() == currentGroup && layout->Matches(pageKinds))
            list->AddImage(preview.get(), layout->GetDisplayName(), 0);
    }
    list->Sort(0);
}
