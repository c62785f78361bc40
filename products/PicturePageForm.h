// The form every picture page of the "Kestrevia" wizards shares: the
// background picture filling the page, the heading picture, one image
// button that cancels (wxID_CANCEL) or goes back (wxID_BACKWARD) through the
// host, and one choice control with window id kPictureChoiceId.
//
// Use, in the page's constructor: BuildPicturePageForm, then the control
// with AddPictureChooser or AddPictureList. A click on a chooser slot or a
// change of the list's selection by the user moves on; a programmatic
// SetSelection of the list sends no event.
#pragma once

#include <wx/string.h>

#include <vector>

class GuiStyle;
class ItemChooser;
class MainDialogPlugin;
class wxListBox;

constexpr int kPictureChoiceId = 6000;

void BuildPicturePageForm(MainDialogPlugin* page, GuiStyle* style, const wxString& headingImage,
                          int imageButtonId);

// The skin's item chooser at the control's place, at its best size.
ItemChooser* AddPictureChooser(MainDialogPlugin* page, GuiStyle* style);
// An empty list box ("listBox") at the control's place, 750 x 141.
wxListBox* AddPictureList(MainDialogPlugin* page);

// One row of a count list: its text and the count it stands for.
struct CountRow {
    wxString text;
    unsigned count;
};

// Refills the list with the rows and selects the one whose count is
// `preselect`, or the first when none is; sends no selection event.
void FillCountList(wxListBox* list, const std::vector<CountRow>& rows, unsigned preselect);
// The count of the selected row; false when no row is selected.
bool GetSelectedCount(const wxListBox* list, unsigned& count);

class Cover;
class PageLayout;
class ProductSettings;

// The record's format in the book factory's map, and that format's cover
// named by the record; null when the map or the format has none.
const PageLayout* FindChosenLayout(const ProductSettings& settings);
const Cover* FindChosenCover(const ProductSettings& settings);
