/*
 * Builds the chooser panel and turns its buttons, location choice and double-clicks into calls a
 * subclass answers. Navigation goes through GoToLevel and ActivateEntry, while sorting is settled
 * here and acts on the list directly. A subclass that refills the list can call ApplySort to bring
 * back the order the user picked, which sortByDate_ remembers.
 */
#include "app/ImageSelectBox.h"

#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/GuiStyle.h"
#include "document/ImageListBox.h"
#include "foundation/ProgramEvents.h"

#include <wx/choice.h>
#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(ImageSelectBox, CustomPanel);

wxBEGIN_EVENT_TABLE(ImageSelectBox, CustomPanel)
    EVT_BUTTON(ImageSelectBox::kFolderUpId, ImageSelectBox::OnFolderUp)
    EVT_BUTTON(ImageSelectBox::kSortByNameId, ImageSelectBox::OnSortByName)
    EVT_BUTTON(ImageSelectBox::kSortByDateId, ImageSelectBox::OnSortByDate)
    EVT_CHOICE(ImageSelectBox::kLocationChoiceId, ImageSelectBox::OnLocationChoice)
    EVT_LISTBOX_DCLICK(ImageSelectBox::kListId, ImageSelectBox::OnEntryDoubleClick)
wxEND_EVENT_TABLE()

ImageSelectBox::ImageSelectBox(int dragKind, GuiStyle* style, wxWindow* parent, wxWindowID id,
                               const wxPoint& pos, const wxSize& size, const wxString& name)
    : CustomPanel(style, parent, id, pos, size, name)
{
    locationChoice_ = new wxChoice(this, kLocationChoiceId, wxDefaultPosition, wxDefaultSize,
                                  wxArrayString(), 0, wxDefaultValidator, "choice");
    folderUpButton_ = style->CreateBitmapButton(this, kFolderUpId, wxString(), "fm-folder-up",
                                               wxString(), wxString());
    nameButton_ = new CustomButton2(style, this, kSortByNameId, "nach Name");
    dateButton_ = new CustomButton2(style, this, kSortByDateId, "nach Datum");
    // Only the active sort button shows the active colours.
    nameButton_->alwaysActive = false;
    dateButton_->alwaysActive = false;
    // By name is the starting order: this must agree with sortByDate_, which begins as false.
    nameButton_->SetActive(true);
    list_ = new ImageListBox(dragKind, style, this, kListId, wxDefaultPosition, wxDefaultSize,
                            wxBORDER_NONE, "ImageListBox");
    if (dragKind == 2)
        list_->SetDisplayFlags(ImageListBox::kShowPixelSize);

    auto* locationRow = new wxBoxSizer(wxHORIZONTAL);
    locationRow->Add(locationChoice_, 1, wxEXPAND);
    locationRow->Add(folderUpButton_, 0, wxEXPAND);
    auto* sortRow = new wxBoxSizer(wxHORIZONTAL);
    sortRow->Add(nameButton_, 1, wxEXPAND);
    sortRow->AddSpacer(4);
    sortRow->Add(dateButton_, 1, wxEXPAND);
    // Both rows end at the same place.
    sortRow->AddSpacer(folderUpButton_->GetMinSize().x);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(locationRow, 0, wxEXPAND);
    column->Add(sortRow, 0, wxEXPAND);
    column->Add(list_, 1, wxEXPAND);
    SetSizer(column);
}

void ImageSelectBox::NotifyFolderChanged()
{
    // Queued, not sent, so handlers run after the current one has returned. As a command event it
    // climbs from here to the parents, which is how the main window gets it. wxQueueEvent takes
    // over the event, so it must not be deleted here.
    auto* event = new wxCommandEvent(EVT_IMAGE_FOLDER_CHANGED, GetId());
    event->SetEventObject(this);
    wxQueueEvent(this, event);
}

void ImageSelectBox::ApplySort()
{
    list_->Sort(sortByDate_ ? 2 : 1);
}

void ImageSelectBox::SetUsedImages(const wxArrayString* images)
{
    list_->SetUsedImages(images);
}

bool ImageSelectBox::SetBackgroundColour(const wxColour& colour)
{
    const bool result = CustomPanel::SetBackgroundColour(colour);
    // list_ is null until the constructor makes it, so a colour set before then reaches the panel
    // alone.
    if (list_)
        list_->SetBackgroundColour(colour);
    return result;
}

void ImageSelectBox::SetSortByDate(bool byDate)
{
    // Flag, buttons and list change together, so one button looks active and a later ApplySort
    // gives the same order.
    sortByDate_ = byDate;
    nameButton_->SetActive(!byDate);
    dateButton_->SetActive(byDate);
    list_->Sort(byDate ? 2 : 1);
}

void ImageSelectBox::OnFolderUp(wxCommandEvent&)
{
    // The current location is the last item, so its parent is at count - 2: with "/", "home" and
    // "Bilder" in the choice, count is 3 and level 1, "home", is opened. At the top there is one
    // item, and nothing happens.
    const int count = int(locationChoice_->GetCount());
    if (count >= 2)
        GoToLevel(count - 2);
}

void ImageSelectBox::OnSortByName(wxCommandEvent&)
{
    SetSortByDate(false);
}

void ImageSelectBox::OnSortByDate(wxCommandEvent&)
{
    SetSortByDate(true);
}

void ImageSelectBox::OnLocationChoice(wxCommandEvent&)
{
    GoToLevel(locationChoice_->GetSelection());
}

void ImageSelectBox::OnEntryDoubleClick(wxCommandEvent&)
{
    const int current = list_->GetSelection();
    if (current != wxNOT_FOUND)
        ActivateEntry(current);
}
