/*
 * Keeps the previews of a book's layouts and lists those that serve the wanted page kinds.
 */
#include "app/LayoutSelectBox.h"

#include "document/ImageListBox.h"

wxIMPLEMENT_CLASS(LayoutSelectBox, CustomPanel);

LayoutSelectBox::LayoutSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    list_ = ChooserPreviews::MakeSoleList(*this, 3, style);
}

LayoutSelectBox::~LayoutSelectBox()
{
    // Empties the list before previews_ is destroyed; the list, a child window, lives longer than
    // that member.
    SetBook(nullptr);
}

void LayoutSelectBox::SetBook(Book* book)
{
    list_->Clear();
    previews_.clear();
    if (!book)
        return;
    previews_ = ChooserPreviews::MakeLayoutPreviews(*book, GetBackgroundColour());
    // The mask outlives a change of book, so one set by ShowLayoutsFor, even before a book is
    // there, is used again here.
    ShowLayoutsFor(pageKinds_);
}

void LayoutSelectBox::ShowLayoutsFor(uint32_t mask)
{
    pageKinds_ = mask;
    ChooserPreviews::ShowLayouts(previews_, mask, *list_);
}

wxString LayoutSelectBox::GetSelectedName() const
{
    const int current = list_->GetSelection();
    return current == wxNOT_FOUND ? wxString() : list_->GetEntryName(current);
}

bool LayoutSelectBox::SetBackgroundColour(const wxColour& colour)
{
    const bool result = CustomPanel::SetBackgroundColour(colour);
    if (list_)
        list_->SetBackgroundColour(colour);
    return result;
}
