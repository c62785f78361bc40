#include "app/BackgroundSelectBox.h"

#include "editor/document/ImageListBox.h"

wxIMPLEMENT_CLASS(BackgroundSelectBox, CustomPanel);

BackgroundSelectBox::BackgroundSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                         const wxPoint& pos, const wxSize& size,
                                         const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    list = ChooserPreviews::MakeSoleList(*this, 4, style);
}

BackgroundSelectBox::~BackgroundSelectBox()
{
    SetBook(nullptr);
}

void BackgroundSelectBox::SetBook(Book* book)
{
    list->Clear();
    previews.clear();
    if (!book)
        return;
    previews = ChooserPreviews::MakeBackgroundPreviews(*book, GetBackgroundColour());
    ShowBackgroundsFor(pageKinds);
}

void BackgroundSelectBox::ShowBackgroundsFor(uint32_t mask)
{
    pageKinds = mask;
    ChooserPreviews::ShowBackgrounds(previews, mask, *list);
}

bool BackgroundSelectBox::SetBackgroundColour(const wxColour& colour)
{
    const bool result = CustomPanel::SetBackgroundColour(colour);
    if (list)
        list->SetBackgroundColour(colour);
    return result;
}
