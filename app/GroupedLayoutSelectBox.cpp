/*
 * Shows either the group folders or the previews of one group, out of state that SetBook gathers.
 * SetFolder, SetPageKinds and SetBook each change their part of that state and then call Rebuild,
 * which fills the list and the location choice anew from it. The previews are owned by previews_,
 * while the list only points at them.
 */
#include "app/GroupedLayoutSelectBox.h"

#include "document/ImageListBox.h"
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
    // The list is a child window and outlives previews_, a member: without this its entries would
    // still point at previews already deleted.
    SetBook(nullptr);
}

void GroupedLayoutSelectBox::SetBook(Book* newBook)
{
    // The list's entries hold previews: drop them before the previews go.
    list_->Clear();
    previews_.clear();
    book_ = newBook;
    currentGroup_.clear();
    groupNames_.clear();
    if (book_) {
        previews_ = ChooserPreviews::MakeLayoutPreviews(*book_, GetBackgroundColour());
        for (const auto& preview : previews_) {
            const wxString& group = preview->GetLayout()->GetGroupName();
            // Each group is taken once, in the order of its first layout; an ungrouped layout adds
            // no folder.
            if (!group.empty() && groupNames_.Index(group) == wxNOT_FOUND)
                groupNames_.Add(group);
        }
    }
    Rebuild();
}

void GroupedLayoutSelectBox::SetPageKinds(uint32_t mask)
{
    pageKinds_ = mask;
    Rebuild();
}

void GroupedLayoutSelectBox::GoToLevel(int index)
{
    if (index == 0)
        SetFolder(wxString());
}

void GroupedLayoutSelectBox::ActivateEntry(int n)
{
    if (n >= 0 && list_->IsFileEntry(n))
        SetFolder(list_->GetEntryName(n));
}

void GroupedLayoutSelectBox::SetFolder(const wxString& group)
{
    if (!group.empty() && groupNames_.Index(group) == wxNOT_FOUND)
        return;
    currentGroup_ = group;
    Rebuild();
}

void GroupedLayoutSelectBox::Rebuild()
{
    list_->Clear();
    locationChoice_->Clear();
    if (!book_)
        return;
    locationChoice_->Append("Kategorien");
    if (currentGroup_.empty() && !groupNames_.empty()) {
        locationChoice_->SetSelection(0);
        const int count = int(groupNames_.size());
        // Ranks fall from count to 1, so three groups get 3, 2 and 1, which carries the order of
        // groupNames_ into the sort.
        for (int i = 0; i < count; ++i)
            // A name with folders shows its last part; the key stays whole.
            list_->AddFolderEntry(groupNames_[size_t(i)],
                                 groupNames_[size_t(i)].AfterLast('/').AfterLast('\\'), count - i);
        list_->Sort(0);
        return;
    }
    // The group is empty here only when the book has no groups, so the loop below then matches the
    // ungrouped layouts.
    if (currentGroup_.empty()) {
        locationChoice_->SetSelection(0);
    } else {
        locationChoice_->Append(currentGroup_);
        locationChoice_->SetSelection(1);
    }
    for (const auto& preview : previews_) {
        const ContentLayout* layout = preview->GetLayout();
        if (layout->GetGroupName() == currentGroup_ && layout->Matches(pageKinds_))
            list_->AddImage(preview.get(), layout->GetDisplayName(), 0);
    }
    list_->Sort(0);
}
