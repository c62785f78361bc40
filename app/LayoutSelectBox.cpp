#include "app/LayoutSelectBox.h"

#include "editor/document/ImageListBox.h"

wxIMPLEMENT_CLASS(LayoutSelectBox, CustomPanel);

LayoutSelectBox::LayoutSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    list = ChooserPreviews::MakeSoleList(*this, 3, style);
}

LayoutSelectBox::~LayoutSelectBox()
{
    SetBook(nullptr);
}

void LayoutSelectBox::SetBook(Book* book)
{
    list->Clear();
    previews.clear();
    if (!book)
        return;
    previews = ChooserPreviews::MakeLayoutPreviews(*book, GetBackgroundColour());
    ShowLayoutsFor(pageKinds);
}

void LayoutSelectBox::ShowLayoutsFor(uint32_t mask)
{
    pageKinds = mask;
    ChooserPreviews::ShowLayouts(previews, mask, *list);
}

wxString LayoutSelectBox::GetSelectedName() const
{
    const int current = list->GetSelection();
    return current == wxNOT_FOUND ? wxString() : list->GetEntryName(current);
}

bool LayoutSelectBox::SetBackgroundColour(const wxColour& colour)
{
    const bool result = CustomPanel::SetBackgroundColour(colour);
    if (list)
        list->SetBackgroundColour(colour);
    return result;
}
