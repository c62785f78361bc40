/*
 * Both a new book and a new mask end in ShowBackgroundsFor, which rebuilds the rows from
 * previews_. The mask stays in pageKinds_, so a filter set before SetBook applies to the next book
 * too.
 */
#include "app/BackgroundSelectBox.h"

#include "document/ImageListBox.h"

wxIMPLEMENT_CLASS(BackgroundSelectBox, CustomPanel);

BackgroundSelectBox::BackgroundSelectBox(GuiStyle* style, wxWindow* parent, wxWindowID id,
                                         const wxPoint& pos, const wxSize& size,
                                         const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    list_ = ChooserPreviews::MakeSoleList(*this, 4, style);
}

BackgroundSelectBox::~BackgroundSelectBox()
{
    SetBook(nullptr);
}

void BackgroundSelectBox::SetBook(Book* book)
{
    // The rows were added as plain pointers to the previews, so the list is emptied before
    // previews_ lets go of them.
    list_->Clear();
    previews_.clear();
    if (!book)
        return;
    previews_ = ChooserPreviews::MakeBackgroundPreviews(*book, GetBackgroundColour());
    ShowBackgroundsFor(pageKinds_);
}

void BackgroundSelectBox::ShowBackgroundsFor(uint32_t mask)
{
    pageKinds_ = mask;
    ChooserPreviews::ShowBackgrounds(previews_, mask, *list_);
}

bool BackgroundSelectBox::SetBackgroundColour(const wxColour& colour)
{
    const bool result = CustomPanel::SetBackgroundColour(colour);
    if (list_)
        list_->SetBackgroundColour(colour);
    return result;
}
